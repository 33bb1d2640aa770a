// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: ParseAmountText against a second, plainer reader of the
// amount syntax, and FormatDecimal against the standard library and back
// through ParseAmountText.
#include "AmountText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What the amount syntax says about a text. The second reader finds the whole
// run of digits first and only then decides, by counting significant digits,
// whether and where the number grew too large.
struct Verdict {
    enum Kind { Accepted, RejectedAt, RejectedPastEnd };
    Kind kind;
    std::int32_t value = 0;   // when Accepted
    std::size_t position = 0; // 1-based, when RejectedAt
};

Verdict accepted(std::int64_t value)
{
    return {Verdict::Accepted, static_cast<std::int32_t>(value), 0};
}
Verdict rejectedAt(std::size_t index)
{
    return {Verdict::RejectedAt, 0, index + 1};
}
Verdict rejectedPastEnd()
{
    return {Verdict::RejectedPastEnd, 0, 0};
}

int digitValue(char32_t c, int base)
{
    int value = 99;
    if (c >= U'0' && c <= U'9')
        value = static_cast<int>(c - U'0');
    else if (c >= U'a' && c <= U'z')
        value = static_cast<int>(c - U'a') + 10;
    else if (c >= U'A' && c <= U'Z')
        value = static_cast<int>(c - U'A') + 10;
    return value < base ? value : -1;
}

std::uint64_t valueOf(std::u32string_view digits, int base)
{
    std::uint64_t value = 0;
    for (const char32_t c : digits)
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digitValue(c, base));
    return value;
}

Verdict readAmount(std::u32string_view text)
{
    const std::size_t size = text.size();
    if (size == 0)
        return rejectedAt(0);
    std::size_t start = text.find_first_not_of(U' ');
    if (start == std::u32string_view::npos)
        return rejectedPastEnd();

    bool negative = false;
    int base = 10;
    const char32_t first = text[start];
    const char32_t second = start + 1 < size ? text[start + 1] : U'\0';
    if (first == U'-' || first == U'+') {
        negative = first == U'-';
        start += 1;
    } else if (first == U'$' || first == U'x' || first == U'X') {
        base = 16;
        start += 1;
    } else if (first == U'0' && (second == U'x' || second == U'X')) {
        base = 16;
        start += 2;
    }
    // A lone "0" needs no case of its own: it is a run of one digit.
    if (start == size)
        return rejectedPastEnd();

    std::size_t end = start;
    while (end < size && digitValue(text[end], base) >= 0)
        ++end;
    std::size_t significant = start;
    while (significant < end && text[significant] == U'0')
        ++significant;
    const std::size_t count = end - significant;

    // A digit is refused when the number before it is above 214748364, or above
    // 0FFFFFFF in hexadecimal: in decimal the tenth significant digit when the
    // first nine are above that, else always the eleventh; in hexadecimal always
    // the ninth. Either lies inside the run, before whatever ends it.
    if (base == 10 && count >= 10 && valueOf(text.substr(significant, 9), 10) > 214748364u)
        return rejectedAt(significant + 9);
    if (base == 10 && count >= 11)
        return rejectedAt(significant + 10);
    if (base == 16 && count >= 9)
        return rejectedAt(significant + 8);
    if (end != size)
        return rejectedAt(end);

    const std::uint64_t magnitude = valueOf(text.substr(significant, count), base);
    if (base == 16)
        return accepted(static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude)));
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return rejectedPastEnd();
    return accepted(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
}

[[noreturn]] void fail(std::u32string_view text, const char *what, const AmountParseResult &actual,
                       const Verdict &expected)
{
    std::fprintf(stderr, "%s\n  text (%zu characters):", what, text.size());
    for (const char32_t c : text)
        std::fprintf(stderr, " U+%04X", static_cast<unsigned>(c));
    static constexpr const char *kinds[] = {"accepted", "rejected at", "rejected past the end"};
    std::fprintf(stderr, "\n  ParseAmountText: value %d, code %d\n  expected: %s value %d position %zu\n",
                 actual.value, actual.code, kinds[expected.kind], expected.value, expected.position);
    std::abort();
}

void compareReaders(std::u32string_view text)
{
    const AmountParseResult actual = ParseAmountText(text);
    const Verdict expected = readAmount(text);
    switch (expected.kind) {
    case Verdict::Accepted:
        if (!actual.accepted() || actual.value != expected.value)
            fail(text, "the text should be accepted with the value", actual, expected);
        break;
    case Verdict::RejectedAt:
        if (actual.code != static_cast<std::int64_t>(expected.position))
            fail(text, "the text should be rejected at the position", actual, expected);
        break;
    case Verdict::RejectedPastEnd:
        if (actual.code <= static_cast<std::int64_t>(text.size()))
            fail(text, "the text should be rejected past its end", actual, expected);
        break;
    }
}

void checkDecimalText(std::int32_t value)
{
    const std::string text = FormatDecimal(value);
    const std::u32string wide(text.begin(), text.end());
    const AmountParseResult parsed = ParseAmountText(wide);
    if (text != std::to_string(value) || !parsed.accepted() || parsed.value != value)
        fail(wide, "FormatDecimal differs from std::to_string or does not read back", parsed,
             accepted(value));
}

// Three readings of the same bytes: each byte one character (as the 8-bit
// amount box holds it), UTF-8, and UTF-32 in little-endian order, which also
// reaches characters outside Unicode and ones whose lowest byte is ASCII.

std::u32string bytesAsCharacters(const std::uint8_t *data, std::size_t size)
{
    return std::u32string(data, data + size);
}

std::u32string decodeUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u32string text;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
        bool valid = length != 0 && i + length <= size;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (data[i + k] & 0xC0u) == 0x80u;
            c = (c << 6) | (data[i + k] & 0x3Fu);
        }
        static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && c >= shortest[length] && c <= 0x10FFFF) {
            text += c;
            i += length;
        } else {
            text += U'\uFFFD';
            i += 1;
        }
    }
    return text;
}

std::u32string wordsAsCharacters(const std::uint8_t *data, std::size_t size)
{
    std::u32string text(size / 4, U'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t *word = data + 4 * i;
        text[i] = static_cast<char32_t>(word[0] | word[1] << 8 | word[2] << 16 |
                                        static_cast<std::uint32_t>(word[3]) << 24);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u32string texts[] = {
        bytesAsCharacters(data, size),
        decodeUtf8(data, size),
        wordsAsCharacters(data, size),
    };
    for (const std::u32string &text : texts) {
        compareReaders(text);
        const AmountParseResult parsed = ParseAmountText(text);
        if (parsed.accepted())
            checkDecimalText(parsed.value);
    }
    // Every 32-bit word of the input is a value to write out and read back.
    for (const char32_t word : texts[2])
        checkDecimalText(static_cast<std::int32_t>(word));
    return 0;
}
