// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// kelimar.com, the program as a console starts it. kelimar.exe is a window program, for
// which cmd neither waits nor keeps the exit code; cmd and PowerShell find kelimar.com
// before it, a console program, for which they do both. It answers --help and --version
// and breaks amounts down itself, in the console it runs in, and otherwise runs kelimar.exe
// from its own folder with the same arguments, waits until the window closes and ends with
// kelimar.exe's exit code.
#include "BreakdownCommand.h"
#include "CommandLine.h"
#include "ConsoleText.h"

#include <string>

#include <windows.h>

namespace {

// The command line after the program's own name, as Windows splits off the name: up to
// the closing quote when it begins with one, otherwise up to the first blank or tab.
const wchar_t *argumentsOf(const wchar_t *commandLine)
{
    const wchar_t *rest = commandLine;
    if (*rest == L'"') {
        ++rest;
        while (*rest != L'\0' && *rest != L'"')
            ++rest;
        if (*rest == L'"')
            ++rest;
    } else {
        while (*rest != L'\0' && *rest != L' ' && *rest != L'\t')
            ++rest;
    }
    return rest;
}

// kelimar.exe beside this program.
std::wstring windowProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t folderEnd = path.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (folderEnd == std::wstring::npos || dot > folderEnd))
        path.resize(dot);
    return path + L".exe";
}

int runWindowProgram()
{
    // Started with a console of its own (a double click on kelimar.com), it does not keep that
    // console open beside the window.
    DWORD consoleProcesses[2];
    if (GetConsoleProcessList(consoleProcesses, 2) == 1)
        FreeConsole();
    const std::wstring program = windowProgram();
    std::wstring commandLine = L"\"" + program + L"\"" + argumentsOf(GetCommandLineW());
    // The window opens as this program was asked to show (start /max, start /min), and the
    // window program writes its messages where this one would.
    STARTUPINFOW own{};
    own.cb = sizeof own;
    GetStartupInfoW(&own);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | (own.dwFlags & STARTF_USESHOWWINDOW);
    startup.wShowWindow = own.wShowWindow;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        writeConsoleText(ConsoleStream::Error, "kelimar: kelimar.exe sa nedá spustiť.\n");
        return 1;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine commandLine(argc, argv);
    if (commandLine.asksForAnswer())
        return commandLine.printAnswer();
    if (commandLine.asksForBreakdown())
        return breakDownAmounts(commandLine.breakdownRequest());
    return runWindowProgram();
}
