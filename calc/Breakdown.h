// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The denominations of the currency and how an amount is paid out in them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kRowCount = 11;

// Largest first: the order of the rows in the window and of the breakdown.
inline constexpr std::array<std::int32_t, kRowCount> kDenominations{
    5000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};

struct RowAmount {
    std::int32_t count = 0;    // pieces of the row's denomination; negative for a negative amount
    std::int32_t subtotal = 0; // count x denomination

    friend bool operator==(const RowAmount &, const RowAmount &) = default;
};

using Breakdown = std::array<RowAmount, kRowCount>;

// Each denomination takes as many pieces as fit into what the larger ones left,
// rounded toward zero, so a negative amount is paid out as the mirror image of
// its magnitude. Defined for every 32-bit amount.
Breakdown BreakDownAmount(std::int32_t amount);
