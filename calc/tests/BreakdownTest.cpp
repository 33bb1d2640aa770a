// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Breakdown.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>

// Checks BreakDownAmount against a table of amounts, each with the counts and subtotals expected
// in its rows from 5000 down to 1. The test joins the two columns into one Breakdown and compares
// it whole, so a wrong value in any row fails the case. This printer makes such a failure
// readable; it stands outside the unnamed namespace so that GoogleTest's lookup by argument type
// can find it.
void PrintTo(const RowAmount &row, std::ostream *os)
{
    *os << "{count " << row.count << ", subtotal " << row.subtotal << "}";
}

namespace {

using Column = std::array<std::int32_t, kRowCount>; // rows 5000 down to 1

// In each case a row's subtotal is its count times its denomination, and the subtotals add up to
// the amount. A new case has to keep both.
struct BreakdownCase {
    const char *name;
    std::int32_t amount;
    Column counts;
    Column subtotals;
};

void PrintTo(const BreakdownCase &c, std::ostream *os) { *os << c.amount; }

class BreakDownAmountTest : public testing::TestWithParam<BreakdownCase> {};

TEST_P(BreakDownAmountTest, PaysOutRowByRow)
{
    const BreakdownCase &c = GetParam();
    Breakdown expected;
    for (int row = 0; row < kRowCount; ++row)
        expected[row] = {c.counts[row], c.subtotals[row]};
    EXPECT_EQ(BreakDownAmount(c.amount), expected);
}

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// Each row takes as many whole pieces as fit and passes the rest down: 9 gives 1 x 5, the
// remaining 4 gives 2 x 2, and nothing is left for the last row. Negative amounts round towards
// zero, so -7 is -1 x 5 and -1 x 2, with no positive count to make up for it. The empty braces of
// A0 fill both columns with zeros.
const BreakdownCase kCases[] = {
    {"A38888", 38888, {7, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {35000, 3000, 500, 200, 100, 50, 20, 10, 5, 2, 1}},
    {"A12345", 12345, {2, 2, 0, 1, 1, 0, 2, 0, 1, 0, 0}, {10000, 2000, 0, 200, 100, 0, 40, 0, 5, 0, 0}},
    {"A9", 9, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 5, 4, 0}},
    {"A4", 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0}},
    {"A0", 0, {}, {}},
    {"Minus1", -1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
    {"Minus7", -7, {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, -5, -2, 0}},
    {"Minus12345", -12345,
     {-2, -2, 0, -1, -1, 0, -2, 0, -1, 0, 0},
     {-10000, -2000, 0, -200, -100, 0, -40, 0, -5, 0, 0}},
    {"Minus99999999", -99999999,
     {-19999, -4, -1, -2, 0, -1, -2, 0, -1, -2, 0},
     {-99995000, -4000, -500, -400, 0, -50, -40, 0, -5, -4, 0}},
    {"A999999999", 999999999,
     {199999, 4, 1, 2, 0, 1, 2, 0, 1, 2, 0},
     {999995000, 4000, 500, 400, 0, 50, 40, 0, 5, 4, 0}},
    {"Largest", kLargest,
     {429496, 3, 1, 0, 1, 0, 2, 0, 1, 1, 0},
     {2147480000, 3000, 500, 0, 100, 0, 40, 0, 5, 2, 0}},
    {"Lowest", kLowest,
     {-429496, -3, -1, 0, -1, 0, -2, 0, -1, -1, -1},
     {-2147480000, -3000, -500, 0, -100, 0, -40, 0, -5, -2, -1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BreakDownAmountTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BreakdownCase> &info) { return info.param.name; });

} // namespace
