// The denominations of the currency and how an amount is paid out in them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kRowCount = 11;

// Largest first: the order of the rows in the window and of the breakdown.
inline constexpr std::array<std::int32_t, kRowCount> kDenominations{
    5000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};

struct RowAmount {
    std::int32_t count = 0;    // pieces of the row's denomination; negative for a negative amount
    std::int32_t subtotal = 0; // count x denomination

    friend bool operator==(const RowAmount &, const RowAmount &) = default;
};

using Breakdown = std::array<RowAmount, kRowCount>;

// Each denomination takes as many pieces as fit into what the larger ones left,
// with division rounded toward zero; defined for every 32-bit amount.
//
// Rounded toward zero, a negative amount is paid out as the mirror image of its
// magnitude, so the work is done on the magnitude, unsigned (2147483648 has no
// signed form). Every denomination from 1000 up divides the next larger one, so
// the whole thousands go into 5000s and 1000s; every larger denomination is a
// multiple of 1000, so what is left below a thousand is the magnitude's last
// three decimal digits, and each digit d at its power of ten p is paid out the
// same way: one 5p if d is 5 or more, then 2p as often as they fit, then one p
// for an odd rest. No row waits for the row above it, and inlined into a loop
// over many amounts the compiler can work on several amounts at once.
constexpr Breakdown BreakDownAmount(std::int32_t amount)
{
    const bool negative = amount < 0;
    const std::int32_t sign = negative ? -1 : 1;
    const auto bits = static_cast<std::uint32_t>(amount);
    const std::uint32_t magnitude = negative ? 0u - bits : bits;
    const std::uint32_t thousands = magnitude / 1000;
    const std::uint32_t belowThousand = magnitude % 1000;

    Breakdown rows{};
    const auto payOut = [&](std::size_t row, std::uint32_t pieces) {
        const std::int32_t count = sign * static_cast<std::int32_t>(pieces);
        rows[row] = {count, count * kDenominations[row]};
    };
    const auto payOutDigit = [&](std::size_t fivesRow, std::uint32_t digit) {
        const std::uint32_t fives = digit >= 5 ? 1 : 0;
        const std::uint32_t rest = digit - 5 * fives;
        payOut(fivesRow, fives);
        payOut(fivesRow + 1, rest / 2);
        payOut(fivesRow + 2, rest % 2);
    };
    static_assert(kDenominations == std::array<std::int32_t, kRowCount>{5000, 1000, 500, 200, 100, 50,
                                                                         20, 10, 5, 2, 1},
                  "the rows below are laid out for these denominations");
    payOut(0, thousands / 5);
    payOut(1, thousands % 5);
    payOutDigit(2, belowThousand / 100);     // 500, 200, 100
    payOutDigit(5, belowThousand / 10 % 10); // 50, 20, 10
    payOutDigit(8, belowThousand % 10);      // 5, 2, 1
    return rows;
}
