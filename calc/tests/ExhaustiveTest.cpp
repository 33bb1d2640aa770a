// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Every 32-bit amount, split over the machine's cores.
#include "Properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(ExhaustiveTest, PropertiesHoldForEveryAmount)
{
    // hardware_concurrency() may return 0 when the count is unknown; at least one worker must run.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    constexpr std::uint64_t total = std::uint64_t{1} << 32;
    std::atomic<std::uint64_t> failures{0};
    std::mutex firstMutex;
    std::string first;

    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // t is copied because the loop goes on changing it while the worker runs.
        workers.emplace_back([&, t] {
            // Neighbouring slices share a bound, so no amount is skipped or repeated: three
            // threads split at 1431655765 and 2863311530.
            const std::uint64_t begin = total * t / threads;
            const std::uint64_t end = total * (t + 1) / threads;
            for (std::uint64_t bits = begin; bits < end; ++bits) {
                const auto amount = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
                std::string problem = amountProblem(amount);
                if (!problem.empty()) {
                    // Only one worker sees the old count 0, so the text kept is not necessarily
                    // that of the lowest failing amount.
                    if (failures.fetch_add(1) == 0) {
                        const std::lock_guard lock(firstMutex);
                        first = std::move(problem);
                    }
                }
            }
        });
    }
    // Once all are joined, the text can be read without the lock.
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(failures.load(), 0u) << "first: " << first;
}

} // namespace
