// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Windows console it runs in shows, for the tests of the Windows program:
//   console-screen.exe FILE [PROGRAM [ARGUMENT...]]
// writes the console's screen buffer, from its first line to the cursor, into FILE as UTF-8:
// each line as written, without the blanks at its end; a line longer than the screen is
// wide, which the console wraps, is joined again. The characters are read as the console
// holds them, whatever its code page. With PROGRAM, it first runs PROGRAM with the
// ARGUMENTS (none with a blank) in the console, with the console's handles, as cmd runs a
// program, and waits until it ends: a window program too, for which cmd does not wait.
#include <cstdio>
#include <string>

#include <windows.h>

namespace {

bool runInConsole(int argc, wchar_t *argv[])
{
    std::wstring commandLine = std::wstring(L"\"") + argv[0] + L"\"";
    for (int i = 1; i < argc; ++i)
        commandLine += std::wstring(L" ") + argv[i];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 2) {
        std::fputs("usage: console-screen.exe FILE [PROGRAM [ARGUMENT...]]\n", stderr);
        return 2;
    }
    // Opened before the program runs, and read after it has ended.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) {
        std::fputs("console-screen: no console\n", stderr);
        return 1;
    }
    if (argc > 2 && !runInConsole(argc - 2, argv + 2)) {
        std::fputs("console-screen: the program cannot be started\n", stderr);
        return 1;
    }
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(console, &screen)) {
        std::fputs("console-screen: no console\n", stderr);
        return 1;
    }
    std::wstring text;
    const SHORT rows = screen.dwCursorPosition.X > 0 ? screen.dwCursorPosition.Y + 1 : screen.dwCursorPosition.Y;
    for (SHORT row = 0; row < rows; ++row) {
        std::wstring line(static_cast<std::size_t>(screen.dwSize.X), L' ');
        DWORD read = 0;
        if (!ReadConsoleOutputCharacterW(console, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read))
            return 1;
        line.resize(read);
        const bool wrapped = read == line.size() && line.back() != L' ' && row + 1 < rows;
        line.erase(line.find_last_not_of(L' ') + 1);
        text += wrapped ? line : line + L'\n';
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    std::FILE *file = _wfopen(argv[1], L"wb");
    if (!file)
        return 1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
