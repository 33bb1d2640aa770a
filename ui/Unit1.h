// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window. Its controls and their tab order come from the layout
// (resources/Unit1.ui); the constructor binds its handlers to them. The window
// is also the model through which the calculate command reads the amount box
// and writes the result boxes and the status area:
//   Enter in Edit1 -> Edit1KeyPress -> Button1Click -> CalculateChange(*this),
// which tells the window its outcome to announce to a screen reader.
#pragma once

#include "Breakdown.h"
#include "ChangeCalculation.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TForm1;
}
class TAnnouncer;
class TEdit;

class TForm1 : public QWidget, public TChangeView {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    std::u32string GetAmountText() override;
    void SetCountText(int row, std::string_view text) override;
    void SetSubtotalText(int row, std::string_view text) override;
    void ClearStatus() override;
    void AddStatusLine(std::string_view line) override;
    void SetStatusColor(TColor color) override;
    void SetWindowTextColor(TColor color) override;
    void FocusAmountBox() override;
    // Speaks the outcome to a screen reader (TAnnouncer.h).
    void TellOutcome(const ChangeOutcome &outcome) override;

protected:
    bool event(QEvent *event) override;

private:
    // The design's handlers, bound to their events in the constructor.
    void Button1Click(QObject *Sender);
    void FormCreate(QObject *Sender);
    void Edit1KeyPress(QObject *Sender, QChar &Key);

    // F1 opens the program's notice (AboutBox.h) over the window; the focus comes back where it was.
    void showAboutBox();

    // An error that escapes a handler is shown in a message box, and the window goes on.
    void runHandler(const std::function<void()> &handler);
    void fitOuterSize();

    void updatePalette();

    const std::unique_ptr<Ui::TForm1> ui_;
    TAnnouncer *announcer_; // what a screen reader hears of each calculation
    QColor windowTextColor_; // none until the calculate command sets one
    std::array<TEdit *, kRowCount> countBoxes_;
    std::array<TEdit *, kRowCount> subtotalBoxes_;
    QSize designedOuterSize_;
    bool outerSizeFitted_ = false;
};

extern TForm1 *Form1;

// The layout is drawn for a window font whose text height is kDesignedTextHeight
// (WindowFont.h). For any other height, every control's edges are scaled by
// textHeight / kDesignedTextHeight, edit boxes take the height their font gives
// them and labels fit their captions again.
void scaleToTextHeight(QWidget *clientArea, int textHeight);
