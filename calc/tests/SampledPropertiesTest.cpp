// The properties of the exhaustive sweep, on the extremes and a fixed-seed sample.
#include "Properties.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace {

std::vector<std::int32_t> edgeAmounts()
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> amounts;
    for (std::int32_t i = 0; i <= 20000; ++i) {
        amounts.push_back(i - 10000);
        amounts.push_back(lowest + i);
        amounts.push_back(largest - i);
    }
    for (std::int32_t bound : {99999999, 999999999, 268435455, 2147480000})
        for (std::int32_t delta = -5; delta <= 5; ++delta) {
            amounts.push_back(bound + delta);
            amounts.push_back(-bound - delta);
        }
    return amounts;
}

TEST(SampledPropertiesTest, HoldAtTheExtremes)
{
    for (const std::int32_t amount : edgeAmounts())
        ASSERT_EQ(AmountProblem(amount), "");
}

TEST(SampledPropertiesTest, HoldForAFixedSeedSample)
{
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::int32_t> anyAmount(std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 1'000'000; ++i) {
        const std::int32_t amount = anyAmount(random);
        ASSERT_EQ(AmountProblem(amount), "");
    }
}

} // namespace
