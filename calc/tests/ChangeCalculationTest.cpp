// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChangeCalculation.h"

#include "Banner.h"
#include "Breakdown.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs CalculateChange, writeBanner and spokenOutcome against RecordingView, a window model held
// in memory. Each test sets the amount text, runs the command and compares the final state, the
// log of operations, or both. Since every run starts with the same reset, resetOperations gives
// the common beginning of the expected logs and each test adds only what follows. The model can
// also throw at a chosen operation, which shows how far a stopped run got.
std::string hex(TColor color)
{
    // Eight hexadecimal digits for the 32 bits and one byte for the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(color));
    return text;
}

using Texts = std::array<std::string, kRowCount>; // rows 5000 down to 1

// A window model that keeps the state of the window and a log of every operation.
class RecordingView : public TChangeView {
public:
    std::u32string amountText;
    Texts counts;
    Texts subtotals;
    std::vector<std::string> statusLines;
    // Both colours start as the system colour and not as black, so a test can tell a colour set to
    // black from one never set.
    TColor statusColor = clWindowText;
    TColor windowTextColor = clWindowText;
    int focusRequests = 0;
    std::vector<std::string> log;
    std::vector<ChangeOutcome> outcomes; // told apart from the log: they change nothing shown
    // The default of -1 equals no log size, so nothing fails unless a test asks for it.
    int failAtOperation = -1; // the 0-based operation that throws, as the toolkit might

    std::u32string GetAmountText() override
    {
        record("GetAmountText");
        return amountText;
    }
    void SetCountText(int row, std::string_view text) override
    {
        record("SetCountText(" + std::to_string(row) + "," + std::string(text) + ")");
        // at() throws for a row outside the array; a negative row becomes a huge index and throws
        // as well.
        counts.at(static_cast<std::size_t>(row)) = text;
    }
    void SetSubtotalText(int row, std::string_view text) override
    {
        record("SetSubtotalText(" + std::to_string(row) + "," + std::string(text) + ")");
        subtotals.at(static_cast<std::size_t>(row)) = text;
    }
    void ClearStatus() override
    {
        record("ClearStatus");
        statusLines.clear();
    }
    void AddStatusLine(std::string_view line) override
    {
        record("AddStatusLine(" + std::string(line) + ")");
        // Makes a string of its own, because the view passed in need not outlive the call.
        statusLines.emplace_back(line);
    }
    void SetStatusColor(TColor color) override
    {
        record("SetStatusColor(" + hex(color) + ")");
        statusColor = color;
    }
    void SetWindowTextColor(TColor color) override
    {
        record("SetWindowTextColor(" + hex(color) + ")");
        windowTextColor = color;
    }
    void FocusAmountBox() override
    {
        record("FocusAmountBox");
        ++focusRequests;
    }
    void TellOutcome(const ChangeOutcome &outcome) override { outcomes.push_back(outcome); }

    // Leaves out the log, the focus requests and the outcomes, which can grow with each run and
    // would make two runs differ even when the window looks the same.
    bool sameState(const RecordingView &other) const
    {
        return amountText == other.amountText && counts == other.counts && subtotals == other.subtotals &&
               statusLines == other.statusLines && statusColor == other.statusColor &&
               windowTextColor == other.windowTextColor;
    }

private:
    // Every logged operation calls this before it changes anything, so one that throws leaves both
    // the state and the log as they were.
    void record(std::string operation)
    {
        // The log's size is the 0-based number of the operation about to run. A failed one is not
        // added, so the size stays and a further operation would fail too.
        if (static_cast<int>(log.size()) == failAtOperation)
            throw std::runtime_error("toolkit failure at " + operation);
        log.push_back(std::move(operation));
    }
};

const std::vector<std::string> kBannerLines(kBanner.begin(), kBanner.end());

// The amount is read last, after the boxes are emptied, so these operations are the same whatever
// the text is. An empty text shows up in the log as nothing after the comma, as in
// "SetCountText(0,)".
std::vector<std::string> resetOperations()
{
    std::vector<std::string> ops{"SetWindowTextColor(00000000)", "ClearStatus", "SetStatusColor(00000000)"};
    for (const std::string &line : kBannerLines)
        ops.push_back("AddStatusLine(" + line + ")");
    for (int row = 0; row < kRowCount; ++row) {
        ops.push_back("SetCountText(" + std::to_string(row) + ",)");
        ops.push_back("SetSubtotalText(" + std::to_string(row) + ",)");
    }
    ops.push_back("GetAmountText");
    return ops;
}

TEST(CalculateChangeTest, EmptyAmountOnlyResetsTheWindow)
{
    // Starts from leftovers in a box, the status area and its colour, so the test fails if the
    // reset misses one of them.
    RecordingView view;
    view.counts[3] = "typed by the user";
    view.statusLines = {"", "typed"};
    view.statusColor = clRed;
    CalculateChange(view);
    // Comparing the whole log also shows that nothing follows the reading of the amount, not even
    // a request for the focus.
    EXPECT_EQ(view.log, resetOperations());
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clBlack);
    EXPECT_EQ(view.windowTextColor, clBlack);
    EXPECT_EQ(view.counts, decltype(view.counts){});
    EXPECT_EQ(view.focusRequests, 0);
}

TEST(CalculateChangeTest, RejectedAmountShowsTheRedRequest)
{
    RecordingView view;
    view.amountText = U"12 ";
    CalculateChange(view);
    std::vector<std::string> expected = resetOperations();
    // No box operation appears after the reset, so the boxes stay empty beside the request.
    expected.insert(expected.end(), {"ClearStatus", "AddStatusLine()", "SetStatusColor(000000FF)",
                                     "AddStatusLine(   Zadaj celočíselnú hodnotu.)", "FocusAmountBox"});
    EXPECT_EQ(view.log, expected);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // further macro arguments.
    EXPECT_EQ(view.statusLines, (std::vector<std::string>{"", "   Zadaj celočíselnú hodnotu."}));
    EXPECT_EQ(view.statusColor, clRed);
    EXPECT_EQ(view.counts, decltype(view.counts){});
    EXPECT_EQ(view.subtotals, decltype(view.subtotals){});
    EXPECT_EQ(view.amountText, U"12 ");
}

TEST(CalculateChangeTest, AcceptedAmountFillsEveryBoxRowByRow)
{
    RecordingView view;
    view.amountText = U"12345";
    CalculateChange(view);
    std::vector<std::string> expected = resetOperations();
    // Count and subtotal row by row, as every test of the program expects them.
    std::istringstream results(KELIMAR_RESULTS_12345);
    for (int row = 0; row < kRowCount; ++row) {
        std::string count, subtotal;
        // Stops the test if the expected results run out early, so that empty strings are not
        // compared as if they were expected.
        ASSERT_TRUE(results >> count >> subtotal);
        expected.push_back("SetCountText(" + std::to_string(row) + "," + count + ")");
        expected.push_back("SetSubtotalText(" + std::to_string(row) + "," + subtotal + ")");
    }
    expected.push_back("FocusAmountBox");
    EXPECT_EQ(view.log, expected);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clBlack);
}

struct ShownCase {
    const char *name;
    const char32_t *amountText;
    Texts counts;
    Texts subtotals;
};

void PrintTo(const ShownCase &c, std::ostream *os) { *os << c.name; }

class ShownBreakdownTest : public testing::TestWithParam<ShownCase> {};

// Negative and hexadecimal amounts are no error: their rows are shown like any other.
TEST_P(ShownBreakdownTest, FillsTheBoxesAndKeepsTheBanner)
{
    RecordingView view;
    view.amountText = GetParam().amountText;
    CalculateChange(view);
    EXPECT_EQ(view.counts, GetParam().counts);
    EXPECT_EQ(view.subtotals, GetParam().subtotals);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clBlack);
}

// "  +0999" is read as 999 and runs down the rows as 1 x 500, 2 x 200, 1 x 50, 2 x 20, 1 x 5 and 2
// x 2. Rows without pieces show "0" and not an empty box.
const ShownCase kShownCases[] = {
    {"Minus7", U"-7", {"0", "0", "0", "0", "0", "0", "0", "0", "-1", "-1", "0"},
     {"0", "0", "0", "0", "0", "0", "0", "0", "-5", "-2", "0"}},
    {"HexAllOnes", U"$FFFFFFFF", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1"},
     {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1"}},
    {"HexLowest", U"x80000000", {"-429496", "-3", "-1", "0", "-1", "0", "-2", "0", "-1", "-1", "-1"},
     {"-2147480000", "-3000", "-500", "0", "-100", "0", "-40", "0", "-5", "-2", "-1"}},
    {"BlanksAndPlus", U"  +0999", {"0", "0", "1", "2", "0", "1", "2", "0", "1", "2", "0"},
     {"0", "0", "500", "400", "0", "50", "40", "0", "5", "4", "0"}},
};

INSTANTIATE_TEST_SUITE_P(Amounts, ShownBreakdownTest, testing::ValuesIn(kShownCases),
                         [](const testing::TestParamInfo<ShownCase> &info) { return info.param.name; });

struct NamedText {
    const char *name;
    const char32_t *text;
};

void PrintTo(const NamedText &t, std::ostream *os) { *os << t.name; }

class RepeatedRunTest : public testing::TestWithParam<NamedText> {};

TEST_P(RepeatedRunTest, SecondRunLeavesTheSameState)
{
    RecordingView view;
    view.amountText = GetParam().text;
    CalculateChange(view);
    // A full copy of the view, so the second run cannot change what it is compared with.
    const RecordingView first = view;
    CalculateChange(view);
    EXPECT_TRUE(view.sameState(first));
}

// One text for each way a run can end, with a second accepted one whose counts are negative.
const NamedText kRepeatedTexts[] = {
    {"Empty", U""}, {"Rejected", U"abc"}, {"A12345", U"12345"}, {"HexLowest", U"$80000000"}};

INSTANTIATE_TEST_SUITE_P(Amounts, RepeatedRunTest, testing::ValuesIn(kRepeatedTexts),
                         [](const testing::TestParamInfo<NamedText> &info) { return info.param.name; });

struct SpokenCase {
    const char *name;
    const char32_t *amountText;
    std::string spoken;
};

void PrintTo(const SpokenCase &c, std::ostream *os) { *os << c.name; }

class SpokenOutcomeTest : public testing::TestWithParam<SpokenCase> {};

// Each run tells its outcome once, and what is spoken of it tells what the window
// shows after the run: the request exactly as the status area's last line, or the
// amount whose rows are filled.
TEST_P(SpokenOutcomeTest, TellsWhatTheRunShows)
{
    RecordingView view;
    view.amountText = GetParam().amountText;
    CalculateChange(view);
    // Has to stop the test on failure, since front() below needs an outcome to be there.
    ASSERT_EQ(view.outcomes.size(), 1U);
    EXPECT_EQ(spokenOutcome(view.outcomes.front()), GetParam().spoken);
    const bool requestShown = view.statusLines.back() == kAmountRequest;
    EXPECT_EQ(requestShown, GetParam().spoken == kAmountRequest);
    // The reset leaves an empty text and a breakdown writes at least "0", so the first row alone
    // tells them apart, even for -7, which has no 5000 piece.
    const bool boxesFilled = !view.counts[0].empty();
    EXPECT_EQ(boxesFilled, !GetParam().spoken.empty() && !requestShown);
}

// The amount is spoken as the parsed number and not as typed: $FFFFFFFF becomes -1. Blanks alone
// count as a rejected text, while an empty text is silent.
const SpokenCase kSpokenCases[] = {
    {"Empty", U"", ""},
    {"A12345", U"12345", "Suma 12345 je rozmenen\u00E1, polia s\u00FA vyplnen\u00E9."},
    {"Minus7", U"-7", "Suma -7 je rozmenen\u00E1, polia s\u00FA vyplnen\u00E9."},
    {"HexAllOnes", U"$FFFFFFFF", "Suma -1 je rozmenen\u00E1, polia s\u00FA vyplnen\u00E9."},
    {"Zero", U"0", "Suma 0 je rozmenen\u00E1, polia s\u00FA vyplnen\u00E9."},
    {"Letters", U"abc", std::string(kAmountRequest)},
    {"TrailingBlank", U"12 ", std::string(kAmountRequest)},
    {"BlanksOnly", U"   ", std::string(kAmountRequest)},
};

INSTANTIATE_TEST_SUITE_P(Amounts, SpokenOutcomeTest, testing::ValuesIn(kSpokenCases),
                         [](const testing::TestParamInfo<SpokenCase> &info) { return info.param.name; });

TEST(CalculateChangeTest, AcceptedRunAfterARejectedOneShowsTheBannerInBlack)
{
    RecordingView view;
    view.amountText = U"1.5";
    CalculateChange(view);
    // Makes sure that the window really was red, or the check for black further down would prove
    // little.
    ASSERT_EQ(view.statusColor, clRed);
    view.amountText = U"100";
    CalculateChange(view);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clBlack);
    // Row 4 is the 100 row, after 5000, 1000, 500 and 200.
    EXPECT_EQ(view.counts[4], "1");

    // A lone x is a hexadecimal prefix without digits, so it is rejected. The empty text that
    // follows has to clear the red request by the reset alone.
    view.amountText = U"x";
    CalculateChange(view);
    view.amountText = U"";
    CalculateChange(view);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clBlack);
    EXPECT_EQ(view.counts[4], "");
}

TEST(CalculateChangeTest, ToolkitFailureStopsTheRunAndKeepsWhatWasWritten)
{
    RecordingView view;
    view.amountText = U"12345";
    // The first operation after the reset has the number resetOperations().size(). Counts and
    // subtotals alternate, so 0 and 1 belong to row 0, 2 and 3 to row 1, and 4 is the count of row
    // 2.
    const int thirdCountOfTheResult = static_cast<int>(resetOperations().size()) + 4;
    view.failAtOperation = thirdCountOfTheResult;
    EXPECT_THROW(CalculateChange(view), std::runtime_error);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.counts[0], "2");
    // The last write before the failure. The boxes after it still hold the empty text from the
    // reset.
    EXPECT_EQ(view.subtotals[1], "2000");
    EXPECT_EQ(view.counts[2], "");
    EXPECT_EQ(view.subtotals[10], "");
    EXPECT_EQ(view.focusRequests, 0);
}

TEST(WriteBannerTest, ReplacesTheStatusAreaWithoutTouchingItsColour)
{
    RecordingView view;
    view.statusLines = {"Memo1"};
    writeBanner(view);
    EXPECT_EQ(view.statusLines, kBannerLines);
    // Still the colour the model starts with; black here would mean that writeBanner had set one.
    EXPECT_EQ(view.statusColor, clWindowText);
    EXPECT_EQ(view.log.front(), "ClearStatus");
}

TEST(BannerTest, HasTitleVersionCopyrightAndAddress)
{
    EXPECT_EQ(kBanner[0], "Kelimar");
    EXPECT_EQ(kBanner[1], "verzia: 1.0");
    EXPECT_TRUE(kBanner[2].starts_with("\u00A9 "));
    EXPECT_NE(kBanner[3].find('@'), std::string_view::npos);
}

} // namespace
