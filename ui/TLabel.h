// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A caption that sizes itself to its text, like a label with automatic size.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};
