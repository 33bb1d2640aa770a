// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

// A push button that is never a default button.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);

signals:
    void OnClick(QObject *Sender);

protected:
    // Alt and the mnemonic letter, in either case, press the button at once, and
    // the focus stays where it is.
    bool event(QEvent *event) override;
    // Enter and the mnemonic letter press the focused button; the arrows move the focus on.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isMnemonic(const QString &typed) const;
    void grabShiftedMnemonic();

    int shiftedMnemonicId_ = 0;
};
