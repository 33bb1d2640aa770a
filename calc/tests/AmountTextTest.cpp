// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Checks ParseAmountText and FormatDecimal with two tables of named cases, each case running as a
// test of its own. A parse case holds a text with the value and code expected of it: code 0 means
// accepted, and a rejected text gives a position counted from 1. Where the text is used up before
// the error is known, the exact position is left open and kPastEnd stands in the table instead.
constexpr std::int32_t kPastEnd = -1; // any position greater than the length of the text

struct ParseCase {
    const char *name;
    std::u32string text;
    std::int32_t value;
    std::int32_t code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. A failure then shows the case's name.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.name; }

class ParseAmountTextTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseAmountTextTest, AcceptsOrRejectsAtThePosition)
{
    const ParseCase &c = GetParam();
    const AmountParseResult result = ParseAmountText(c.text);
    // kPastEnd itself is never compared with the result. For "0x", two characters long, any code
    // from 3 up passes.
    if (c.code == kPastEnd) {
        EXPECT_GT(result.code, static_cast<std::int32_t>(c.text.size()));
    } else {
        EXPECT_EQ(result.code, c.code);
        // The value of a rejected text is not checked, so the 0 in those rows is only a filler.
        if (c.code == 0) {
            EXPECT_EQ(result.value, c.value);
        }
    }
}

// Blanks, sign and prefix count towards the position: "-0x10" stops at 3, the x, because a prefix
// is not taken after a sign. Overflow shows in two ways. In "2147483650" the first nine digits,
// 214748365, already exceed a tenth of the largest value, so the tenth digit is refused at 10. In
// "2147483648" they are 214748364, every digit is taken, and only the finished number is too
// large, which gives a position past the end. Hexadecimal texts fill the 32 bits directly, so
// $FFFFFFFF is -1.
const ParseCase kParseCases[] = {
    {"Empty", U"", 0, 1},
    {"OneBlank", U" ", 0, kPastEnd},
    {"BlanksOnly", U"     ", 0, kPastEnd},
    {"LeadingBlanks", U"  12", 12, 0},
    {"TrailingBlank", U"12 ", 0, 3},
    {"Plus", U"+5", 5, 0},
    {"Minus", U"-5", -5, 0},
    {"MinusZero", U"-0", 0, 0},
    {"SignOnly", U"-", 0, kPastEnd},
    {"PlusOnly", U"+", 0, kPastEnd},
    {"BlankThenMinus", U" -5", -5, 0},
    {"BlankAfterSign", U"- 5", 0, 2},
    {"Zero", U"0", 0, 0},
    {"ZeroZero", U"00", 0, 0},
    {"LeadingZeros", U"007", 7, 0},
    {"ZeroThenLetter", U"0a", 0, 2},
    {"DollarUpper", U"$1F", 31, 0},
    {"DollarLower", U"$ff", 255, 0},
    {"MixedCaseHex", U"$aBcD", 0xABCD, 0},
    {"LowerX", U"x10", 16, 0},
    {"UpperX", U"X10", 16, 0},
    {"ZeroX", U"0x10", 16, 0},
    {"ZeroUpperX", U"0X1a", 26, 0},
    {"BlankThenDollar", U" $1", 1, 0},
    {"BlanksThenZeroX", U"  0x1", 1, 0},
    {"DollarOnly", U"$", 0, kPastEnd},
    {"ZeroXOnly", U"0x", 0, kPastEnd},
    {"BlankAfterDollar", U"$ 1", 0, 2},
    {"MinusDollar", U"-$10", 0, 2},
    {"MinusZeroX", U"-0x10", 0, 3},
    {"PlusX", U"+x1", 0, 2},
    {"Exponent", U"1e3", 0, 2},
    {"DecimalPoint", U"1.5", 0, 2},
    {"DecimalComma", U"1,5", 0, 2},
    {"LetterAfterDigits", U"12a", 0, 3},
    {"NonHexDigit", U"$1G", 0, 3},
    {"NineNines", U"999999999", 999999999, 0},
    {"MinusEightNines", U"-99999999", -99999999, 0},
    {"HexAllOnes", U"$FFFFFFFF", -1, 0},
    {"HexLowestNegative", U"$80000000", std::numeric_limits<std::int32_t>::min(), 0},
    {"HexLargestPositive", U"x7FFFFFFF", std::numeric_limits<std::int32_t>::max(), 0},
    {"HexNineDigits", U"$100000000", 0, 10},
    {"HexLeadingZeros", U"$000000001", 1, 0},
    {"ZeroXSevenDigits", U"0xFFFFFFF", 268435455, 0},
    {"LargestDecimal", U"2147483647", 2147483647, 0},
    {"JustAboveLargest", U"2147483648", 0, kPastEnd},
    {"DigitTooMany", U"2147483650", 0, 10},
    {"ElevenNines", U"99999999999", 0, 10},
    {"LowestDecimal", U"-2147483648", std::numeric_limits<std::int32_t>::min(), 0},
    {"JustBelowLowest", U"-2147483649", 0, kPastEnd},
    {"ManyLeadingZeros", U"000000000002147483647", 2147483647, 0},
    {"Tab", U"\t12", 0, 1},
    {"LineFeed", U"12\n", 0, 3},
    {"NoBreakSpace", U"\u00A012", 0, 1},
    {"LetterWithDiacritic", U"\u016112", 0, 1},
    {"DiacriticAfterDigits", U"12\u0161", 0, 3},
    {"ArabicIndicDigit", U"\u0661", 0, 1},
    {"FullwidthDigit", U"1\uFF12", 0, 2},
    {"OutsideBasicPlane", U"\U0001F4B01", 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseAmountTextTest, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase> &info) { return info.param.name; });

struct FormatCase {
    const char *name;
    std::int32_t value;
    const char *text;
};

class FormatDecimalTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDecimalTest, WritesPlainDecimal)
{
    EXPECT_EQ(FormatDecimal(GetParam().value), GetParam().text);
}

// The lowest value has no positive counterpart in 32 bits, so a conversion that merely dropped the
// sign and negated would fail on it.
const FormatCase kFormatCases[] = {
    {"Zero", 0, "0"},
    {"MinusOne", -1, "-1"},
    {"NoGrouping", 5000, "5000"},
    {"Ten", 10, "10"},
    {"Largest", std::numeric_limits<std::int32_t>::max(), "2147483647"},
    {"Lowest", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    {"NegativeSubtotal", -99995000, "-99995000"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormatDecimalTest, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

} // namespace
