// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard rules the window's text boxes share.
#pragma once

#include <QChar>

class QKeyEvent;

// Alt without Ctrl, or the Windows key: keys for the desktop and the mnemonics, not for typing.
bool isSystemKey(const QKeyEvent &event);

// What a key press types, by the keyboard rules the window follows on every
// desktop: a key held with Alt belongs to the mnemonics and types nothing
// (AltGr, which Windows reports as Ctrl+Alt, does type); Enter and Shift+Enter
// type a carriage return, Ctrl+Enter a line feed. The null character when the
// key types nothing.
QChar typedCharacter(const QKeyEvent &event);
