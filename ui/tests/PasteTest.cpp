// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasting and dropping into the boxes: only plain text comes in, whatever the
// clipboard holds or lacks; a single-line box keeps the text's first line, the
// status area keeps its lines.
#include "FormFixture.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

namespace {

enum class Gesture { CtrlV, ShiftInsert, ContextMenu, Drop };

// What the clipboard (or a drag) carries: no data at all, or mime data with these entries.
struct Copied {
    bool nothing = false;
    QString text;
    QString html;
    QImage image;
    QList<QUrl> files;

    QMimeData *mimeData() const
    {
        auto *data = new QMimeData;
        if (!text.isNull())
            data->setText(text);
        if (!html.isNull())
            data->setHtml(html);
        if (!image.isNull())
            data->setImageData(image);
        if (!files.isEmpty())
            data->setUrls(files);
        return data;
    }
};

Copied plainText(const QString &text)
{
    Copied copied;
    copied.text = text;
    return copied;
}

QString megabyteOfLines()
{
    const QString line = QString(1023, u'7') + u'\n';
    return line.repeated(1024);
}

// The rows of a text, split where a box or the clipboard breaks lines.
QStringList linesOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

// The text of a line's first row in the status area, as the box lays it out.
QString firstRow(const TMemo &memo, int line)
{
    const QTextBlock block = memo.document()->findBlockByNumber(line);
    memo.document()->documentLayout()->blockBoundingRect(block); // laid out, if it was not yet
    return block.text().left(block.layout()->lineAt(0).textLength());
}

QAction *pasteEntry(const QMenu &menu)
{
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu.actions())
        if (action->text().endsWith(u'\t' + shortcut))
            return action;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Copied)

class PasteTest : public FreshFormTest {
    Q_OBJECT

private slots:
    void pastesPlainTextOnly_data();
    void pastesPlainTextOnly();
    void pastedAmountWithALineBreakIsCalculated();
    void pasteIntoTheMiddleKeepsBothSides_data();
    void pasteIntoTheMiddleKeepsBothSides();
    void statusAreaKeepsItsSelectionWithoutText_data();
    void statusAreaKeepsItsSelectionWithoutText();
    void statusAreaBreaksAVeryLongRunAtItsEdge_data();
    void statusAreaBreaksAVeryLongRunAtItsEdge();

private:
    void paste(QWidget *box, Gesture gesture, const Copied &copied);
    void pasteFromContextMenu(QWidget *box);
};

void PasteTest::pastesPlainTextOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Copied>("copied");
    QTest::addColumn<QString>("pastedText"); // the plain text that comes in, before the box's own rules

    const std::pair<const char *, Gesture> gestures[] = {
        {"Ctrl+V", Gesture::CtrlV},
        {"Shift+Insert", Gesture::ShiftInsert},
        {"context menu", Gesture::ContextMenu},
        {"drop", Gesture::Drop},
    };
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Copied nothing, image, html, files, htmlAndText;
    nothing.nothing = true;
    image.image = picture;
    html.html = QStringLiteral("<b>12</b>");
    files.files = {QUrl::fromLocalFile(QStringLiteral("/tmp/12"))};
    htmlAndText.text = QStringLiteral("12");
    htmlAndText.html = QStringLiteral("<b>34</b>");
    const std::pair<const char *, Copied> contents[] = {
        {"nothing copied", nothing},
        {"image only", image},
        {"HTML only", html},
        {"file list only", files},
        {"HTML and text", htmlAndText},
        {"ten digits", plainText(QStringLiteral("1234567890"))},
        {"12345 and a line feed", plainText(QStringLiteral("12345\n"))},
        {"two lines", plainText(QStringLiteral("12\n34"))},
        {"two Windows lines", plainText(QStringLiteral("12\r\n34"))},
        {"line feed first", plainText(QStringLiteral("\n12"))},
        {"a megabyte of lines", plainText(megabyteOfLines())},
        {"a megabyte without a blank", plainText(QString(1 << 20, u'7'))},
    };
    for (const char *box : {"Edit1", "Edit3", "Memo1"}) {
        for (const auto &[gestureName, gesture] : gestures) {
            for (const auto &[contentName, copied] : contents) {
                // A file list reads as the files' addresses, except that a single-line
                // box takes a drop only when it carries plain text.
                QString pastedText = copied.text;
                if (!copied.files.isEmpty() && !(gesture == Gesture::Drop && qstrcmp(box, "Memo1") != 0))
                    pastedText = copied.files.front().toString();
                QTest::addRow("%s, %s, %s", box, gestureName, contentName)
                    << QString::fromLatin1(box) << gesture << copied << pastedText;
            }
        }
    }
}

void PasteTest::pastesPlainTextOnly()
{
    QFETCH(QString, box);
    QFETCH(Gesture, gesture);
    QFETCH(Copied, copied);
    QFETCH(QString, pastedText);

    // The test compositor has no seat, and so no clipboard that anything can be copied to:
    // there a paste always finds it empty, which the rows of nothing copied show.
    if (onWayland() && !copied.nothing && gesture != Gesture::Drop)
        QSKIP("no clipboard to copy to without a seat");
    QWidget *target = control(*form_, box);
    auto *memo = qobject_cast<TMemo *>(target);
    // What the user typed before the paste stays in front of it.
    QTest::mouseClick(memo ? memo->viewport() : target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, QStringLiteral("77"));

    paste(target, gesture, copied);

    const QString expected = QStringLiteral("77") + pastedText;
    if (memo) {
        QCOMPARE(memo->toPlainText().split(u'\n'), linesOf(expected));
    } else {
        auto *edit = qobject_cast<TEdit *>(target);
        QCOMPARE(edit->text(), linesOf(expected).front().left(edit->maxLength()));
    }
}

void PasteTest::paste(QWidget *box, Gesture gesture, const Copied &copied)
{
    // Without a seat the clipboard is empty from the start, and cannot even be cleared.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (gesture != Gesture::Drop && !onWayland()) {
        if (copied.nothing)
            clipboard->clear();
        else
            clipboard->setMimeData(copied.mimeData());
    }
    auto *memo = qobject_cast<TMemo *>(box);
    QWidget *surface = memo ? memo->viewport() : box;

    switch (gesture) {
    case Gesture::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Gesture::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Gesture::ContextMenu:
        pasteFromContextMenu(box);
        break;
    case Gesture::Drop: {
        // Dropped at the end of the text; a drag always carries mime data, perhaps empty.
        const std::unique_ptr<QMimeData> dragged(copied.nothing ? new QMimeData : copied.mimeData());
        const QPointF end(surface->width() - 3, surface->height() - 3);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
        QApplication::sendEvent(surface, &enter);
        QDropEvent drop(end, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
        QApplication::sendEvent(surface, &drop);
        break;
    }
    }
}

// A right click into the box, through the window as the desktop delivers it, and a
// click on the menu's Paste entry (which does nothing while it is disabled).
void PasteTest::pasteFromContextMenu(QWidget *box)
{
    QMenu *menu = openContextMenu(box, QPoint(box->width() - 5, box->height() / 2));
    QVERIFY(menu);
    QAction *entry = pasteEntry(*menu);
    QVERIFY(entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    if (QApplication::activePopupWidget())
        QApplication::activePopupWidget()->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void PasteTest::pastedAmountWithALineBreakIsCalculated()
{
    if (onWayland())
        QSKIP("no clipboard to copy to without a seat");
    // A spreadsheet cell or a terminal line comes with its line break.
    QGuiApplication::clipboard()->setText(QStringLiteral("12345\r\n"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("12345"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    QCOMPARE(resultTexts(*form_), kResults12345);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
}

void PasteTest::pasteIntoTheMiddleKeepsBothSides_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("firstLine");
    const std::pair<const char *, QString> texts[] = {
        {"one line", QStringLiteral("67")},
        {"two lines", QStringLiteral("67\n89")},
        {"two Windows lines", QStringLiteral("67\r\n89")},
        {"three lines", QStringLiteral("67\n89\n0")},
        {"line feed first", QStringLiteral("\n89")},
    };
    for (const char *box : {"Edit1", "Edit3"}) {
        for (const auto &[gestureName, gesture] :
             {std::pair("Ctrl+V", Gesture::CtrlV), std::pair("Shift+Insert", Gesture::ShiftInsert)}) {
            for (const auto &[textName, text] : texts)
                QTest::addRow("%s, %s, %s", box, gestureName, textName)
                    << QString::fromLatin1(box) << gesture << text << linesOf(text).front();
        }
    }
}

// With the caret inside the box's text, a paste of several lines puts the first
// one there, as a paste of one line does, and keeps the text on both sides.
void PasteTest::pasteIntoTheMiddleKeepsBothSides()
{
    QFETCH(QString, box);
    QFETCH(Gesture, gesture);
    QFETCH(QString, copied);
    QFETCH(QString, firstLine);
    if (onWayland())
        QSKIP("no clipboard to copy to without a seat");
    auto *edit = control<TEdit>(*form_, box);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("12345"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Right);

    paste(edit, gesture, plainText(copied));

    QCOMPARE(edit->text(), QStringLiteral("12") + firstLine + QStringLiteral("345"));
    QCOMPARE(edit->cursorPosition(), 2 + firstLine.size());
}

void PasteTest::statusAreaKeepsItsSelectionWithoutText_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Copied>("copied");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Copied nothing, image;
    nothing.nothing = true;
    image.image = picture;
    for (const auto &[gestureName, gesture] :
         {std::pair("Ctrl+V", Gesture::CtrlV), std::pair("Shift+Insert", Gesture::ShiftInsert),
          std::pair("context menu", Gesture::ContextMenu)}) {
        QTest::addRow("%s, nothing copied", gestureName) << gesture << nothing;
        QTest::addRow("%s, image only", gestureName) << gesture << image;
    }
}

// A paste that brings no text changes nothing in the status area: its
// selected text stays, selected.
void PasteTest::statusAreaKeepsItsSelectionWithoutText()
{
    QFETCH(Gesture, gesture);
    QFETCH(Copied, copied);
    if (onWayland() && !copied.nothing)
        QSKIP("no clipboard to copy to without a seat");
    auto *memo = control<TMemo>(*form_, "Memo1");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    const QString before = memo->toPlainText();
    QVERIFY(!before.isEmpty());
    QCOMPARE(memo->textCursor().selectedText().size(), before.size());

    paste(memo, gesture, copied);

    QCOMPARE(memo->toPlainText(), before);
    QCOMPARE(memo->textCursor().selectedText().size(), before.size());
}

// The status area wraps its lines at blanks; once it holds a run without a
// blank longer than any word, which would take minutes to lay out that way,
// every line breaks at the box's edge instead, until the program writes it anew.
void PasteTest::statusAreaBreaksAVeryLongRunAtItsEdge_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<int>("line"); // the line whose first row is looked at
    QTest::addColumn<bool>("atTheEdge");

    const QString words = QStringLiteral("ab cd ");
    const QString megabyte(1 << 20, u'7');
    QTest::newRow("words and a long word") << words + QString(200, u'7') << 0 << false;
    QTest::newRow("words and a megabyte without a blank") << words + megabyte << 0 << true;
    QTest::newRow("a line, then words and a megabyte without a blank") << "12\n" + words + megabyte << 1 << true;
    QTest::newRow("a megabyte of lines of words")
        << (words + QString(1000, u'7') + u'\n').repeated(1000) << 999 << false;
    QTest::newRow("a megabyte of words") << (words + QString(1000, u'7') + u' ').repeated(1000) << 0 << false;
}

void PasteTest::statusAreaBreaksAVeryLongRunAtItsEdge()
{
    QFETCH(QString, dropped);
    QFETCH(int, line);
    QFETCH(bool, atTheEdge);

    TMemo *memo = control<TMemo>(*form_, "Memo1");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    paste(memo, Gesture::Drop, plainText(dropped));
    QCOMPARE(memo->toPlainText(), dropped);

    const QString row = firstRow(*memo, line);
    const QString words = QStringLiteral("ab cd ");
    if (atTheEdge)
        QVERIFY2(row.startsWith(words) && row.size() > words.size(), qPrintable(row));
    else
        QCOMPARE(row, words);

    // Once the program has written the box anew, what the user types there wraps at its blanks again.
    QTest::keyClicks(control<TEdit>(*form_, "Edit1"), QStringLiteral("x"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    QCOMPARE(memo->lines(), kAmountRequestLines);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, words + QString(40, u'7'));
    QCOMPARE(firstRow(*memo, memo->document()->blockCount() - 1), words);
}

QTEST_MAIN(PasteTest)
#include "PasteTest.moc"
