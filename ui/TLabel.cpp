// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TLabel.h"

#include <QEvent>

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
