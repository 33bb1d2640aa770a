// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Many amounts broken down on the command line, for pay packets and scripts: each read as
// the amount box reads it and broken down as the window's rows show it, then the totals
// of all of them; as text or as a CSV table. No window opens and no display is needed.
#pragma once

#include <string_view>
#include <vector>

struct BreakdownRequest {
    bool csv = false;
    // The amounts with their places among the arguments; "-" stands for the lines of
    // standard input, and so does an empty list.
    struct Amount {
        int argument;
        std::string_view text;
    };
    std::vector<Amount> amounts;
};

// Prints the breakdowns and the totals on standard output and one line on standard
// error for each text that is not an amount. Returns the exit code: 0, or 1 when any
// text was rejected or input or output failed.
int breakDownAmounts(const BreakdownRequest &request);
