// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace {

// Alt without Ctrl, or the Windows key: keys for the desktop and the mnemonics, not for typing.
bool isSystemKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::MetaModifier) || ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier));
}

// QToolTip::hideText leaves the tip up for another 300 ms; closing the tip's
// window, the one of type Qt::ToolTip, takes it away at once.
void closeToolTipWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            window->close();
}

// Qt's line edit takes the line breaks of a pasted or dropped text in, drawn as
// blanks; a single-line box keeps the text up to its first line break instead.
class OneLine final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const auto isLineBreak = [](QChar character) { return character == u'\r' || character == u'\n'; };
        const auto lineBreak = std::find_if(input.cbegin(), input.cend(), isLineBreak) - input.cbegin();
        if (lineBreak < input.size()) {
            // The break came with the text just put in, which ends at the caret.
            const qsizetype insertedEnd = pos > lineBreak ? pos : input.size();
            input.remove(lineBreak, insertedEnd - lineBreak);
            pos = static_cast<int>(lineBreak);
        }
        return Acceptable;
    }
};

// What a key press types, by the keyboard rules the window follows on every
// desktop: a key held with Alt belongs to the mnemonics and types nothing
// (AltGr, which Windows reports as Ctrl+Alt, does type); Enter and Shift+Enter
// type a carriage return, Ctrl+Enter a line feed. The null character when the
// key types nothing.
QChar typedCharacter(const QKeyEvent &event)
{
    if (isSystemKey(event))
        return {};
    const bool control = event.modifiers() & Qt::ControlModifier;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return control ? u'\n' : u'\r';
    const QString text = event.text();
    if (text.size() != 1)
        return {};
    // With Ctrl and Alt together only what the layout puts on AltGr is typed.
    if ((event.modifiers() & Qt::AltModifier) && !text.front().isPrint())
        return {};
    return text.front();
}

} // namespace

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

bool TLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    // The caption is set after the label is created, so it is fitted when the
    // label is shown, and again whenever the font changes after that.
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || (type == QEvent::FontChange && isVisible()))
        adjustSize();
    return handled;
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new OneLine(this));
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        QKeyEvent sideways(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                           event->modifiers(), QString(), event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&sideways);
        return;
    }
    if (isSystemKey(*event)) {
        event->ignore();
        return;
    }
    const QChar typed = typedCharacter(*event);
    QChar key = typed;
    if (!typed.isNull())
        emit OnKeyPress(this, key);
    const QString text = key.isNull() ? QString() : QString(key);
    if (text == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The box acts on the character the handler left, or on none.
    QKeyEvent seen(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&seen);
    event->setAccepted(seen.isAccepted());
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason && hiddenSelection_) {
        setSelection(hiddenSelection_->anchor, hiddenSelection_->caret - hiddenSelection_->anchor);
        hiddenSelection_.reset();
        return;
    }
    const bool clickedInto = reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    // Coming back to the window or from a context menu is no new arrival.
    const bool returned = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (!clickedInto && !returned)
        selectAll();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::ActiveWindowFocusReason && hasSelectedText()) {
        const int caret = cursorPosition();
        hiddenSelection_ = Selection{caret == selectionStart() ? selectionEnd() : selectionStart(), caret};
        deselect();
    }
    QLineEdit::focusOutEvent(event);
}

TToolTip::TToolTip(QWidget *control) : QObject(control), control_(control)
{
    showDelay_.setSingleShot(true);
    showDelay_.setInterval(500);
    shownTime_.setSingleShot(true);
    connect(&showDelay_, &QTimer::timeout, this, &TToolTip::show);
    connect(&shownTime_, &QTimer::timeout, this, &TToolTip::end);
    control->setAttribute(Qt::WA_Hover); // to follow the pointer over the control
    control->installEventFilter(this);
}

bool TToolTip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Qt may send another Enter when the tip goes, with no Leave before it:
        // a visit ends only when the pointer leaves.
        if (watched == control_ && !visiting_) {
            visiting_ = true;
            pointer_ = static_cast<QEnterEvent *>(event)->globalPosition().toPoint();
            start();
        }
        break;
    case QEvent::HoverMove:
        if (watched == control_)
            pointer_ = control_->mapToGlobal(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        if (watched == control_) {
            visiting_ = false;
            end();
        }
        break;
    case QEvent::ToolTip: // Qt's own request to show the tip, after its own delay
        return watched == control_;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        end();
        break;
    default:
        break;
    }
    return false;
}

void TToolTip::start()
{
    // As with Qt's own tips, only an active window shows them.
    if (control_->toolTip().isEmpty() || !control_->isActiveWindow())
        return;
    showDelay_.start();
    // Until the tip ends, a key pressed in any control ends it too.
    qApp->installEventFilter(this);
}

void TToolTip::show()
{
    QToolTip::showText(pointer_, control_->toolTip(), control_);
    shown_ = true;
    shownTime_.start(control_->toolTipDuration());
}

void TToolTip::end()
{
    showDelay_.stop();
    shownTime_.stop();
    qApp->removeEventFilter(this);
    if (shown_) {
        shown_ = false;
        closeToolTipWindow();
    }
}

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    new TToolTip(this);
    connect(this, &QAbstractButton::clicked, this, [this] { emit OnClick(this); });
}

bool TButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        grabShiftedMnemonic(); // the caption is set after the button is built
        break;
    case QEvent::Shortcut:
        // Qt would take the focus and click 100 ms later.
        click();
        return true;
    default:
        break;
    }
    return QPushButton::event(event);
}

// Qt's mnemonic answers Alt+R only; Alt+Shift+R presses the button too.
void TButton::grabShiftedMnemonic()
{
    if (shiftedMnemonicId_ != 0)
        releaseShortcut(shiftedMnemonicId_);
    shiftedMnemonicId_ = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(text());
    if (!mnemonic.isEmpty())
        shiftedMnemonicId_ = grabShortcut(QKeySequence(mnemonic[0].keyboardModifiers() | Qt::ShiftModifier | mnemonic[0].key()));
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    default:
        if (!(modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) && isMnemonic(event->text())) {
            click();
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}

bool TButton::isMnemonic(const QString &typed) const
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(text());
    return typed.size() == 1 && !mnemonic.isEmpty() &&
           typed.front().toUpper().unicode() == static_cast<char16_t>(mnemonic[0].key());
}

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Text starts right inside the sunken border, as in a memo drawn in a bitmap
    // font, and lines wrap only at the box's inner width.
    document()->setDocumentMargin(1);
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::wrapLongRuns);
}

QPalette::ColorRole TMemo::textBackgroundRole() const
{
    return viewport()->backgroundRole();
}

void TMemo::setTextBackgroundRole(QPalette::ColorRole role)
{
    viewport()->setBackgroundRole(role);
}

void TMemo::clearLines()
{
    clear(); // forgets what could be undone, too
    lineCount_ = 0;
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::addLine(const QString &line)
{
    // Qt's own append fills the first line of an empty box instead of adding one,
    // which would lose a leading empty line.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (lineCount_ > 0 || !document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    ++lineCount_;
    document()->setUndoRedoEnabled(true);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    if (isSystemKey(*event)) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Qt 6.4's text control pastes whatever the clipboard hands it, and crashes
// when that is nothing: on X11 a clipboard or selection that no program owns.
// The status area takes plain text only, and only where there is some: an
// empty text (a Wayland clipboard without a seat offers one) would replace the
// selection with nothing.
bool TMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText() && !source->text().isEmpty();
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (canInsertFromMimeData(source))
        insertPlainText(source->text());
}

namespace {

// Longer than any word, and short enough to be laid out at once when broken at the box's edge.
constexpr qsizetype kLongestWordWrappedRun = 4096;

bool hasLongRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWordWrappedRun)
            return true;
    }
    return false;
}

} // namespace

// Qt 6.4 wraps a line at word boundaries by looking, for each row, for the next
// place to break, up to the end of the run: a pasted megabyte without a blank
// takes minutes to lay out. Once the box holds so long a run, every line breaks
// at the box's edge instead, in a fraction of a second, until the box is cleared.
// This runs before the changed text is laid out.
void TMemo::wrapLongRuns(int position, int /*charsRemoved*/, int charsAdded)
{
    if (wordWrapMode() == QTextOption::WrapAnywhere)
        return;
    const QTextBlock last = document()->findBlock(position + charsAdded);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        if (hasLongRun(block.text())) {
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
        if (block == last)
            break;
    }
}

QStringList TMemo::lines() const
{
    QStringList texts;
    if (lineCount_ == 0 && document()->isEmpty())
        return texts;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::setPicture(const QString &fileName)
{
    picture_ = fileName;
    image_ = QImage();
    imageDepth_ = -1;
    update();
}

int TImage::imageIndexForDepth(int bitsPerPixel)
{
    return bitsPerPixel > 8 ? 1 : 0;
}

QImage TImage::shownImage() const
{
    const int depth = screen() ? screen()->depth() : 32;
    if (depth != imageDepth_) {
        QImageReader reader(picture_);
        reader.jumpToImage(imageIndexForDepth(depth));
        image_ = reader.read();
        imageDepth_ = depth;
    }
    return image_;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, shownImage());
}

TAutoScrollArea::TAutoScrollArea(QWidget *parent) : QScrollArea(parent) {}

bool TAutoScrollArea::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest)
        setSteps();
    return handled;
}

void TAutoScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    setSteps();
}

void TAutoScrollArea::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void TAutoScrollArea::setSteps()
{
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
    horizontalScrollBar()->setPageStep(viewport()->width() * 9 / 10);
    verticalScrollBar()->setPageStep(viewport()->height() * 9 / 10);
}
