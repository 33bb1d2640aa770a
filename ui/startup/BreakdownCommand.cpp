// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BreakdownCommand.h"

#include "AmountText.h"
#include "Breakdown.h"
#include "BreakdownTotals.h"
#include "ChangeCalculation.h"
#include "ConsoleText.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using RowTexts = std::array<std::string, kRowCount>;

// Standard output is written in pieces of this size, so that memory stays the same
// however many amounts there are.
constexpr std::size_t kOutputPiece = 64 * 1024;

// Every line of standard input is kept up to this many bytes: more than any text the
// amount box can hold takes in UTF-8 (three bytes a character at most), and a CR. Of a
// longer line the rest passes by unread into memory; it is rejected.
constexpr std::size_t kLineRoom = 3 * kAmountBoxLength + 1;

// The request as the status area shows it, without the blanks that place it there.
std::string_view amountRequest()
{
    std::string_view request = kAmountRequest;
    request.remove_prefix(request.find_first_not_of(' '));
    return request;
}

class Output {
public:
    void write(std::string_view text)
    {
        if (failed_)
            return;
        buffer_ += text;
        if (buffer_.size() >= kOutputPiece)
            flush();
    }

    // Hands on what is buffered; false once any write has failed.
    bool flush()
    {
        if (!failed_ && !buffer_.empty())
            failed_ = !writeConsoleText(ConsoleStream::Output, buffer_);
        buffer_.clear();
        return !failed_;
    }

    bool failed() const { return failed_; }

private:
    std::string buffer_;
    bool failed_ = false;
};

// The lines of standard input, each without its line end (LF, or CR LF).
class LineReader {
public:
    // The next line, or false at the end of the input (or on a read error). tooLong
    // says that the line was longer than any amount: then only its start is in line.
    bool next(std::string_view &line, bool &tooLong)
    {
        line_.clear();
        tooLong = false;
        bool readAny = false;
        for (;;) {
            if (begin_ == end_ && !refill())
                break;
            readAny = true;
            const char *start = piece_.data() + begin_;
            const auto *newline = static_cast<const char *>(std::memchr(start, '\n', end_ - begin_));
            const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : end_ - begin_;
            if (line_.size() + length <= kLineRoom)
                line_.append(start, length);
            else
                tooLong = true;
            begin_ += length;
            if (newline) {
                ++begin_;
                break;
            }
        }
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        line = line_;
        return readAny;
    }

    bool failed() const { return std::ferror(stdin) != 0; }

private:
    bool refill()
    {
        if (atEnd_)
            return false;
        begin_ = 0;
        end_ = std::fread(piece_.data(), 1, piece_.size(), stdin);
        // fread stops short only at the end of the input or on an error.
        atEnd_ = end_ < piece_.size();
        return end_ > 0;
    }

    std::array<char, 64 * 1024> piece_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    std::string line_;
};

class Breaker {
public:
    explicit Breaker(bool csv) : csv_(csv)
    {
        // The denominations right-aligned, as wide as the largest.
        const std::size_t width = FormatDecimal(kDenominations.front()).size();
        for (int row = 0; row < kRowCount; ++row) {
            const std::string denomination = FormatDecimal(kDenominations[row]);
            rowLabels_[row] = std::string(width - denomination.size(), ' ') + denomination + " x ";
        }
        if (csv_) {
            std::string header = "Vstup,Suma";
            for (const std::int32_t denomination : kDenominations)
                header.append(",").append(FormatDecimal(denomination));
            output_.write(header.append("\r\n"));
        }
    }

    // Breaks down the amount in text, which came from source ("riadok 3", "argument 2"),
    // and adds it to the totals; an empty text is no amount, as the window calculates
    // nothing for an empty box. Returns false once nothing more can be done.
    bool take(const std::string &source, std::string_view text, bool tooLong = false)
    {
        if (text.empty() && !tooLong)
            return true;
        const AmountParseResult amount = parse(text, tooLong);
        if (!amount.accepted()) {
            rejected_ = true;
            writeConsoleText(ConsoleStream::Error, "kelimar: " + source + ": " + std::string(amountRequest()) + "\n");
            return true;
        }
        const Breakdown rows = BreakDownAmount(amount.value);
        if (!addToTotals(totals_, amount.value, rows)) {
            totalsLost_ = true;
            writeConsoleText(ConsoleStream::Error, "kelimar: " + source +
                                             ": súčty by vyšli mimo rozsahu 64-bitového čísla, nevypíšu sa\n");
            return false;
        }
        RowTexts counts;
        RowTexts subtotals;
        for (int row = 0; row < kRowCount; ++row) {
            counts[row] = FormatDecimal(rows[row].count);
            subtotals[row] = FormatDecimal(rows[row].subtotal);
        }
        write(source, FormatDecimal(amount.value), counts, subtotals);
        return !output_.failed();
    }

    // Writes the totals; returns the exit code.
    int finish(bool inputFailed)
    {
        if (inputFailed)
            writeConsoleText(ConsoleStream::Error, "kelimar: štandardný vstup sa nedá čítať\n");
        if (!totalsLost_ && !inputFailed) {
            RowTexts counts;
            RowTexts subtotals;
            for (int row = 0; row < kRowCount; ++row) {
                counts[row] = FormatDecimal(totals_.counts[row]);
                subtotals[row] = FormatDecimal(totals_.subtotals[row]);
            }
            write({}, FormatDecimal(totals_.sum), counts, subtotals);
        }
        const bool written = output_.flush();
        if (!written)
            writeConsoleText(ConsoleStream::Error, "kelimar: na štandardný výstup sa nedá zapisovať\n");
        return written && !rejected_ && !totalsLost_ && !inputFailed ? 0 : 1;
    }

private:
    // The text as the amount box would hold it, read by the window's own rule.
    static AmountParseResult parse(std::string_view text, bool tooLong)
    {
        const QString boxText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (tooLong || boxText.size() > kAmountBoxLength)
            return {0, kAmountBoxLength + 1};
        return ParseAmountText(boxText.toStdU32String());
    }

    static std::size_t widest(const RowTexts &texts)
    {
        std::size_t width = 0;
        for (const std::string &text : texts)
            width = std::max(width, text.size());
        return width;
    }

    // One amount, or the totals when source is empty: as a block of text, its numbers
    // right-aligned so that each column reads down, or as one row of the table.
    void write(const std::string &source, const std::string &amount, const RowTexts &counts,
               const RowTexts &subtotals)
    {
        std::string &out = block_;
        out.clear();
        if (csv_) {
            out += source.empty() ? "Spolu" : source;
            out += ',';
            out += amount;
            for (const std::string &count : counts) {
                out += ',';
                out += count;
            }
            out += "\r\n";
        } else {
            if (source.empty())
                out.append("Spolu ").append(amount).append("\n");
            else
                out.append("Suma ").append(amount).append(" (").append(source).append(")\n");
            const std::size_t countWidth = widest(counts);
            const std::size_t subtotalWidth = widest(subtotals);
            for (int row = 0; row < kRowCount; ++row) {
                out += rowLabels_[row];
                out.append(countWidth - counts[row].size(), ' ').append(counts[row]).append(" = ");
                out.append(subtotalWidth - subtotals[row].size(), ' ').append(subtotals[row]).append("\n");
            }
            if (!source.empty())
                out += '\n';
        }
        output_.write(out);
    }

    const bool csv_;
    RowTexts rowLabels_;
    Output output_;
    BreakdownTotals totals_;
    std::string block_;
    bool rejected_ = false;
    bool totalsLost_ = false;
};

} // namespace

int breakDownAmounts(const BreakdownRequest &request)
{
    prepareTextStreams();
    Breaker breaker(request.csv);
    LineReader input;
    bool going = true;
    const auto readInput = [&] {
        std::string_view line;
        bool tooLong = false;
        for (long long number = 1; going && input.next(line, tooLong); ++number)
            going = breaker.take("riadok " + std::to_string(number), line, tooLong);
    };
    if (request.amounts.empty())
        readInput();
    for (const BreakdownRequest::Amount &amount : request.amounts) {
        if (!going)
            break;
        if (amount.text == "-")
            readInput();
        else
            going = breaker.take("argument " + std::to_string(amount.argument), amount.text);
    }
    return breaker.finish(input.failed());
}
