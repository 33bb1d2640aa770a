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

// Greedy payout of a magnitude in unsigned arithmetic, as a second opinion;
// unsigned, it also covers 2147483648, which has no 32-bit signed form.
std::array<std::int64_t, kRowCount> greedyCounts(std::uint32_t magnitude)
{
    static constexpr std::uint32_t denominations[] = {5000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
    std::array<std::int64_t, kRowCount> counts{};
#pragma GCC unroll 11
    for (int row = 0; row < kRowCount; ++row) {
        counts[row] = magnitude / denominations[row];
        magnitude %= denominations[row];
    }
    return counts;
}

// Fills buffer with the ASCII text and returns a view of it, without allocating.
std::u32string_view widen(std::string_view ascii, std::array<char32_t, 16> &buffer)
{
    for (std::size_t i = 0; i < ascii.size(); ++i)
        buffer[i] = static_cast<unsigned char>(ascii[i]);
    return {buffer.data(), ascii.size()};
}

} // namespace

std::string BreakdownProblem(std::int32_t amount)
{
    const Breakdown rows = BreakDownAmount(amount);
    const std::int64_t low = amount < 0 ? amount : 0;
    const std::int64_t high = amount < 0 ? 0 : amount;
    std::int64_t rest = amount;
    for (int row = 0; row < kRowCount; ++row) {
        const std::int64_t subtotal = rows[row].subtotal;
        if (std::int64_t{rows[row].count} * kDenominations[row] != subtotal)
            return describe(amount, "count x denomination differs from the subtotal in row " + std::to_string(row));
        if (subtotal < low || subtotal > high)
            return describe(amount, "subtotal outside 0..amount in row " + std::to_string(row));
        rest -= subtotal;
        if (rest < low || rest > high)
            return describe(amount, "rest outside 0..amount after row " + std::to_string(row));
    }
    if (rest != 0)
        return describe(amount, "subtotals do not add up to the amount");

    const auto magnitude = static_cast<std::uint32_t>(amount < 0 ? -std::int64_t{amount} : amount);
    const auto expected = greedyCounts(magnitude);
    const std::int64_t sign = amount < 0 ? -1 : 1;
    for (int row = 0; row < kRowCount; ++row) {
        if (rows[row].count != sign * expected[row])
            return describe(amount, "row " + std::to_string(row) + " is not the (mirrored) payout of the magnitude");
    }
    return {};
}

std::string DecimalRoundTripProblem(std::int32_t value)
{
    std::array<char32_t, 16> buffer;
    const std::string text = FormatDecimal(value);
    const AmountParseResult parsed = ParseAmountText(widen(text, buffer));
    if (!parsed.accepted() || parsed.value != value)
        return describe(value, "\"" + text + "\" does not read back");
    return {};
}

std::string HexadecimalProblem(std::int32_t value)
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

std::string AmountProblem(std::int32_t amount)
{
    std::string problem = BreakdownProblem(amount);
    if (problem.empty())
        problem = DecimalRoundTripProblem(amount);
    if (problem.empty())
        problem = HexadecimalProblem(amount);
    return problem;
}
