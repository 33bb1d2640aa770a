// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Text that the program prints for the person at a terminal or a console.
#pragma once

#include <string_view>

enum class ConsoleStream { Output, Error };

// Writes UTF-8 text to standard output or standard error. On Windows a console
// gets it as Unicode, which shows right in whatever code page the console has,
// and a file or a pipe the UTF-8 bytes with Windows' line ends; a Windows
// program without standard handles (a window program started from a console)
// writes to the console it was started from. Elsewhere the bytes go out as they
// are. Returns whether all of the text was written.
bool writeConsoleText(ConsoleStream stream, std::string_view text);

// Before a stream of text that standard input feeds: the standard streams pass every
// byte as it is (no line-end translation or Ctrl+Z on Windows), and a reader that has
// gone away is a failed write, not the end of the process.
void prepareTextStreams();
