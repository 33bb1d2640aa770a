// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Conversions between the text of the amount box and 32-bit amounts, the same in every locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The amount box takes at most this many characters (UTF-16 code units, as its line
// edit counts them); no longer text can be an amount.
inline constexpr int kAmountBoxLength = 9;

struct AmountParseResult {
    std::int32_t value = 0; // meaningful only when code is 0
    // 0 when the text is accepted; otherwise the 1-based position of the first
    // character that was not accepted, or a position past the end of the text
    // when it ends too early or the decimal number is out of range.
    std::int32_t code = 0;

    bool accepted() const { return code == 0; }
};

// The text is one element per character, so positions count characters and a
// letter with a diacritic is one position whatever encoding it came in.
AmountParseResult ParseAmountText(std::u32string_view text);

// Plain decimal with a leading "-" for negatives; no grouping, no plus sign.
std::string FormatDecimal(std::int32_t value);
// The same for the totals of many amounts.
std::string FormatDecimal(std::int64_t value);
