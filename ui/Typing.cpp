// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Typing.h"

#include <QKeyEvent>

bool isSystemKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::MetaModifier) || ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier));
}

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
