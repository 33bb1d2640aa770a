// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of control the window is made of. Each one mends the few places
// where Qt's own control behaves differently from what the window promises.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <optional>

// A caption that sizes itself to its text, like a label with automatic size.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};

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

// A picture drawn at its own size from the top-left corner, clipped to the box.
// The picture is an icon file; which of its images is shown depends on the display.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
public:
    explicit TImage(QWidget *parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString &fileName);

    // The icon image for a display of the given colour depth: the small one on
    // displays of more than 256 colours, the large one otherwise.
    static int imageIndexForDepth(int bitsPerPixel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage shownImage() const;

    QString picture_;
    mutable QImage image_;
    mutable int imageDepth_ = -1;
};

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
