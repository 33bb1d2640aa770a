// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TButton.h"

#include "TToolTip.h"

#include <QKeyEvent>
#include <QKeySequence>

// Passes clicks by mouse, key or mnemonic on as OnClick, with the button as Sender. Key presses
// and mnemonics call click(), which does nothing on a disabled button, and each show grabs the
// shifted mnemonic anew from the caption.
TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    // The button is the tooltip's parent and deletes it.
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
    // The old grab is given up before a new one is made, so that repeated shows do not pile them
    // up; 0 means none is held.
    if (shiftedMnemonicId_ != 0)
        releaseShortcut(shiftedMnemonicId_);
    shiftedMnemonicId_ = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(text());
    if (!mnemonic.isEmpty())
        shiftedMnemonicId_ = grabShortcut(QKeySequence(mnemonic[0].keyboardModifiers() | Qt::ShiftModifier | mnemonic[0].key()));
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Enter on the keypad carries KeypadModifier, which would otherwise make it count as modified.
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
    // For "&Run" the mnemonic is Alt+R and key() gives R, so a typed r, made upper case, matches.
    return typed.size() == 1 && !mnemonic.isEmpty() &&
           typed.front().toUpper().unicode() == static_cast<char16_t>(mnemonic[0].key());
}
