// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

// A control's tooltip by the window's rules: it shows half a second after the
// pointer comes over the control, once each time it comes, for the control's
// tooltip duration, and hides at once when a key or a mouse button is pressed or
// the pointer leaves. Qt's own waits for the pointer to rest, shows again while
// it stays, lets keys pass and hides only a moment after it is told to.
class TToolTip final : public QObject {
    Q_OBJECT
public:
    explicit TToolTip(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void show();
    void end();

    QWidget *control_;
    QTimer showDelay_;
    QTimer shownTime_;
    QPoint pointer_; // on the screen
    bool visiting_ = false;
    bool shown_ = false;
};
