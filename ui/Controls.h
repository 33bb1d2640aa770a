// The kinds of control the window is made of. Each one mends the few places
// where Qt's own control behaves differently from what the window promises.
#pragma once

#include <QLabel>
#include <QProxyStyle>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QValidator>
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

// A single-line box holds one line: of a pasted or dropped text it keeps the
// part before the first line break. Qt's line edit would take the breaks in,
// drawn as blanks.
class TOneLine final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// A single-line edit box.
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

// The button's tooltip shows half a second after the pointer comes over it.
class TToolTipDelay : public QProxyStyle {
    Q_OBJECT
public:
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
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
    // the focus stays where it is. The tooltip shows once each time the pointer
    // comes over the button, and hides at once when it leaves or a key is pressed.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter and the mnemonic letter press the focused button; the arrows move the focus on.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isMnemonic(const QString &typed) const;
    void grabShiftedMnemonic();

    int shiftedMnemonicId_ = 0;
    bool toolTipShown_ = false;
};

// A multi-line status box holding a list of lines, all in one colour.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QPalette::ColorRole Color READ Color WRITE setColor)
public:
    explicit TMemo(QWidget *parent = nullptr);

    QPalette::ColorRole Color() const;
    void setColor(QPalette::ColorRole role);

    // The program's own lines are no undo steps: only what the user typed can be undone.
    void ClearLines();
    // Appends a line; an empty text is a line of its own too, even in an empty box.
    void AddLine(const QString &line);
    QStringList Lines() const;

protected:
    // A key held with Alt types nothing.
    void keyPressEvent(QKeyEvent *event) override;
    // Pastes and drops bring in plain text only.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int lineCount_ = 0;
};

// A picture drawn at its own size from the top-left corner, clipped to the box.
// The picture is an icon file; which of its images is shown depends on the display.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
public:
    explicit TImage(QWidget *parent = nullptr);

    QString Picture() const { return picture_; }
    void setPicture(const QString &fileName);

    // The icon image for a display of the given colour depth: the small one on
    // displays of more than 256 colours, the large one otherwise.
    static int ImageIndexForDepth(int bitsPerPixel);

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
