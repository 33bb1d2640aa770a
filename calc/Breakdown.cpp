#include "Breakdown.h"

#include <utility>

namespace {

// One row at a time with its denomination known at compile time, so that each
// division becomes a multiplication.
template <std::size_t Row>
void payOutRow(Breakdown &rows, std::int32_t &rest)
{
    constexpr std::int32_t denomination = kDenominations[Row];
    const std::int32_t count = rest / denomination; // rounds toward zero, also below 0
    rest %= denomination;
    rows[Row] = {count, count * denomination};
}

} // namespace

Breakdown BreakDownAmount(std::int32_t amount)
{
    Breakdown rows{};
    std::int32_t rest = amount;
    [&]<std::size_t... Row>(std::index_sequence<Row...>) {
        (payOutRow<Row>(rows, rest), ...);
    }(std::make_index_sequence<kRowCount - 1>{});
    // What the 2 row leaves is -1, 0 or 1 pieces of 1.
    rows[kRowCount - 1] = {rest, rest};
    return rows;
}
