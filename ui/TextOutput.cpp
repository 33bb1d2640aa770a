// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextOutput.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

void prepareTextStreams()
{
#ifdef _WIN32
    // Text mode would write CR LF for every line break, CSV's own CR LF included, and
    // end standard input at the first Ctrl+Z. A program without a console and without
    // redirection has no descriptor for a stream (-2), which _setmode must not be given.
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

bool writeText(TextStream stream, std::string_view utf8)
{
    std::FILE *file = stream == TextStream::Output ? stdout : stderr;
    return std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size() && std::fflush(file) == 0;
}
