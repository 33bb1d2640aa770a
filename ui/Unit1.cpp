// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "AboutBox.h"
#include "Accessibility.h"
#include "Banner.h"
#include "TAnnouncer.h"
#include "TEdit.h"
#include "TLabel.h"
#include "WindowFont.h"
#include "ui_Unit1.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>
#include <QStyle>
#include <QWindow>

#include <cmath>

TForm1 *Form1 = nullptr;

namespace {

// The designed place on the screen. The designed outer size, frame and title
// bar included, is the window's size in the layout.
constexpr QPoint kDesignedPosition{312, 109};

// The calculation's colours are plain ones: red in the lowest byte, then green and blue.
QColor toQColor(TColor color)
{
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

// Shows an error that escaped a handler, captioned with the program's title.
void showHandlerError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kTitle), message, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void scaleToTextHeight(QWidget *clientArea, int textHeight)
{
    if (textHeight == kDesignedTextHeight)
        return;
    const auto scaled = [textHeight](int edge) {
        return static_cast<int>(std::lround(static_cast<double>(edge) * textHeight / kDesignedTextHeight));
    };
    for (QWidget *control : clientArea->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect edges = control->geometry();
        QRect moved(QPoint(scaled(edges.left()), scaled(edges.top())),
                    QPoint(scaled(edges.right() + 1) - 1, scaled(edges.bottom() + 1) - 1));
        if (qobject_cast<TEdit *>(control))
            moved.setHeight(QFontMetrics(control->font()).height() + 8);
        control->setGeometry(moved);
        if (auto *label = qobject_cast<TLabel *>(control))
            label->adjustSize();
    }
    clientArea->resize(scaled(clientArea->width()), scaled(clientArea->height()));
}

TForm1::TForm1(QWidget *parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>())
{
    Form1 = this;
    readAsWindow(*this);
    ui_->setupUi(this);
    announcer_ = new TAnnouncer(this);
    setWindowTitle(QString::fromUtf8(kTitle));
    designedOuterSize_ = size();
    countBoxes_ = {ui_->Edit2,  ui_->Edit4,  ui_->Edit6,  ui_->Edit8,  ui_->Edit10, ui_->Edit12,
                   ui_->Edit14, ui_->Edit16, ui_->Edit18, ui_->Edit20, ui_->Edit22};
    subtotalBoxes_ = {ui_->Edit3,  ui_->Edit5,  ui_->Edit7,  ui_->Edit9,  ui_->Edit11, ui_->Edit13,
                      ui_->Edit15, ui_->Edit17, ui_->Edit19, ui_->Edit21, ui_->Edit23};
    connect(ui_->Edit1, &TEdit::OnKeyPress, this, &TForm1::Edit1KeyPress);
    connect(ui_->Button1, &TButton::OnClick, this, &TForm1::Button1Click);
    // The key for help: F1 on Windows and on Linux desktops.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &TForm1::showAboutBox);

    updatePalette();
    scaleToTextHeight(ui_->ClientArea, QFontMetrics(font()).height());
    move(kDesignedPosition);
    // Built and laid out, not shown yet.
    FormCreate(this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Button1Click(QObject *)
{
    runHandler([this] {
        CalculateChange(*this);
    });
}

void TForm1::TellOutcome(const ChangeOutcome &outcome)
{
    announcer_->announce(QString::fromUtf8(spokenOutcome(outcome)));
}

void TForm1::FormCreate(QObject *)
{
    runHandler([this] { writeBanner(*this); });
}

void TForm1::Edit1KeyPress(QObject *Sender, QChar &Key)
{
    if (Key == QChar(13))
        Button1Click(Sender);
}

void TForm1::showAboutBox()
{
    // Modal to the window and not waited for: the window's events go on, and
    // closing the window closes the box with it.
    auto *box = new TAboutBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

std::u32string TForm1::GetAmountText()
{
    return ui_->Edit1->text().toStdU32String();
}

void TForm1::SetCountText(int row, std::string_view text)
{
    countBoxes_.at(static_cast<std::size_t>(row))->setText(QString::fromUtf8(text));
}

void TForm1::SetSubtotalText(int row, std::string_view text)
{
    subtotalBoxes_.at(static_cast<std::size_t>(row))->setText(QString::fromUtf8(text));
}

void TForm1::ClearStatus()
{
    ui_->Memo1->clearLines();
}

void TForm1::AddStatusLine(std::string_view line)
{
    ui_->Memo1->addLine(QString::fromUtf8(line));
}

void TForm1::SetStatusColor(TColor color)
{
    // A palette of its own: from now on the status area keeps this colour
    // whatever happens to the window's.
    QPalette own;
    own.setColor(QPalette::Text, toQColor(color));
    ui_->Memo1->setPalette(own);
}

void TForm1::SetWindowTextColor(TColor color)
{
    windowTextColor_ = toQColor(color);
    updatePalette();
}

void TForm1::updatePalette()
{
    // On a light desktop the window takes the desktop's colours; on a dark one,
    // the light colours it was designed for, so that black text stays readable.
    const bool darkDesktop = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    QPalette own = darkDesktop ? style()->standardPalette() : QPalette();
    // The window's text colour reaches every control that has none of its own.
    // Push buttons draw their captions in the button-text colour and are left alone.
    if (windowTextColor_.isValid()) {
        own.setColor(QPalette::WindowText, windowTextColor_);
        own.setColor(QPalette::Text, windowTextColor_);
    }
    setPalette(own);
}

void TForm1::FocusAmountBox()
{
    ui_->Edit1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        updatePalette();
    const bool handled = QWidget::event(event);
    if (!outerSizeFitted_ && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        fitOuterSize();
    return handled;
}

void TForm1::fitOuterSize()
{
    // Qt sizes the client area; the designed size includes the frame, which is
    // known only once the window manager has framed the window.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        return;
    outerSizeFitted_ = true;
    resize(designedOuterSize_.shrunkBy(frame));
}

void TForm1::runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showHandlerError(this, QString::fromUtf8(error.what()));
    } catch (...) {
        showHandlerError(this, tr("Neznáma chyba."));
    }
}
