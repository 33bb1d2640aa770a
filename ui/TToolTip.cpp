// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TToolTip.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QToolTip>
#include <QWidget>

namespace {

// QToolTip::hideText leaves the tip up for another 300 ms; closing the tip's
// window, the one of type Qt::ToolTip, takes it away at once.
void closeToolTipWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            window->close();
}

} // namespace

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
