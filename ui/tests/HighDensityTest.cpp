// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at a higher pixel density, as a desktop's scale factor or Windows' display
// scaling of 125 to 200 % gives it: the same layout, drawn with more pixels (and under
// Wine at 100 %, with the bitmap font of the build's fonts folder). The scale is
// set by the test's environment (QT_SCALE_FACTOR, or under Wine the display's pixels per
// inch) and named to the test in KELIMAR_TEST_SCALE.
#include "FormFixture.h"

#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

qreal testScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("KELIMAR_TEST_SCALE").toDouble(&ok);
    if (!ok)
        qFatal("KELIMAR_TEST_SCALE names no scale");
    return scale;
}

struct DesignedControl {
    QString name;
    QRect geometry;
};

// The controls of the client area with their places and sizes at 96 pixels per inch, from
// the layout.
QList<DesignedControl> designedControls()
{
    QFile layout(QStringLiteral(KELIMAR_RESOURCES_DIR "/Unit1.ui"));
    if (!layout.open(QIODevice::ReadOnly))
        qFatal("The layout %s cannot be read", qPrintable(layout.fileName()));
    static const QRegularExpression control(
        QStringLiteral("<widget class=\"T\\w+\" name=\"(\\w+)\">\\s*<property name=\"geometry\"><rect>"
                       "<x>(\\d+)</x><y>(\\d+)</y><width>(\\d+)</width><height>(\\d+)</height>"));
    QList<DesignedControl> controls;
    for (const QRegularExpressionMatch &match : control.globalMatch(QString::fromUtf8(layout.readAll()))) {
        const auto number = [&match](int field) { return match.captured(field).toInt(); };
        controls.push_back({match.captured(1), QRect(number(2), number(3), number(4), number(5))});
    }
    return controls;
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnAnyWarning(); }
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }
    void controlsKeepTheirDesignedPlaces_data();
    void controlsKeepTheirDesignedPlaces();
    void showsNoScrollBar();
    void captionsAndStatusLinesAreWhole();
    void drawsTextWithTheScaledPixels();

private:
    std::unique_ptr<TForm1> form_;
};

void HighDensityTest::initTestCase()
{
    form_ = showForm();
    QCOMPARE(form_->devicePixelRatio(), testScale());
    // Set up as the program starts, the bitmap font is added, but it has pixels only for one
    // device pixel per pixel: at any other scale an outline font takes its place.
    const bool bitmapFont = QFontInfo(form_->font()).family() == QStringLiteral("MS Sans Serif");
    QCOMPARE(bitmapFont, testScale() == 1.0);
}

void HighDensityTest::controlsKeepTheirDesignedPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("designed");
    const QList<DesignedControl> controls = designedControls();
    QVERIFY(controls.size() == 49);
    for (const DesignedControl &designed : controls)
        QTest::newRow(qPrintable(designed.name)) << designed.name << designed.geometry;
}

void HighDensityTest::controlsKeepTheirDesignedPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, designed);
    const QWidget *shown = control(*form_, name);
    if (qobject_cast<const TLabel *>(shown)) {
        // A label sizes itself to its caption in the font it has.
        QCOMPARE(shown->pos(), designed.topLeft());
        QCOMPARE(shown->height(), QFontMetrics(shown->font()).height());
    } else {
        QCOMPARE(shown->geometry(), designed);
    }
}

void HighDensityTest::showsNoScrollBar()
{
    const QSize outer = form_->frameGeometry().size();
    // The frame's device pixels need not make whole pixels at this scale: Qt rounds them.
    QVERIFY2(qAbs(outer.width() - kDesignedOuterSize.width()) <= 1 &&
                 qAbs(outer.height() - kDesignedOuterSize.height()) <= 1,
             qPrintable(QStringLiteral("outer size %1 x %2").arg(outer.width()).arg(outer.height())));
    const auto *scrollArea = control<QScrollArea>(*form_, "AutoScroll");
    QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
    QVERIFY(!scrollArea->verticalScrollBar()->isVisible());
    const QRect controls = control(*form_, "ClientArea")->childrenRect();
    QVERIFY2(scrollArea->viewport()->rect().contains(controls),
             qPrintable(QStringLiteral("controls %1 x %2, shown %3 x %4")
                            .arg(controls.right() + 1).arg(controls.bottom() + 1)
                            .arg(scrollArea->viewport()->width()).arg(scrollArea->viewport()->height())));
}

void HighDensityTest::captionsAndStatusLinesAreWhole()
{
    const QList<QWidget *> boxes = control(*form_, "ClientArea")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const TLabel *label : form_->findChildren<TLabel *>()) {
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
        for (const QWidget *box : boxes) {
            if (qobject_cast<const TLabel *>(box))
                continue;
            QVERIFY2(!label->geometry().intersects(box->geometry()),
                     qPrintable(label->objectName() + QStringLiteral(" runs into ") + box->objectName()));
        }
    }
    const auto *memo = control<TMemo>(*form_, "Memo1");
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
}

void HighDensityTest::drawsTextWithTheScaledPixels()
{
    const qreal scale = testScale();
    const QPixmap shown = form_->grab();
    QCOMPARE(shown.devicePixelRatio(), scale);
    QCOMPARE(shown.size(), form_->size() * scale);

    // Text is drawn with the scaled pixels, not enlarged from a small bitmap: a stroke of a
    // result has pixels of full intensity.
    QTest::keyClicks(control<TEdit>(*form_, "Edit1"), QStringLiteral("12345"));
    QTest::keyClick(control<TEdit>(*form_, "Edit1"), Qt::Key_Return);
    auto *edit3 = control<TEdit>(*form_, "Edit3");
    const QImage box = edit3->grab().toImage();
    QCOMPARE(box.size(), edit3->size() * scale);
    int darkPixels = 0;
    int inkRows = 0;
    for (int y = 0; y < box.height(); ++y) {
        int darkInRow = 0;
        for (int x = 0; x < box.width(); ++x)
            darkInRow += qGray(box.pixel(x, y)) < 60;
        darkPixels += darkInRow;
        inkRows += darkInRow > 0;
    }
    QVERIFY2(darkPixels > 10 * scale, qPrintable(QStringLiteral("%1 dark pixels").arg(darkPixels)));
    // Nor drawn one device pixel per pixel: the digits take more device rows than the font's
    // own height for them (a bitmap font takes as many).
    const qreal digitHeight = QFontMetricsF(edit3->font()).capHeight();
    QVERIFY2(inkRows >= qFloor(digitHeight * (1 + (scale - 1) * 0.75)),
             qPrintable(QStringLiteral("%1 rows of ink for digits %2 pixels high").arg(inkRows).arg(digitHeight)));
}

QTEST_MAIN(HighDensityTest)
#include "HighDensityTest.moc"
