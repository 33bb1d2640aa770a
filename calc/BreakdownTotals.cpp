// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BreakdownTotals.h"

#include <limits>

namespace {

// Whether total + value stays within 64 bits; each addend is a 32-bit value, so the
// test itself cannot overflow.
bool addFits(std::int64_t total, std::int64_t value)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    return value >= 0 ? total <= kLargest - value : total >= kLowest - value;
}

} // namespace

bool addToTotals(BreakdownTotals &totals, std::int32_t amount, const Breakdown &rows)
{
    if (!addFits(totals.sum, amount))
        return false;
    for (int row = 0; row < kRowCount; ++row) {
        if (!addFits(totals.counts[row], rows[row].count) || !addFits(totals.subtotals[row], rows[row].subtotal))
            return false;
    }
    totals.sum += amount;
    for (int row = 0; row < kRowCount; ++row) {
        totals.counts[row] += rows[row].count;
        totals.subtotals[row] += rows[row].subtotal;
    }
    return true;
}
