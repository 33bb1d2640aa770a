// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculate command: from the text of the amount box to everything the
// window shows for it, through a small model of the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The calculation's colours, independent of the window toolkit: red in the
// lowest byte, then green and blue; a system colour has 0x80 in the highest
// byte and the system's colour index in the lowest.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clWindowText = 0x80000008; // the system's window-text colour

inline constexpr std::string_view kAmountRequest = "   Zadaj celo\u010D\u00EDseln\u00FA hodnotu.";

// What one run of the calculate command came to.
struct ChangeOutcome {
    enum Kind {
        NoAmount,       // the amount text was empty: the window is reset, nothing more
        NotWholeNumber, // the status area shows the red request
        BrokenDown,     // the result boxes show the breakdown of amount
    };
    Kind kind;
    std::int32_t amount = 0;
};

// What the calculate command reads and writes. Outgoing texts are UTF-8.
class TChangeView {
public:
    virtual ~TChangeView() = default;

    virtual std::u32string GetAmountText() = 0;
    virtual void SetCountText(int row, std::string_view text) = 0;    // row 0 is 5000
    virtual void SetSubtotalText(int row, std::string_view text) = 0; // row 10 is 1
    virtual void ClearStatus() = 0;
    virtual void AddStatusLine(std::string_view line) = 0; // an empty text is a line too
    virtual void SetStatusColor(TColor color) = 0;
    virtual void SetWindowTextColor(TColor color) = 0;
    virtual void FocusAmountBox() = 0;
    // Told once at the end of each run; the window shows nothing for it.
    virtual void TellOutcome(const ChangeOutcome & /*outcome*/) {}

protected:
    TChangeView() = default;
    TChangeView(const TChangeView &) = default;
    TChangeView &operator=(const TChangeView &) = default;
};

// Replaces whatever the status area holds by the banner, in the colour it has.
void writeBanner(TChangeView &view);

// Resets the window to the banner in black with empty result boxes, then fills
// the boxes from the amount text or shows the red request for a whole number.
// An empty amount text leaves the reset window and the focus as they are.
void CalculateChange(TChangeView &view);

// What a screen reader says once the calculate command has run, a text that is
// spoken and never shown: nothing for an empty amount text, the request as the
// status area shows it for a text that is not a whole number, and otherwise that
// the boxes are filled, with the amount in decimal.
std::string spokenOutcome(const ChangeOutcome &outcome);
