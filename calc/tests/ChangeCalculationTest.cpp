#include "ChangeCalculation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string hex(TColor color)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(color));
    return text;
}

// A window model that keeps the state of the window and a log of every operation.
class RecordingView : public TChangeView {
public:
    std::u32string amountText;
    std::array<std::string, 11> counts;
    std::array<std::string, 11> subtotals;
    std::vector<std::string> statusLines;
    TColor statusColor = clWindowText;
    TColor windowTextColor = clWindowText;
    int focusRequests = 0;
    std::vector<std::string> log;
    int failAtOperation = -1; // the 0-based operation that throws, as the toolkit might

    std::u32string GetAmountText() override
    {
        record("GetAmountText");
        return amountText;
    }
    void SetCountText(int row, std::string_view text) override
    {
        record("SetCountText(" + std::to_string(row) + "," + std::string(text) + ")");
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

    bool sameState(const RecordingView &other) const
    {
        return amountText == other.amountText && counts == other.counts && subtotals == other.subtotals &&
               statusLines == other.statusLines && statusColor == other.statusColor &&
               windowTextColor == other.windowTextColor;
    }

private:
    void record(std::string operation)
    {
        if (static_cast<int>(log.size()) == failAtOperation)
            throw std::runtime_error("toolkit failure at " + operation);
        log.push_back(std::move(operation));
    }
};

const std::vector<std::string> kBannerLines(kBanner.begin(), kBanner.end());

std::vector<std::string> resetOperations()
{
    std::vector<std::string> ops{"SetWindowTextColor(00000000)", "ClearStatus", "SetStatusColor(00000000)"};
    for (const std::string &line : kBannerLines)
        ops.push_back("AddStatusLine(" + line + ")");
    for (int row = 0; row < 11; ++row) {
        ops.push_back("SetCountText(" + std::to_string(row) + ",)");
        ops.push_back("SetSubtotalText(" + std::to_string(row) + ",)");
    }
    ops.push_back("GetAmountText");
    return ops;
}

TEST(CalculateChangeTest, EmptyAmountOnlyResetsTheWindow)
{
    RecordingView view;
    view.counts[3] = "typed by the user";
    view.statusLines = {"", "typed"};
    view.statusColor = clRed;
    CalculateChange(view);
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
    expected.insert(expected.end(), {"ClearStatus", "AddStatusLine()", "SetStatusColor(000000FF)",
                                     "AddStatusLine(   Zadaj celočíselnú hodnotu.)", "FocusAmountBox"});
    EXPECT_EQ(view.log, expected);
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
    const char *counts[] = {"2", "2", "0", "1", "1", "0", "2", "0", "1", "0", "0"};
    const char *subtotals[] = {"10000", "2000", "0", "200", "100", "0", "40", "0", "5", "0", "0"};
    for (int row = 0; row < 11; ++row) {
        expected.push_back("SetCountText(" + std::to_string(row) + "," + counts[row] + ")");
        expected.push_back("SetSubtotalText(" + std::to_string(row) + "," + subtotals[row] + ")");
    }
    expected.push_back("FocusAmountBox");
    EXPECT_EQ(view.log, expected);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clBlack);
}

TEST(CalculateChangeTest, NegativeAndHexadecimalAmountsAreNoError)
{
    RecordingView view;
    view.amountText = U"-7";
    CalculateChange(view);
    EXPECT_EQ(view.counts, (std::array<std::string, 11>{"0", "0", "0", "0", "0", "0", "0", "0", "-1", "-1", "0"}));
    EXPECT_EQ(view.subtotals[8], "-5");
    EXPECT_EQ(view.subtotals[9], "-2");
    EXPECT_EQ(view.statusLines, kBannerLines);

    view.amountText = U"$FFFFFFFF";
    CalculateChange(view);
    EXPECT_EQ(view.counts, (std::array<std::string, 11>{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1"}));
    EXPECT_EQ(view.subtotals[10], "-1");
}

class RepeatedRunTest : public testing::TestWithParam<const char32_t *> {};

TEST_P(RepeatedRunTest, SecondRunLeavesTheSameState)
{
    RecordingView view;
    view.amountText = GetParam();
    CalculateChange(view);
    const RecordingView first = view;
    CalculateChange(view);
    EXPECT_TRUE(view.sameState(first));
}

INSTANTIATE_TEST_SUITE_P(Amounts, RepeatedRunTest, testing::Values(U"", U"abc", U"12345", U"$80000000"));

TEST(CalculateChangeTest, AcceptedRunAfterARejectedOneShowsTheBannerInBlack)
{
    RecordingView view;
    view.amountText = U"1.5";
    CalculateChange(view);
    ASSERT_EQ(view.statusColor, clRed);
    view.amountText = U"100";
    CalculateChange(view);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clBlack);
    EXPECT_EQ(view.counts[4], "1");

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
    const int thirdCountOfTheResult = static_cast<int>(resetOperations().size()) + 4;
    view.failAtOperation = thirdCountOfTheResult;
    EXPECT_THROW(CalculateChange(view), std::runtime_error);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.counts[0], "2");
    EXPECT_EQ(view.subtotals[1], "2000");
    EXPECT_EQ(view.counts[2], "");
    EXPECT_EQ(view.subtotals[10], "");
    EXPECT_EQ(view.focusRequests, 0);
}

TEST(WriteBannerTest, ReplacesTheStatusAreaWithoutTouchingItsColour)
{
    RecordingView view;
    view.statusLines = {"Memo1"};
    WriteBanner(view);
    EXPECT_EQ(view.statusLines, kBannerLines);
    EXPECT_EQ(view.statusColor, clWindowText);
    EXPECT_EQ(view.log.front(), "ClearStatus");
}

TEST(BannerTest, HasTitleVersionCopyrightAndAddress)
{
    EXPECT_EQ(kBanner[0], "Kelimar");
    EXPECT_EQ(kBanner[1], "verzia: 1.0");
    EXPECT_TRUE(kBanner[2].starts_with("\u00A9 "));
    EXPECT_NE(kBanner[3].find('@'), std::string_view::npos);
    EXPECT_EQ(kAmountRequest.size(), std::string_view("   Zadaj celočíselnú hodnotu.").size());
}

} // namespace
