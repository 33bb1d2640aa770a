// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader makes of the window, where Qt's own accessibility falls
// short: the window is a frame with a title, the status area is its status bar
// and is read whole, a text box reads its text whole and is named when the
// focus reaches it, empty or not, and the outcome of a calculation is spoken.
// Nothing here changes what the window draws.
#pragma once

#include <QLabel>

// Installs the window's accessible interfaces and the order of its focus
// reports, once the application object exists (then they take precedence over
// Qt's own). Without a screen reader they cost nothing.
void installAccessibility();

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
