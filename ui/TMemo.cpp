// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TMemo.h"

#include "Typing.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Text starts right inside the sunken border, as in a memo drawn in a bitmap
    // font, and lines wrap only at the box's inner width.
    document()->setDocumentMargin(1);
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::wrapLongRuns);
}

QPalette::ColorRole TMemo::textBackgroundRole() const
{
    return viewport()->backgroundRole();
}

void TMemo::setTextBackgroundRole(QPalette::ColorRole role)
{
    viewport()->setBackgroundRole(role);
}

void TMemo::clearLines()
{
    clear(); // forgets what could be undone, too
    lineCount_ = 0;
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::addLine(const QString &line)
{
    // Qt's own append fills the first line of an empty box instead of adding one,
    // which would lose a leading empty line.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (lineCount_ > 0 || !document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    ++lineCount_;
    document()->setUndoRedoEnabled(true);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    if (isSystemKey(*event)) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Qt 6.4's text control pastes whatever the clipboard hands it, and crashes
// when that is nothing: on X11 a clipboard or selection that no program owns.
// The status area takes plain text only, and only where there is some: an
// empty text (a Wayland clipboard without a seat offers one) would replace the
// selection with nothing.
bool TMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText() && !source->text().isEmpty();
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (canInsertFromMimeData(source))
        insertPlainText(source->text());
}

namespace {

// Longer than any word, and short enough to be laid out at once when broken at the box's edge.
constexpr qsizetype kLongestWordWrappedRun = 4096;

bool hasLongRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWordWrappedRun)
            return true;
    }
    return false;
}

} // namespace

// Qt 6.4 wraps a line at word boundaries by looking, for each row, for the next
// place to break, up to the end of the run: a pasted megabyte without a blank
// takes minutes to lay out. Once the box holds so long a run, every line breaks
// at the box's edge instead, in a fraction of a second, until the box is cleared.
// This runs before the changed text is laid out.
void TMemo::wrapLongRuns(int position, int /*charsRemoved*/, int charsAdded)
{
    if (wordWrapMode() == QTextOption::WrapAnywhere)
        return;
    const QTextBlock last = document()->findBlock(position + charsAdded);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        if (hasLongRun(block.text())) {
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
        if (block == last)
            break;
    }
}

QStringList TMemo::lines() const
{
    QStringList texts;
    if (lineCount_ == 0 && document()->isEmpty())
        return texts;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}
