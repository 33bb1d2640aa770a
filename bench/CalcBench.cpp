// Per-call cost of the amount text conversions and the breakdown, and how long
// the breakdown of every 32-bit amount takes.
#include "AmountText.h"
#include "Breakdown.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::string_view_literals;

void BM_ParseAmountText(benchmark::State &state, std::u32string_view text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(ParseAmountText(text));
    }
}
BENCHMARK_CAPTURE(BM_ParseAmountText, decimal_12345, U"12345"sv);
BENCHMARK_CAPTURE(BM_ParseAmountText, decimal_999999999, U"999999999"sv);
BENCHMARK_CAPTURE(BM_ParseAmountText, negative_99999999, U"-99999999"sv);
BENCHMARK_CAPTURE(BM_ParseAmountText, hex_FFFFFFFF, U"$FFFFFFFF"sv);
BENCHMARK_CAPTURE(BM_ParseAmountText, rejected_12a, U"12a"sv);

void BM_FormatDecimal(benchmark::State &state, std::int32_t value)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatDecimal(value));
    }
}
BENCHMARK_CAPTURE(BM_FormatDecimal, 0, 0);
BENCHMARK_CAPTURE(BM_FormatDecimal, 12345, 12345);
BENCHMARK_CAPTURE(BM_FormatDecimal, 999999999, 999999999);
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
BENCHMARK_CAPTURE(BM_BreakDownAmount, minus_99999999, -99999999);

// Counts the amounts in [begin, end) whose subtotals do not add up to them, so
// that every breakdown is used and the sweep checks what it computes.
std::uint64_t sweepShare(std::uint64_t begin, std::uint64_t end)
{
    std::uint64_t mismatches = 0;
    for (std::uint64_t bits = begin; bits < end; ++bits) {
        const auto amount = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        std::int64_t sum = 0;
        for (const RowAmount &row : BreakDownAmount(amount))
            sum += row.subtotal;
        mismatches += sum != amount;
    }
    return mismatches;
}

// One iteration is the whole range of 2^32 amounts, split into contiguous
// shares over the argument's number of threads; its wall time is the sweep's.
void BM_SweepEveryAmount(benchmark::State &state)
{
    const auto threads = static_cast<std::uint64_t>(state.range(0));
    constexpr std::uint64_t total = std::uint64_t{1} << 32;
    for (auto _ : state) {
        std::vector<std::uint64_t> mismatches(threads);
        std::vector<std::thread> workers;
        for (std::uint64_t t = 0; t < threads; ++t)
            workers.emplace_back(
                [&, t] { mismatches[t] = sweepShare(total * t / threads, total * (t + 1) / threads); });
        for (std::thread &worker : workers)
            worker.join();
        if (std::accumulate(mismatches.begin(), mismatches.end(), std::uint64_t{0}) != 0)
            state.SkipWithError("subtotals do not add up to the amount");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(total) * state.iterations());
}
// One sweep is billions of calls, steady enough without repetitions. Wall time
// is the sweep's duration; CPU time is that of both threads together, which
// tells how much of the wall time went to other processes on the machine.
BENCHMARK(BM_SweepEveryAmount)
    ->ArgName("threads")
    ->Arg(2)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
