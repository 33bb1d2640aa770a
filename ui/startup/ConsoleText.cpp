// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConsoleText.h"

#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <algorithm>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <string>
#include <windows.h>
#endif

namespace {

#ifdef _WIN32

HANDLE standardHandle(ConsoleStream stream)
{
    return GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool writeUnicode(HANDLE console, std::string_view text)
{
    if (text.empty())
        return true;
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// With Windows' line ends, as the C library's text mode writes them; a line that already
// ends in CR LF (a CSV table's) keeps its one CR, also when the two came in two writes.
bool writeBytes(HANDLE file, std::string_view lines, bool &lastWasCr)
{
    std::string text;
    text.reserve(lines.size() + lines.size() / 32);
    for (const char c : lines) {
        if (c == '\n' && !lastWasCr)
            text += '\r';
        text += c;
        lastWasCr = c == '\r';
    }
    for (std::size_t done = 0; done < text.size();) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 65536));
        if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool writeTo(HANDLE handle, ConsoleStream stream, std::string_view text)
{
    static bool lastWasCr[2] = {};
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) ? writeUnicode(handle, text)
                                         : writeBytes(handle, text, lastWasCr[stream == ConsoleStream::Error]);
}

// A window program has no standard handles unless its starter gave it some. Started from a
// console, it writes into that one, as a console program would.
HANDLE parentConsole()
{
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

#endif

} // namespace

bool writeConsoleText(ConsoleStream stream, std::string_view text)
{
    std::FILE *file = stream == ConsoleStream::Output ? stdout : stderr;
#ifdef _WIN32
    // Whatever the C library holds for the same handle goes first.
    std::fflush(file);
    const HANDLE handle = standardHandle(stream);
    if (usable(handle))
        return writeTo(handle, stream, text);
    const HANDLE console = parentConsole();
    return usable(console) && writeTo(console, stream, text);
#else
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
#endif
}

void prepareTextStreams()
{
#ifdef _WIN32
    // A program without a console and without redirection has no descriptor for a stream
    // (-2), which _setmode must not be given.
    for (std::FILE *stream : {stdin, stdout, stderr}) {
        if (const int descriptor = _fileno(stream); descriptor >= 0)
            _setmode(descriptor, _O_BINARY);
    }
#endif
#ifdef SIGPIPE
    // Without this a closed pipe ends the program by a signal, and a shell that only
    // looks at the last command of a pipeline never learns that output was lost.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}
