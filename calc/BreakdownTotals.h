// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The breakdowns of many amounts added up: what to fetch from the bank for all of them.
#pragma once

#include "Breakdown.h"

#include <array>
#include <cstdint>

// 64 bits hold the sum of more than four thousand million of the largest amounts; the
// counts and subtotals, never larger in magnitude than the amounts they come from, but
// of mixed signs possibly larger than their sum, are held as wide and checked alike.
struct BreakdownTotals {
    std::array<std::int64_t, kRowCount> counts{};    // row 0 is 5000, as in Breakdown
    std::array<std::int64_t, kRowCount> subtotals{}; // the value of those pieces
    std::int64_t sum = 0;                            // of the amounts themselves

    friend bool operator==(const BreakdownTotals &, const BreakdownTotals &) = default;
};

// Adds an amount and its breakdown (BreakDownAmount's) to the totals. Returns false,
// and leaves the totals as they were, when any total would pass the range of a 64-bit
// signed integer: a total that cannot be held is never given wrong.
bool addToTotals(BreakdownTotals &totals, std::int32_t amount, const Breakdown &rows);
