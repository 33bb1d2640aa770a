// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TEdit.h"

#include "Typing.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace {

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

} // namespace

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
