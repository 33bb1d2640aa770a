// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The one way out for what the program prints without a window: UTF-8 text to
// standard output or standard error, whatever takes it (a terminal, a file, a pipe).
#pragma once

#include <string_view>

enum class TextStream { Output, Error };

// Makes the standard streams pass every byte as it is: no line-end translation on
// Windows, and a reader that has gone away is a failed write, not the end of the process.
void prepareTextStreams();

// Writes the text whole and hands it on; false when it could not be (a full disk, a
// closed descriptor, a closed pipe).
bool writeText(TextStream stream, std::string_view utf8);
