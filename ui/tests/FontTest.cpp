// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The window font: with the bitmap "MS Sans Serif" every caption is as wide as
// the layout was drawn for and every status line fits the status area; without
// its file, an outline font takes its place.
#include "FormFixture.h"
#include "WindowFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtEndian>

#include <cstring>
#include <utility>

namespace {

// The colours a control's grab is drawn with.
QSet<QRgb> coloursOf(QWidget *control)
{
    const QImage image = control->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Whether every line of the status area is drawn on one line, wholly inside the box.
bool linesShownWhole(const TMemo &memo)
{
    const QRect visible = memo.viewport()->rect();
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor start(block);
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect first = memo.cursorRect(start);
        const QRect last = memo.cursorRect(end);
        if (block.layout()->lineCount() != 1 || first.top() != last.top() || !visible.contains(first) ||
            !visible.contains(last)) {
            qWarning() << block.text() << "lines" << block.layout()->lineCount() << "from" << first << "to"
                       << last << "in" << visible;
            return false;
        }
    }
    return true;
}

// Where a table of a TrueType file lies in it, by its table directory: offset and length.
std::pair<qsizetype, qsizetype> tableOf(const QByteArray &font, const char (&tag)[5])
{
    const auto *bytes = reinterpret_cast<const uchar *>(font.constData());
    const int tables = qFromBigEndian<quint16>(bytes + 4);
    for (int i = 0; i < tables; ++i) {
        const uchar *entry = bytes + 12 + 16 * i;
        if (std::memcmp(entry, tag, 4) == 0)
            return {qFromBigEndian<quint32>(entry + 8), qFromBigEndian<quint32>(entry + 12)};
    }
    return {0, 0};
}

} // namespace

class FontTest : public FreshFormTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFontIsTheBitmapFontAtItsOwnSize();
    void labelsAreAsWideAsDesigned_data();
    void labelsAreAsWideAsDesigned();
    void statusLinesStayOnOneLine_data();
    void statusLinesStayOnOneLine();
    void statusAreaWrapsAtItsInnerWidth();
    void fallsBackToAnOutlineFont_data();
    void fallsBackToAnOutlineFont();

private:
    QTemporaryDir damagedFonts_;
};

void FontTest::initTestCase()
{
    QFile whole(windowFontFile());
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const auto writeDamaged = [this](const QString &name, const QByteArray &font) {
        QFile damaged(damagedFonts_.filePath(name));
        return damaged.open(QIODevice::WriteOnly) && damaged.write(font) == font.size();
    };
    // The design font's file cut short, as a broken upgrade or a damaged disk leaves it.
    for (const int percent : {25, 50, 75, 90})
        QVERIFY(writeDamaged(QStringLiteral("cut-to-%1-percent.ttf").arg(percent),
                             bytes.left(bytes.size() * percent / 100)));

    // Damaged so that only one of the checks can tell. The bitmaps of its letters blanked
    // (EBDT, after its 4-byte version): text 13 pixels high that draws nothing.
    const auto [pictures, picturesLength] = tableOf(bytes, "EBDT");
    QVERIFY(picturesLength > 4);
    QByteArray blank = bytes;
    blank.replace(pictures + 4, picturesLength - 4, QByteArray(picturesLength - 4, '\0'));
    QVERIFY(writeDamaged(QStringLiteral("letters-blanked.ttf"), blank));
    // The ascent of each of its sizes raised by 3 pixels (EBLC: after 8 bytes of header
    // the sizes, 48 bytes each, their ascent at 16): letters that draw, in lines 16 high.
    const auto [sizes, sizesLength] = tableOf(bytes, "EBLC");
    QVERIFY(sizesLength > 8);
    QByteArray tall = bytes;
    const int sizeCount = qFromBigEndian<quint32>(bytes.constData() + sizes + 4);
    QVERIFY(sizeCount > 0 && 8 + 48 * sizeCount <= sizesLength);
    for (int size = 0; size < sizeCount; ++size)
        tall[sizes + 8 + 48 * size + 16] = char(tall[sizes + 8 + 48 * size + 16] + 3);
    QVERIFY(writeDamaged(QStringLiteral("lines-3-pixels-higher.ttf"), tall));
}

void FontTest::windowFontIsTheBitmapFontAtItsOwnSize()
{
    const QFontInfo shown(control<TLabel>(*form_, "Label1")->font());
    QCOMPARE(shown.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QFontMetrics(form_->font()).height(), 13);
    // Text 13 pixels high: the layout is kept as designed.
    QCOMPARE(control<TMemo>(*form_, "Memo1")->geometry(), QRect(88, 344, 153, 73));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->geometry(), QRect(8, 32, 129, 21));
    // Drawn with the font's own pixels: the caption has only its text and background colours.
    QCOMPARE(coloursOf(control<TLabel>(*form_, "Label1")).size(), 2);
}

void FontTest::labelsAreAsWideAsDesigned_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("Label1") << 55;
    // Rows 5000 to 1: the value label, then the "=" label. The 20 row's caption
    // ends in a blank.
    const int valueLabelWidths[kRowCount] = {32, 32, 32, 32, 32, 32, 35, 32, 32, 32, 32};
    for (int row = 0; row < kRowCount; ++row) {
        QTest::addRow("Label%d", 2 * row + 2) << valueLabelWidths[row];
        QTest::addRow("Label%d", 2 * row + 3) << 6;
    }
}

void FontTest::labelsAreAsWideAsDesigned()
{
    QFETCH(int, width);
    const TLabel *label = control<TLabel>(*form_, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(qAbs(label->width() - width) <= 1,
             qPrintable(QStringLiteral("%1 px for \"%2\"").arg(label->width()).arg(label->text())));
    QCOMPARE(label->height(), 13);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
}

void FontTest::statusLinesStayOnOneLine_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no amount") << QString() << bannerLines();
    QTest::newRow("12345") << QStringLiteral("12345") << bannerLines();
    QTest::newRow("x") << QStringLiteral("x") << kAmountRequestLines;
}

void FontTest::statusLinesStayOnOneLine()
{
    QFETCH(QString, amount);
    QFETCH(QStringList, lines);
    QTest::keyClicks(control<TEdit>(*form_, "Edit1"), amount);
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), lines);
    QVERIFY(linesShownWhole(*control<TMemo>(*form_, "Memo1")));
}

void FontTest::statusAreaWrapsAtItsInnerWidth()
{
    // The box is 153 pixels wide with a sunken border of 2 pixels on each side;
    // typed text uses all that is left, 149 pixels, before it wraps.
    TMemo *memo = control<TMemo>(*form_, "Memo1");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    QString typed;
    while (memo->document()->firstBlock().layout()->lineCount() < 2 && typed.size() < 200) {
        QTest::keyClick(memo, 'l');
        typed += 'l';
    }
    QCOMPARE(memo->toPlainText(), typed);
    const QFontMetrics metrics(memo->font());
    const int widestOneLine = metrics.horizontalAdvance(typed.chopped(1));
    QVERIFY2(widestOneLine <= 149 && metrics.horizontalAdvance(typed) > 149,
             qPrintable(QStringLiteral("wraps after %1 px").arg(widestOneLine)));
}

void FontTest::fallsBackToAnOutlineFont_data()
{
    QTest::addColumn<QString>("fontFile");
    QTest::newRow("missing file") << QStringLiteral(KELIMAR_RESOURCES_DIR "/ms_sans_serif.ttf");
    QTest::newRow("not a font") << QStringLiteral(KELIMAR_RESOURCES_DIR "/Unit1.ui");
    for (const int percent : {25, 50, 75, 90})
        QTest::addRow("cut to %d %%", percent)
            << damagedFonts_.filePath(QStringLiteral("cut-to-%1-percent.ttf").arg(percent));
    QTest::newRow("letters blanked") << damagedFonts_.filePath(QStringLiteral("letters-blanked.ttf"));
    QTest::newRow("lines 3 pixels higher")
        << damagedFonts_.filePath(QStringLiteral("lines-3-pixels-higher.ttf"));
}

void FontTest::fallsBackToAnOutlineFont()
{
    QFETCH(QString, fontFile);
    form_.reset();
    QFontDatabase::removeAllApplicationFonts();
    // A font keeps the face it was first matched to: the application's font is
    // set anew after the file is tried, as at start-up, and again once it is back.
    const auto restore = qScopeGuard([] {
        addWindowFontFile();
        QApplication::setFont(windowFont());
    });
    QVERIFY(!addWindowFontFile(fontFile));
    QApplication::setFont(windowFont());
    form_ = showForm();

    const QString family = QFontInfo(control<TLabel>(*form_, "Label1")->font()).family();
    QCOMPARE(family, QStringLiteral("DejaVu Sans"));
    QVERIFY(QFontDatabase::isSmoothlyScalable(family));
    for (TLabel *label : control(*form_, "ClientArea")->findChildren<TLabel *>()) {
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(label->text()));
        QVERIFY2(coloursOf(label).size() > 1, qPrintable(label->text() + QStringLiteral(" is not drawn")));
    }
    QTest::keyClicks(control<TEdit>(*form_, "Edit1"), QStringLiteral("x"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    QTextCursor end(control<TMemo>(*form_, "Memo1")->document());
    end.movePosition(QTextCursor::End);
    QVERIFY(control<TMemo>(*form_, "Memo1")
                ->viewport()
                ->rect()
                .contains(control<TMemo>(*form_, "Memo1")->cursorRect(end)));
}

QTEST_MAIN(FontTest)
#include "FontTest.moc"
