// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at twice the pixel density (QT_SCALE_FACTOR=2): the same layout,
// drawn with twice the pixels.
#include "FormFixture.h"

#include <QFontInfo>

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnAnyWarning(); }
    void keepsTheLayoutAtTwiceThePixels();
};

void HighDensityTest::keepsTheLayoutAtTwiceThePixels()
{
    // Set up as the program starts, the bitmap font is added, but it has no pixels for this density.
    auto form = showForm();
    QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(form->devicePixelRatio(), 2.0);
    const QSize outer = form->frameGeometry().size();
    if (onWayland()) {
        // Qt draws the frame itself there, 3 device pixels wide at the sides and
        // the bottom and 30 high with the title bar: 33 device pixels of height are
        // 16.5 pixels at this density, which no client height makes whole and
        // which Qt rounds in what it reports.
        QVERIFY2(qAbs(outer.width() - kDesignedOuterSize.width()) <= 1 &&
                     qAbs(outer.height() - kDesignedOuterSize.height()) <= 1,
                 qPrintable(QStringLiteral("outer size %1 x %2").arg(outer.width()).arg(outer.height())));
    } else {
        QCOMPARE(outer, kDesignedOuterSize);
    }
    QCOMPARE(control<TMemo>(*form, "Memo1")->geometry(), QRect(88, 344, 153, 73));
    QCOMPARE(control<TEdit>(*form, "Edit23")->geometry(), QRect(152, 312, 89, 21));

    const QPixmap shown = form->grab();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), form->size() * 2);

    // Text is drawn with the doubled pixels, not enlarged from a small bitmap:
    // a stroke of the banner has pixels of full intensity in between steps of one device pixel.
    QTest::keyClicks(control<TEdit>(*form, "Edit1"), QStringLiteral("12345"));
    QTest::keyClick(control<TEdit>(*form, "Edit1"), Qt::Key_Return);
    const QImage box = control<TEdit>(*form, "Edit3")->grab().toImage();
    QCOMPARE(box.size(), QSize(178, 42));
    int darkPixels = 0;
    int inkRows = 0;
    for (int y = 0; y < box.height(); ++y) {
        int darkInRow = 0;
        for (int x = 0; x < box.width(); ++x)
            darkInRow += qGray(box.pixel(x, y)) < 60;
        darkPixels += darkInRow;
        inkRows += darkInRow > 0;
    }
    QVERIFY(darkPixels > 40);
    // Nor drawn one device pixel per pixel: the digits take about twice as many
    // device rows as the font's own height for them (a bitmap font takes as many).
    const qreal digitHeight = QFontMetricsF(control<TEdit>(*form, "Edit3")->font()).capHeight();
    QVERIFY2(
        inkRows > 1.5 * digitHeight,
        qPrintable(QStringLiteral("%1 rows of ink for digits %2 pixels high").arg(inkRows).arg(digitHeight)));
}

QTEST_MAIN(HighDensityTest)
#include "HighDensityTest.moc"
