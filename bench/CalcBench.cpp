// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Per-call cost of the amount text conversions, the breakdown, and the whole
// calculate command over a window model that keeps its texts as a window would.
#include "AmountText.h"
#include "Breakdown.h"
#include "ChangeCalculation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

void BM_ParseAmountText(benchmark::State &state, std::u32string_view text)
{
    for (auto _ : state) {
        // Passing the argument through DoNotOptimize makes the compiler treat it as unknown on
        // each pass, so it cannot work out the result for a constant once and reuse it.
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(ParseAmountText(text));
    }
}
BENCHMARK_CAPTURE(BM_ParseAmountText, decimal_12345, U"12345"sv);
BENCHMARK_CAPTURE(BM_ParseAmountText, decimal_999999999, U"999999999"sv);
BENCHMARK_CAPTURE(BM_ParseAmountText, negative_99999999, U"-99999999"sv);
// Nine characters, the most the amount box takes; all 32 bits are set, so it parses to -1.
BENCHMARK_CAPTURE(BM_ParseAmountText, hex_FFFFFFFF, U"$FFFFFFFF"sv);
// Fails at the third character, giving code 3.
BENCHMARK_CAPTURE(BM_ParseAmountText, rejected_12a, U"12a"sv);

// The 32-bit parameter type selects the std::int32_t overload of FormatDecimal rather than the
// 64-bit one.
void BM_FormatDecimal(benchmark::State &state, std::int32_t value)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatDecimal(value));
    }
}
BENCHMARK_CAPTURE(BM_FormatDecimal, 0, 0);
BENCHMARK_CAPTURE(BM_FormatDecimal, 12345, 12345);
// The longest 32-bit text, 11 characters with its sign.
BENCHMARK_CAPTURE(BM_FormatDecimal, minus_2147483648, INT32_MIN);

void BM_BreakDownAmount(benchmark::State &state, std::int32_t amount)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(BreakDownAmount(amount));
    }
}
BENCHMARK_CAPTURE(BM_BreakDownAmount, 12345, 12345);
BENCHMARK_CAPTURE(BM_BreakDownAmount, 2147483647, INT32_MAX);
// Counts carry the sign: the first row gets -19999 pieces of 5000 and leaves -4999 for the rest.
BENCHMARK_CAPTURE(BM_BreakDownAmount, minus_99999999, -99999999);

// Keeps the texts the command writes, as the window's boxes and status area do.
class ModelView final : public TChangeView {
public:
    explicit ModelView(std::u32string_view text) : amountText(text) {}

    std::u32string GetAmountText() override { return amountText; }
    // The row indexes the array unchecked, so it must lie between 0 and kRowCount - 1.
    void SetCountText(int row, std::string_view text) override { counts[row] = text; }
    void SetSubtotalText(int row, std::string_view text) override { subtotals[row] = text; }
    void ClearStatus() override { status.clear(); }
    // Copies the line, since a view may not outlive the call.
    void AddStatusLine(std::string_view line) override { status.emplace_back(line); }
    void SetStatusColor(TColor) override {}
    void SetWindowTextColor(TColor) override {}
    void FocusAmountBox() override {}

private:
    std::u32string amountText;
    std::array<std::string, kRowCount> counts;
    std::array<std::string, kRowCount> subtotals;
    std::vector<std::string> status;
};

void BM_CalculateChange(benchmark::State &state, std::u32string_view amountText)
{
    // Built outside the loop, so its construction is not timed and later passes overwrite strings
    // that already hold text.
    ModelView view(amountText);
    for (auto _ : state) {
        CalculateChange(view);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK_CAPTURE(BM_CalculateChange, decimal_12345, U"12345"sv);
// Parses to -2147483648, the lowest amount.
BENCHMARK_CAPTURE(BM_CalculateChange, hex_80000000, U"$80000000"sv);
BENCHMARK_CAPTURE(BM_CalculateChange, rejected_12a, U"12a"sv);

} // namespace

BENCHMARK_MAIN();
