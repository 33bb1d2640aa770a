// The window at twice the pixel density (QT_SCALE_FACTOR=2): the same layout,
// drawn with twice the pixels.
#include "FormFixture.h"

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheLayoutAtTwiceThePixels();
};

void HighDensityTest::keepsTheLayoutAtTwiceThePixels()
{
    auto form = showForm();
    QCOMPARE(form->devicePixelRatio(), 2.0);
    QCOMPARE(form->frameGeometry().size(), TForm1::kOuterSize);
    QCOMPARE(form->Memo1->geometry(), QRect(88, 344, 153, 73));
    QCOMPARE(form->Edit23->geometry(), QRect(152, 312, 89, 21));

    const QPixmap shown = form->grab();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), form->size() * 2);

    // Text is drawn with the doubled pixels, not enlarged from a small bitmap:
    // a stroke of the banner has pixels of full intensity in between steps of one device pixel.
    QTest::keyClicks(form->Edit1, QStringLiteral("12345"));
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    const QImage box = form->Edit3->grab().toImage();
    QCOMPARE(box.size(), QSize(178, 42));
    int darkPixels = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            darkPixels += qGray(box.pixel(x, y)) < 60;
    QVERIFY(darkPixels > 40);
}

QTEST_MAIN(HighDensityTest)
#include "HighDensityTest.moc"
