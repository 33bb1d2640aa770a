#include "Breakdown.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct BreakdownCase {
    const char *name;
    std::int32_t amount;
    std::array<std::int32_t, kRowCount> counts; // rows 5000 down to 1
};

class BreakDownAmountTest : public testing::TestWithParam<BreakdownCase> {};

TEST_P(BreakDownAmountTest, PaysOutRowByRow)
{
    const BreakdownCase &c = GetParam();
    const Breakdown rows = BreakDownAmount(c.amount);
    for (int row = 0; row < kRowCount; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << kDenominations[row]);
        EXPECT_EQ(rows[row].count, c.counts[row]);
        EXPECT_EQ(rows[row].subtotal, c.counts[row] * kDenominations[row]);
    }
}

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

const BreakdownCase kCases[] = {
    {"A38888", 38888, {7, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"A12345", 12345, {2, 2, 0, 1, 1, 0, 2, 0, 1, 0, 0}},
    {"A9", 9, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}},
    {"A4", 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}},
    {"A0", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Minus1", -1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
    {"Minus7", -7, {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, 0}},
    {"Minus12345", -12345, {-2, -2, 0, -1, -1, 0, -2, 0, -1, 0, 0}},
    {"Minus99999999", -99999999, {-19999, -4, -1, -2, 0, -1, -2, 0, -1, -2, 0}},
    {"A999999999", 999999999, {199999, 4, 1, 2, 0, 1, 2, 0, 1, 2, 0}},
    {"Largest", kLargest, {429496, 3, 1, 0, 1, 0, 2, 0, 1, 1, 0}},
    {"Lowest", kLowest, {-429496, -3, -1, 0, -1, 0, -2, 0, -1, -1, -1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BreakDownAmountTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BreakdownCase> &info) { return info.param.name; });

TEST(BreakDownAmountTest, LargestSubtotalsStayInRange)
{
    EXPECT_EQ(BreakDownAmount(kLargest)[0].subtotal, 2147480000);
    EXPECT_EQ(BreakDownAmount(kLowest)[0].subtotal, -2147480000);
}

} // namespace
