// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "TAnnouncer.h"
#include "TEdit.h"
#include "TMemo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr char kReadAsWindow[] = "kelimarReadAsWindow";

// A text box's text as a screen reader reads it, over what the box tells in
// public. Qt 6.4's own line edit reports each character as a text attribute run
// of no length (it starts and ends at the character), and Orca, joining the
// runs, drops the last character of the box's text; here the whole text is one
// run without attributes.
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? plainText() : QAccessibleWidget::text(type);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const bool selected = selectionIndex == 0 && selectionCount() == 1;
        *startOffset = selected ? std::min(anchor(), caret()) : 0;
        *endOffset = selected ? std::max(anchor(), caret()) : 0;
    }
    int selectionCount() const override { return anchor() != caret() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { select(startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            select(caret(), caret());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            select(startOffset, endOffset);
    }
    int cursorPosition() const override { return caret(); }
    void setCursorPosition(int position) override { select(position, position); }
    QString text(int startOffset, int endOffset) const override
    {
        return plainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(plainText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString all = plainText();
        if (offset < 0 || offset >= all.size())
            return {};
        const QRect caretThere = caretRect(offset);
        const int width = QFontMetrics(widget()->font()).horizontalAdvance(all.at(offset));
        return {widget()->mapToGlobal(caretThere.topLeft()), QSize(width, caretThere.height())};
    }
    int offsetAtPoint(const QPoint &point) const override { return offsetAt(widget()->mapFromGlobal(point)); }
    void scrollToSubstring(int startIndex, int endIndex) override { select(startIndex, endIndex); }
    QString attributes(int /*offset*/, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString plainText() const = 0;
    virtual int caret() const = 0;
    virtual int anchor() const = 0; // the caret where there is no selection
    virtual void select(int anchor, int caret) = 0;
    virtual QRect caretRect(int offset) const = 0; // in the box
    virtual int offsetAt(QPoint inBox) const = 0;
};

class EditAccessible final : public TextBoxAccessible {
public:
    explicit EditAccessible(TEdit *edit) : TextBoxAccessible(edit, QAccessible::EditableText) {}

private:
    TEdit *edit() const { return static_cast<TEdit *>(widget()); }

    QString plainText() const override { return edit()->text(); }
    int caret() const override { return edit()->cursorPosition(); }
    int anchor() const override
    {
        if (!edit()->hasSelectedText())
            return caret();
        return caret() == edit()->selectionStart() ? edit()->selectionEnd() : edit()->selectionStart();
    }
    void select(int anchor, int caret) override { edit()->setSelection(anchor, caret - anchor); }
    QRect caretRect(int offset) const override
    {
        // The box tells where its caret is; another place is as far from it as the text between them.
        const QString all = edit()->text();
        const QFontMetrics metrics(edit()->font());
        const QRect atCaret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int shift = metrics.horizontalAdvance(all.left(offset)) - metrics.horizontalAdvance(all.left(caret()));
        return atCaret.translated(shift, 0);
    }
    int offsetAt(QPoint inBox) const override { return edit()->cursorPositionAt(inBox); }
};

// The status area is the window's status bar: a screen reader reads it whole,
// all its lines, when the focus reaches it and when asked for the status bar.
class StatusAccessible final : public TextBoxAccessible {
public:
    explicit StatusAccessible(TMemo *memo) : TextBoxAccessible(memo, QAccessible::StatusBar) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = TextBoxAccessible::state();
        state.multiLine = true;
        return state;
    }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Description ? plainText() : TextBoxAccessible::text(type);
    }
    // All lines share one colour, which tells the red request from the banner.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        TextBoxAccessible::attributes(offset, startOffset, endOffset);
        const QColor colour = memo()->palette().color(QPalette::Text);
        return QStringLiteral("color:rgb(%1,%2,%3);").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    }

private:
    TMemo *memo() const { return static_cast<TMemo *>(widget()); }

    QString plainText() const override { return memo()->toPlainText(); }
    int caret() const override { return memo()->textCursor().position(); }
    int anchor() const override { return memo()->textCursor().anchor(); }
    void select(int anchor, int caret) override
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }
    QRect caretRect(int offset) const override
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(offset);
        return memo()->cursorRect(cursor).translated(memo()->viewport()->pos());
    }
    int offsetAt(QPoint inBox) const override
    {
        return memo()->cursorForPosition(inBox - memo()->viewport()->pos()).position();
    }
};

class AnnouncementAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(TAnnouncer *announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? static_cast<TAnnouncer *>(widget())->text() : QAccessibleWidget::text(type);
    }
};

QAccessibleInterface *accessibleInterface(const QString & /*className*/, QObject *object)
{
    if (auto *edit = qobject_cast<TEdit *>(object))
        return new EditAccessible(edit);
    if (auto *memo = qobject_cast<TMemo *>(object))
        return new StatusAccessible(memo);
    if (auto *announcer = qobject_cast<TAnnouncer *>(object))
        return new AnnouncementAccessible(announcer);
    if (object->property(kReadAsWindow).toBool())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// What reaches the screen reader, in the order it needs. Qt 6.4 reports that a
// text box has the focus only after the box has reported the caret and the
// selection it takes on arriving; Orca takes the focus from the caret report
// without a word, so an empty box is never named and a filled one reads its
// text twice, once as a selection. The focus is reported ahead of the box's
// first caret or selection report, and Qt's own report that follows is left
// out. Qt also reports the caret of every box whose text the program sets,
// focused or not: those reports tell a screen reader nothing, and 22 of them
// at once flood Orca's event queue, which then drops the announcement of the
// calculation. They are left out too, and so are the selection reports of a box
// without the focus: Qt deselects the box the focus leaves, after the focus has
// moved on, and Orca would say "Text unselected." When the window is left, the
// focus it comes back to is reported anew, as on its first arrival.
QAccessible::UpdateHandler nextHandler = nullptr;
QPointer<QObject> reportedFocus;
QPointer<QObject> reportedAhead;

void passOn(QAccessibleEvent *event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // Without a handler Qt hands the event to the platform's screen reader bridge.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void reportToScreenReader(QAccessibleEvent *event)
{
    QObject *object = event->object();
    const QAccessible::Event type = event->type();
    const bool focused = object && object == QApplication::focusWidget();
    if (type == QAccessible::Focus) {
        const bool alreadyReported = object && object == reportedAhead;
        reportedAhead = nullptr;
        if (alreadyReported)
            return;
        reportedFocus = object;
    } else if ((type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged) && object &&
               !focused) {
        return;
    } else if ((type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged) && focused &&
               object != reportedFocus) {
        QAccessibleEvent focus(object, QAccessible::Focus);
        reportedFocus = object;
        reportedAhead = object;
        passOn(&focus);
    }
    passOn(event);
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleInterface);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        if (!now)
            reportedFocus = nullptr;
    });
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(reportToScreenReader);
    if (previous != reportToScreenReader)
        nextHandler = previous;
}

void readAsWindow(QWidget &window)
{
    window.setProperty(kReadAsWindow, true);
}
