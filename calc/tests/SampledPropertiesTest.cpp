// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The properties of the exhaustive sweep, around the amounts where faults would
// show first and on a fixed-seed sample of the whole range.
#include "Properties.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>

namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

struct AmountRange {
    // Becomes the last part of the test's name, so it must be unique among the ranges, without
    // blanks or hyphens.
    const char *name;
    std::int32_t first;
    std::int32_t last; // included
};

// GoogleTest finds this by argument-dependent lookup and shows a parameter as, say, -10000..10000.
void PrintTo(const AmountRange &range, std::ostream *os) { *os << range.first << ".." << range.last; }

class PropertiesInRangeTest : public testing::TestWithParam<AmountRange> {};

TEST_P(PropertiesInRangeTest, HoldForEveryAmount)
{
    // Counted in 64 bits: where last is 2147483647, a 32-bit counter would overflow before the
    // loop could end.
    for (std::int64_t amount = GetParam().first; amount <= GetParam().last; ++amount)
        ASSERT_EQ(amountProblem(static_cast<std::int32_t>(amount)), "");
}

// Decimal texts grow by a digit from 99999999 to 100000000 and from 999999999 to 1000000000;
// 268435455 is FFFFFFF, the largest value of seven hexadecimal digits.
const AmountRange kRanges[] = {
    {"AroundZero", -10000, 10000},
    {"AboveLowest", kLowest, kLowest + 20000},
    {"BelowLargest", kLargest - 20000, kLargest},
    {"AroundEightNines", 99999994, 100000004},
    {"AroundMinusEightNines", -100000004, -99999994},
    {"AroundNineNines", 999999994, 1000000004},
    {"AroundMinusNineNines", -1000000004, -999999994},
    {"AroundLargestZeroXText", 268435450, 268435460},
    {"AroundMinusLargestZeroXText", -268435460, -268435450},
    {"AroundLargestSubtotal", 2147479995, 2147480005},
    {"AroundLowestSubtotal", -2147480005, -2147479995},
};

INSTANTIATE_TEST_SUITE_P(Ranges, PropertiesInRangeTest, testing::ValuesIn(kRanges),
                         [](const testing::TestParamInfo<AmountRange> &info) { return info.param.name; });

TEST(PropertiesSampleTest, HoldForAFixedSeedSample)
{
    // The engine repeats its numbers on every run, but the standard leaves the distribution's
    // mapping open, so another standard library may test other amounts.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::int32_t> anyAmount(kLowest, kLargest);
    for (int i = 0; i < 1'000'000; ++i)
        ASSERT_EQ(amountProblem(anyAmount(random)), "");
}

} // namespace
