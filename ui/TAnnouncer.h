// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// Speaks a text to a screen reader as a notification, leaving the focus where
// it is. It is a label of no size in the window: nothing is drawn, but a screen
// reader hears the text when the label is shown. Qt 6.4's bridge to Windows' UI
// Automation passes no show event on, so there no screen reader hears it (Qt 6.8
// has an announcement event for that).
class TAnnouncer final : public QLabel {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget *window);

    // Speaks the text; an empty text speaks nothing and withdraws what was said before.
    void announce(const QString &text);
};
