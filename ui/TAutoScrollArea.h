// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QScrollArea>

// The window's automatic scroll bars: an arrow moves by 8 pixels, a page by nine
// tenths of what is visible.
class TAutoScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit TAutoScrollArea(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Keys belong to the focused control: only the scroll bars and the wheel scroll the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setSteps();
};
