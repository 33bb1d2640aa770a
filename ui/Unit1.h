// The main window. Its controls, their tab order and the bindings of its
// handlers come from the layout (resources/Unit1.ui). The window is also the
// model through which the calculate command reads the amount box and writes
// the result boxes and the status area:
//   Enter in Edit1 -> Edit1KeyPress -> Button1Click -> CalculateChange(*this).
#pragma once

#include "Breakdown.h"
#include "ChangeCalculation.h"
#include "ui_Unit1.h"

#include <QWidget>

#include <array>
#include <functional>

class TForm1 : public QWidget, public Ui::TForm1, public TChangeView {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The designed place on the screen. The designed outer size, frame and title
    // bar included, is the window's size in the layout.
    static constexpr QPoint kDesignedPosition{312, 109};

public slots:
    void Button1Click(QObject *Sender);
    void FormCreate(QObject *Sender);
    void Edit1KeyPress(QObject *Sender, QChar &Key);

signals:
    void OnCreate(QObject *Sender);

public:
    std::u32string GetAmountText() override;
    void SetCountText(int row, std::string_view text) override;
    void SetSubtotalText(int row, std::string_view text) override;
    void ClearStatus() override;
    void AddStatusLine(std::string_view line) override;
    void SetStatusColor(TColor color) override;
    void SetWindowTextColor(TColor color) override;
    void FocusAmountBox() override;

protected:
    bool event(QEvent *event) override;

private:
    // An error that escapes a handler is shown in a message box, and the window goes on.
    void RunHandler(const std::function<void()> &handler);
    void FitOuterSize();

    void UpdatePalette();

    QColor windowTextColor_; // none until the calculate command sets one
    std::array<TEdit *, kRowCount> countBoxes_;
    std::array<TEdit *, kRowCount> subtotalBoxes_;
    QSize designedOuterSize_;
    bool outerSizeFitted_ = false;
};

extern TForm1 *Form1;

// The layout is drawn for a window font whose text height is 13 pixels. For any
// other height, every control's edges are scaled by textHeight / 13, edit boxes
// take the height their font gives them and labels fit their captions again.
void ScaleToTextHeight(QWidget *clientArea, int textHeight);

QColor ToQColor(TColor color);

// Shows an error that escaped a handler, captioned with the program's title.
void ShowHandlerError(QWidget *parent, const QString &message);
