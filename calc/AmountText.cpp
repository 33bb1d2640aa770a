// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AmountText.h"

#include <charconv>
#include <iterator>
#include <limits>

namespace {

AmountParseResult rejectAt(std::size_t index)
{
    // Positions beyond what the result code can hold cannot come from the amount
    // box; they saturate and so still point past any character that was read.
    constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return {0, static_cast<std::int32_t>(index < largest ? index + 1 : largest)};
}

bool isDecimalDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

int hexDigitValue(char32_t c)
{
    if (isDecimalDigit(c))
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

AmountParseResult readDecimal(std::u32string_view text, std::size_t i, bool negative)
{
    if (i == text.size())
        return rejectAt(text.size());
    std::uint32_t accumulator = 0;
    for (; i < text.size(); ++i) {
        if (!isDecimalDigit(text[i]) || accumulator > 214748364u)
            return rejectAt(i);
        accumulator = accumulator * 10u + static_cast<std::uint32_t>(text[i] - U'0');
    }
    if (accumulator > (negative ? 2147483648u : 2147483647u))
        return rejectAt(text.size());
    // Conversion of an unsigned value to a signed one wraps in C++20, which turns
    // 0 - 2147483648 into -2147483648 without overflow.
    return {static_cast<std::int32_t>(negative ? 0u - accumulator : accumulator), 0};
}

AmountParseResult readHexadecimal(std::u32string_view text, std::size_t i)
{
    if (i == text.size())
        return rejectAt(text.size());
    std::uint32_t accumulator = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0 || accumulator > 0x0FFFFFFFu)
            return rejectAt(i);
        accumulator = accumulator * 16u + static_cast<std::uint32_t>(digit);
    }
    // All 32 bits count: $80000000 to $FFFFFFFF are the negative amounts.
    return {static_cast<std::int32_t>(accumulator), 0};
}

} // namespace

AmountParseResult ParseAmountText(std::u32string_view text)
{
    if (text.empty())
        return rejectAt(0);
    std::size_t i = 0;
    while (i < text.size() && text[i] == U' ')
        ++i;
    if (i == text.size())
        return rejectAt(text.size());

    switch (text[i]) {
    case U'-':
        return readDecimal(text, i + 1, true);
    case U'+':
        return readDecimal(text, i + 1, false);
    case U'$':
    case U'x':
    case U'X':
        return readHexadecimal(text, i + 1);
    case U'0':
        if (i + 1 == text.size())
            return {0, 0};
        if (text[i + 1] == U'x' || text[i + 1] == U'X')
            return readHexadecimal(text, i + 2);
        return readDecimal(text, i + 1, false);
    default:
        return readDecimal(text, i, false);
    }
}

std::string FormatDecimal(std::int32_t value)
{
    // std::to_chars writes plain ASCII in every locale: "-" and the digits, no grouping.
    char text[11]; // room for the longest, "-2147483648"
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return std::string(text, end);
}

std::string FormatDecimal(std::int64_t value)
{
    char text[20]; // room for the longest, "-9223372036854775808"
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return std::string(text, end);
}
