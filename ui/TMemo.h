// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

// A multi-line status box holding a list of lines, all in one colour.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
    // The palette role of the colour the text is written on.
    Q_PROPERTY(QPalette::ColorRole textBackgroundRole READ textBackgroundRole WRITE setTextBackgroundRole)
public:
    explicit TMemo(QWidget *parent = nullptr);

    QPalette::ColorRole textBackgroundRole() const;
    void setTextBackgroundRole(QPalette::ColorRole role);

    // The program's own lines are no undo steps: only what the user typed can be undone.
    void clearLines();
    // Appends a line; an empty text is a line of its own too, even in an empty box.
    void addLine(const QString &line);
    QStringList lines() const;

protected:
    // A key held with Alt types nothing.
    void keyPressEvent(QKeyEvent *event) override;
    // Pastes and drops bring in plain text only.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void wrapLongRuns(int position, int charsRemoved, int charsAdded);

    int lineCount_ = 0;
};
