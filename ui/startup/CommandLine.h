// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line. The window is designed for no arguments at all: --help and
// --version are answered on standard output without a window, and of everything
// else only the choice of platform and display reaches Qt, whose other options
// (-reverse, -style, -qwindowtitle and the like) would change what the window shows.
#pragma once

#include "BreakdownCommand.h"

#include <optional>
#include <string>
#include <vector>

class CommandLine final {
public:
    CommandLine(int argc, char *argv[]);

    // Whether --help or --version was given: the program answers and opens no window.
    bool asksForAnswer() const { return !answer_.empty(); }
    // Prints the answer to the first of them on standard output; returns the exit
    // code, 0, or 1 if the answer could not be written.
    int printAnswer() const;

    // Whether --breakdown or --csv was given: the amounts are broken down on standard
    // output without a window (BreakdownCommand.h).
    bool asksForBreakdown() const { return breakdown_.has_value(); }
    const BreakdownRequest &breakdownRequest() const { return *breakdown_; }

    // The arguments for QApplication: the program's name and any -platform and
    // -display with their values. QApplication keeps references to both, so the
    // command line must outlive it.
    int &toolkitArgumentCount() { return toolkitArgumentCount_; }
    char **toolkitArguments() { return toolkitArguments_.data(); }

    // The platform named by -platform and the display named by -display, as Qt takes
    // them (the last of each), or null.
    const char *platformArgument() const { return platformArgument_; }
    const char *displayArgument() const { return displayArgument_; }

private:
    std::string answer_;
    std::optional<BreakdownRequest> breakdown_;
    std::vector<char *> toolkitArguments_;
    int toolkitArgumentCount_ = 0;
    const char *platformArgument_ = nullptr;
    const char *displayArgument_ = nullptr;
};
