// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TAnnouncer.h"

TAnnouncer::TAnnouncer(QWidget *window) : QLabel(window)
{
    setTextFormat(Qt::PlainText);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncer::announce(const QString &text)
{
    // A screen reader speaks a notification when it is shown: it is hidden
    // first, so that the same text, shown again, is spoken again.
    hide();
    setText(text);
    if (!text.isEmpty())
        show();
}
