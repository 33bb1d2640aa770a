// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Breakdown.h"

// The 1 row takes whatever the larger rows leave, so the rows add up to the amount.
static_assert(kDenominations.back() == 1);

Breakdown BreakDownAmount(std::int32_t amount)
{
    Breakdown rows;
    std::int32_t rest = amount;
    for (int row = 0; row < kRowCount; ++row) {
        // Integer division rounds toward zero and leaves a rest with the sign of
        // the amount; every divisor is positive, so none of this can overflow.
        const std::int32_t count = rest / kDenominations[row];
        rest %= kDenominations[row];
        rows[row] = {count, count * kDenominations[row]};
    }
    return rows;
}
