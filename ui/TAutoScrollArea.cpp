// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TAutoScrollArea.h"

#include <QKeyEvent>
#include <QScrollBar>

// Keeps the scroll bars' steps fitting the viewport by setting them again after each layout
// request and resize.
TAutoScrollArea::TAutoScrollArea(QWidget *parent) : QScrollArea(parent) {}

bool TAutoScrollArea::event(QEvent *event)
{
    // The base class goes first, as it may change the viewport's size.
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest)
        setSteps();
    return handled;
}

void TAutoScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    setSteps();
}

void TAutoScrollArea::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void TAutoScrollArea::setSteps()
{
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(8);
    // A viewport 300 pixels wide gives 300 * 9 / 10 = 270.
    horizontalScrollBar()->setPageStep(viewport()->width() * 9 / 10);
    verticalScrollBar()->setPageStep(viewport()->height() * 9 / 10);
}
