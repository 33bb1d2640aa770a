// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AmountText.h"
#include "BreakdownTotals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using Column = std::array<std::int64_t, kRowCount>; // rows 5000 down to 1

BreakdownTotals totalsOf(const std::vector<std::int32_t> &amounts)
{
    BreakdownTotals totals;
    for (const std::int32_t amount : amounts)
        EXPECT_TRUE(addToTotals(totals, amount, BreakDownAmount(amount))) << amount;
    return totals;
}

struct TotalsCase {
    const char *name;
    std::vector<std::int32_t> amounts;
    Column counts;
    Column subtotals;
    std::int64_t sum;
};

void PrintTo(const TotalsCase &c, std::ostream *os) { *os << c.name; }

class AddToTotalsTest : public testing::TestWithParam<TotalsCase> {};

TEST_P(AddToTotalsTest, AddsUpEveryRowAndTheAmounts)
{
    const TotalsCase &c = GetParam();
    const BreakdownTotals totals = totalsOf(c.amounts);
    EXPECT_EQ(totals.counts, c.counts);
    EXPECT_EQ(totals.subtotals, c.subtotals);
    EXPECT_EQ(totals.sum, c.sum);
}

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();

const TotalsCase kCases[] = {
    {"Nothing", {}, {}, {}, 0},
    // 12345 and $FF: 10000 + 2000 + 200 + 100 + 40 + 5, and 200 + 50 + 5.
    {"A12345_A255", {12345, 255},
     {2, 2, 0, 2, 1, 1, 2, 0, 2, 0, 0},
     {10000, 2000, 0, 400, 100, 50, 40, 0, 10, 0, 0}, 12600},
    // A negative amount takes its pieces back: -7 is -1 x 5 and -1 x 2.
    {"A9_Minus7", {9, -7},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}, 2},
    {"A12345_Minus12345", {12345, -12345}, {}, {}, 0},
    // Past the 32-bit range at once: the largest and lowest amounts twice.
    {"Largest_Largest", {kLargest, kLargest},
     {858992, 6, 2, 0, 2, 0, 4, 0, 2, 2, 0},
     {4294960000, 6000, 1000, 0, 200, 0, 80, 0, 10, 4, 0}, 4294967294},
    {"Lowest_Lowest", {kLowest, kLowest},
     {-858992, -6, -2, 0, -2, 0, -4, 0, -2, -2, -2},
     {-4294960000, -6000, -1000, 0, -200, 0, -80, 0, -10, -4, -2}, -4294967296},
};

INSTANTIATE_TEST_SUITE_P(Amounts, AddToTotalsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TotalsCase> &info) { return info.param.name; });

// A million of the largest amounts, as a long pay list of them gives.
TEST(AddToTotals, AMillionLargestAmountsAddUpExactly)
{
    BreakdownTotals totals;
    const Breakdown rows = BreakDownAmount(kLargest);
    for (int i = 0; i < 1'000'000; ++i)
        ASSERT_TRUE(addToTotals(totals, kLargest, rows));
    EXPECT_EQ(totals.sum, 2'147'483'647'000'000);
    EXPECT_EQ(totals.counts[0], 429'496'000'000);
    EXPECT_EQ(totals.subtotals[0], 2'147'480'000'000'000);
    EXPECT_EQ(FormatDecimal(totals.sum), "2147483647000000");
}

constexpr std::int64_t kLargestTotal = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLowestTotal = std::numeric_limits<std::int64_t>::min();

// The sum reaches the largest total exactly and the lowest exactly; one more refused,
// with the totals as they were.
TEST(AddToTotals, HoldsTheLargestAndLowestTotalsAndRefusesOneMore)
{
    BreakdownTotals high;
    high.sum = kLargestTotal - kLargest;
    ASSERT_TRUE(addToTotals(high, kLargest, BreakDownAmount(kLargest)));
    EXPECT_EQ(high.sum, kLargestTotal);
    EXPECT_EQ(FormatDecimal(high.sum), "9223372036854775807");
    const BreakdownTotals full = high;
    EXPECT_FALSE(addToTotals(high, 1, BreakDownAmount(1)));
    EXPECT_EQ(high, full);
    EXPECT_TRUE(addToTotals(high, -1, BreakDownAmount(-1)));

    BreakdownTotals low;
    low.sum = kLowestTotal - kLowest;
    ASSERT_TRUE(addToTotals(low, kLowest, BreakDownAmount(kLowest)));
    EXPECT_EQ(low.sum, kLowestTotal);
    EXPECT_EQ(FormatDecimal(low.sum), "-9223372036854775808");
    const BreakdownTotals empty = low;
    EXPECT_FALSE(addToTotals(low, -1, BreakDownAmount(-1)));
    EXPECT_EQ(low, empty);
}

// A row's total can pass the range while the sum of the amounts stays inside it: the
// 5000 pieces of large amounts, the small ones taken back by the 1 row.
TEST(AddToTotals, RefusesARowThatWouldOverflowWhileTheSumFits)
{
    BreakdownTotals totals;
    totals.subtotals[0] = kLargestTotal - 4000;
    EXPECT_FALSE(addToTotals(totals, 5000, BreakDownAmount(5000)));
    EXPECT_EQ(totals.sum, 0);
    EXPECT_EQ(totals.counts[0], 0);

    totals = {};
    totals.counts[kRowCount - 1] = kLowestTotal;
    EXPECT_FALSE(addToTotals(totals, -1, BreakDownAmount(-1)));
    EXPECT_EQ(totals.sum, 0);
    EXPECT_TRUE(addToTotals(totals, 1, BreakDownAmount(1)));
    EXPECT_EQ(totals.counts[kRowCount - 1], kLowestTotal + 1);
}

} // namespace
