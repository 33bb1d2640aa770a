// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

#include <optional>

// A single-line edit box. It holds one line: of a pasted or dropped text it
// keeps the part before the first line break.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

signals:
    // Each typed character, the carriage return of Enter included. A handler may
    // replace the character; the null character swallows it.
    void OnKeyPress(QObject *Sender, QChar &Key);

protected:
    // The handler sees the typed character, not the key; Up and Down move the caret like Left and Right.
    void keyPressEvent(QKeyEvent *event) override;
    // Selects the whole text whenever the focus arrives other than by a left click into the box.
    void focusInEvent(QFocusEvent *event) override;
    // While another window is active the selection is kept but not drawn.
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Selection {
        int anchor;
        int caret;
    };
    std::optional<Selection> hiddenSelection_;
};
