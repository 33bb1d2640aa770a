// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChangeCalculation.h"

#include "AmountText.h"
#include "Banner.h"
#include "Breakdown.h"

namespace {

// Runs one calculation against a TChangeView. The window is first put back to banner and empty
// boxes, then the amount text is read and parsed, and the result goes either to the result boxes
// or to the status area. Nothing is kept here between runs: what is shown lives in the view, and
// an exception from the view leaves what was already written.
constexpr std::string_view kSpokenAmount = "Suma ";
constexpr std::string_view kSpokenBoxesFilled = " je rozmenen\u00E1, polia s\u00FA vyplnen\u00E9.";

void addBannerLines(TChangeView &view)
{
    for (const std::string_view line : kBanner)
        view.AddStatusLine(line);
}

void emptyResultBoxes(TChangeView &view)
{
    for (int row = 0; row < kRowCount; ++row) {
        view.SetCountText(row, {});
        view.SetSubtotalText(row, {});
    }
}

void showAmountRequest(TChangeView &view)
{
    // Takes away the banner that the reset has just added, so the request stands alone below one
    // blank line.
    view.ClearStatus();
    view.AddStatusLine({});
    view.SetStatusColor(clRed);
    view.AddStatusLine(kAmountRequest);
}

void showBreakdown(TChangeView &view, std::int32_t amount)
{
    const Breakdown rows = BreakDownAmount(amount);
    for (int row = 0; row < kRowCount; ++row) {
        view.SetCountText(row, FormatDecimal(rows[row].count));
        view.SetSubtotalText(row, FormatDecimal(rows[row].subtotal));
    }
}

} // namespace

void writeBanner(TChangeView &view)
{
    view.ClearStatus();
    addBannerLines(view);
}

void CalculateChange(TChangeView &view)
{
    view.SetWindowTextColor(clBlack);
    view.ClearStatus();
    view.SetStatusColor(clBlack);
    addBannerLines(view);
    emptyResultBoxes(view);

    const std::u32string amountText = view.GetAmountText();
    // Only a text without any characters ends here. Blanks alone go on to the parser, which
    // rejects them, so they bring up the request.
    if (amountText.empty()) {
        view.TellOutcome({ChangeOutcome::NoAmount});
        return;
    }

    const AmountParseResult amount = ParseAmountText(amountText);
    if (amount.accepted())
        showBreakdown(view, amount.value);
    else
        showAmountRequest(view);
    // Reached for accepted and rejected texts alike, so the user can type the next amount at once.
    view.FocusAmountBox();
    view.TellOutcome(amount.accepted() ? ChangeOutcome{ChangeOutcome::BrokenDown, amount.value}
                                       : ChangeOutcome{ChangeOutcome::NotWholeNumber});
}

std::string spokenOutcome(const ChangeOutcome &outcome)
{
    switch (outcome.kind) {
    case ChangeOutcome::NoAmount:
        return {};
    case ChangeOutcome::NotWholeNumber:
        return std::string(kAmountRequest);
    case ChangeOutcome::BrokenDown:
        break;
    }
    return std::string(kSpokenAmount) + FormatDecimal(outcome.amount) + std::string(kSpokenBoxesFilled);
}
