// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Properties.h"

#include "AmountText.h"
#include "Breakdown.h"

#include <array>
#include <string_view>

namespace {

std::string describe(std::int32_t amount, std::string_view what)
{
    return "amount " + std::to_string(amount) + ": " + std::string(what);
}

std::string inRow(int row)
{
    return " in the " + std::to_string(kDenominations[row]) + " row";
}

// Fills buffer with the ASCII text and returns a view of it, without allocating.
std::u32string_view widen(std::string_view ascii, std::array<char32_t, 16> &buffer)
{
    for (std::size_t i = 0; i < ascii.size(); ++i)
        buffer[i] = static_cast<unsigned char>(ascii[i]);
    return {buffer.data(), ascii.size()};
}

} // namespace

// A breakdown is right when its rows add up to the amount, all with the amount's
// sign, and the rows from each denomination down pay out less than one piece of
// the next larger one: then no larger denomination could take another piece, and
// only one set of rows has all three properties. Checked in 64 bits on the
// magnitude, so the mirror image of -2147483648 needs no special case.
std::string breakdownProblem(std::int32_t amount)
{
    const Breakdown rows = BreakDownAmount(amount);
    const std::int64_t sign = amount < 0 ? -1 : 1;
    std::int64_t paidFromHereDown = 0;
    for (int row = kRowCount - 1; row >= 0; --row) {
        const std::int64_t pieces = sign * rows[row].count;
        const std::int64_t subtotal = sign * rows[row].subtotal;
        if (pieces < 0)
            return describe(amount, "count of the wrong sign" + inRow(row));
        if (pieces * kDenominations[row] != subtotal)
            return describe(amount, "subtotal is not count x denomination" + inRow(row));
        paidFromHereDown += subtotal;
        if (row > 0 && paidFromHereDown >= kDenominations[row - 1])
            return describe(amount, "the rows from the " + std::to_string(kDenominations[row]) +
                                        " row down pay out a whole " +
                                        std::to_string(kDenominations[row - 1]));
    }
    if (sign * paidFromHereDown != amount)
        return describe(amount, "the subtotals do not add up to the amount");
    return {};
}

std::string decimalRoundTripProblem(std::int32_t value)
{
    std::array<char32_t, 16> buffer;
    const std::string text = FormatDecimal(value);
    const AmountParseResult parsed = ParseAmountText(widen(text, buffer));
    if (!parsed.accepted() || parsed.value != value)
        return describe(value, "\"" + text + "\" does not read back");
    return {};
}

std::string hexadecimalProblem(std::int32_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::array<char32_t, 16> buffer{U'$'};
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 8; ++i)
        buffer[static_cast<std::size_t>(8 - i)] = static_cast<char32_t>(digits[(bits >> (4 * i)) & 0xFu]);
    const AmountParseResult parsed = ParseAmountText({buffer.data(), 9});
    if (!parsed.accepted() || parsed.value != value)
        return describe(value, "its 8 hexadecimal digits behind \"$\" do not read back");
    return {};
}

std::string amountProblem(std::int32_t amount)
{
    std::string problem = breakdownProblem(amount);
    if (problem.empty())
        problem = decimalRoundTripProblem(amount);
    if (problem.empty())
        problem = hexadecimalProblem(amount);
    return problem;
}
