// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The window beyond the keyboard: scroll bars, the coin picture, the tooltip,
// scaling for another font height, and errors raised inside a handler.
#include "FormFixture.h"

#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <stdexcept>

namespace {

// A window whose result boxes fail like a toolkit error would, from a chosen row on.
class FailingForm : public TForm1 {
public:
    int failFromRow = -1;

    void SetCountText(int row, std::string_view text) override
    {
        if (failFromRow >= 0 && row >= failFromRow && !text.empty())
            throw std::runtime_error("Pole sa nedá zapísať.");
        TForm1::SetCountText(row, text);
    }
};

// Moves the pointer over a control as the desktop reports a move: to its window.
// (Qt Test's move for a widget warps the desktop's pointer instead, which a
// Wayland client cannot do.)
void movePointerTo(QWidget *control, QPoint inside = {})
{
    if (inside.isNull())
        inside = control->rect().center();
    QTest::mouseMove(control->window()->windowHandle(), control->mapTo(control->window(), inside));
}

// What the toolkit sends the control under a resting pointer once the tooltip delay is over.
void restPointerOn(QWidget *control)
{
    const QPoint inside(control->width() / 3, control->height() / 2);
    movePointerTo(control, inside);
    QHelpEvent rest(QEvent::ToolTip, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &rest);
}

// The tooltip's window, while one is shown.
QWidget *shownTip()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            return window;
    return nullptr;
}

// Calls a function when an object receives an event of a type, before the object's own handling.
class OnEvent final : public QObject {
public:
    OnEvent(QObject *watched, QEvent::Type type, std::function<void(QObject *)> react)
        : type_(type), react_(std::move(react))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == type_)
            react_(watched);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(QObject *)> react_;
};

// Whether the tooltip is shown at set moments after a start, looked at by
// precise timers of the test's own. The window's thread runs due timers in the
// order they fall due: a look due before the tooltip's own timer sees the state
// before it, and one due after sees what it did, however late a busy machine
// lets the thread come round.
class TipLooks final : public QObject {
public:
    explicit TipLooks(QList<int> moments) : moments_(std::move(moments)) {}

    void start()
    {
        if (started_)
            return;
        started_ = true;
        for (const int moment : std::as_const(moments_))
            QTimer::singleShot(moment, Qt::PreciseTimer, this,
                               [this, moment] { seen_.insert(moment, QToolTip::isVisible()); });
    }
    bool done() const { return seen_.size() == moments_.size(); }
    // The moments and what each look saw, for a comparison that names them.
    QString seen() const
    {
        QStringList looks;
        for (auto look = seen_.cbegin(); look != seen_.cend(); ++look)
            looks << QStringLiteral("%1 ms: %2").arg(look.key()).arg(look.value() ? "shown" : "hidden");
        return looks.join(QStringLiteral(", "));
    }

private:
    QList<int> moments_;
    QMap<int, bool> seen_;
    bool started_ = false;
};

struct MessageBoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next modal message box with OK and tells what it showed.
void answerNextMessageBox(MessageBoxSeen &seen)
{
    QTimer::singleShot(50, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextMessageBox(seen);
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

} // namespace

class WindowTest : public FreshFormTest {
    Q_OBJECT

private slots:
    void init()
    {
        FreshFormTest::init();
        // The pointer starts in the window's corner, over no control: Qt passes
        // on no move to where the pointer already is, and a new window learns
        // which control the pointer is over only from a move.
        movePointerTo(form_.get(), QPoint(1, 1));
    }

    void outerSizeIsTheDesignedOne();
    void opensAtTheDesignedPlace();
    void keepsTheSizeTheUserGivesIt();
    void everyCaptionIsShownWhole();
    void captionsFollowAFontChangeOfTheShownWindow();
    void scrollBarsOnlyWhenTheClientAreaIsSmall_data();
    void scrollBarsOnlyWhenTheClientAreaIsSmall();
    void scrollStepsAreEightPixelsAndNineTenthsAPage();
    void showsTheSmallCoinImageClippedToTheBox();
    void picksTheCoinImageByColourDepth();
    void onlyTheButtonShowsItsTooltip();
    void tooltipShowsHalfASecondAfterThePointerComes();
    void tooltipShowsForTwoAndAHalfSeconds();
    void tooltipEnds_data();
    void tooltipEnds();
    void tooltipHidesAtOnceWhenThePointerLeaves();
    void tooltipShowsOnceEachTimeThePointerComes();
    void tooltipShowsOnlyInTheActiveWindow();
    void tooltipShowsJustBelowThePointer();
    void scalesControlsToTheTextHeight();
    void handlerErrorIsShownAndTheWindowGoesOn();
};

namespace {

// Whether every caption is as wide and as high as its text in its font.
bool captionsFit(const TForm1 &form)
{
    const QList<TLabel *> labels = control(form, "ClientArea")->findChildren<TLabel *>();
    if (labels.size() != 23)
        return false;
    for (const TLabel *label : labels) {
        const QFontMetrics metrics(label->font());
        if (label->width() < metrics.horizontalAdvance(label->text()) || label->height() < metrics.height()) {
            qWarning() << label->objectName() << label->size() << "for" << label->text();
            return false;
        }
    }
    return true;
}

} // namespace

// Frame and title bar included, whoever draws them: the desktop, or on Wayland
// Qt's own decorations.
void WindowTest::outerSizeIsTheDesignedOne()
{
    QVERIFY(!form_->windowHandle()->frameMargins().isNull());
    QCOMPARE(form_->frameGeometry().size(), kDesignedOuterSize);
}

void WindowTest::opensAtTheDesignedPlace()
{
    if (onWayland())
        QSKIP("A Wayland client cannot place its own window: the compositor chooses where it opens.");
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(312, 109));
}

// The designed size is the one the window opens with; moved after the user
// resized it, it keeps the user's size.
void WindowTest::keepsTheSizeTheUserGivesIt()
{
    if (onWayland())
        QSKIP("A Wayland client cannot move its own window.");
    form_->resize(400, 500);
    QTRY_COMPARE(form_->size(), QSize(400, 500));
    const QPoint moved = form_->frameGeometry().topLeft() + QPoint(30, 20);
    form_->move(moved);
    QTRY_COMPARE(form_->frameGeometry().topLeft(), moved);
    QCOMPARE(form_->size(), QSize(400, 500));
}

void WindowTest::everyCaptionIsShownWhole()
{
    QVERIFY(captionsFit(*form_));
    QCOMPARE(control<TLabel>(*form_, "Label1")->pos(), QPoint(8, 8));
    QCOMPARE(control<TLabel>(*form_, "Label23")->pos(), QPoint(136, 320));
}

void WindowTest::captionsFollowAFontChangeOfTheShownWindow()
{
    const int narrowWidth = control<TLabel>(*form_, "Label1")->width();
    // An outline font: a bitmap font asked for a larger size may draw the same.
    QFont larger(QStringLiteral("DejaVu Sans"));
    larger.setPixelSize(22);
    form_->setFont(larger);
    QVERIFY(captionsFit(*form_));
    QVERIFY(control<TLabel>(*form_, "Label1")->width() > narrowWidth);
}

void WindowTest::scrollBarsOnlyWhenTheClientAreaIsSmall_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("designed") << kDesignedOuterSize << false << false;
    QTest::newRow("exactly the controls") << QSize(241, 417) << false << false;
    QTest::newRow("one pixel too narrow") << QSize(240, 460) << true << false;
    QTest::newRow("one pixel too low") << QSize(280, 416) << false << true;
    QTest::newRow("horizontal bar brings the vertical") << QSize(240, 418) << true << true;
    QTest::newRow("vertical bar brings the horizontal") << QSize(242, 416) << true << true;
    QTest::newRow("small") << QSize(120, 200) << true << true;
    QTest::newRow("maximised") << QSize(900, 700) << false << false;
}

void WindowTest::scrollBarsOnlyWhenTheClientAreaIsSmall()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    const QRect lastBox = control<TEdit>(*form_, "Edit23")->geometry();
    form_->resize(client);
    QTRY_COMPARE(control<TAutoScrollArea>(*form_, "AutoScroll")->size(), client);
    QTRY_COMPARE(control<TAutoScrollArea>(*form_, "AutoScroll")->horizontalScrollBar()->isVisible(),
                 horizontal);
    QTRY_COMPARE(control<TAutoScrollArea>(*form_, "AutoScroll")->verticalScrollBar()->isVisible(), vertical);
    // Controls never move or grow; a larger window only shows more background.
    QCOMPARE(control<TEdit>(*form_, "Edit23")->geometry(), lastBox);
    QCOMPARE(control(*form_, "ClientArea")->size(), QSize(241, 417));
    QCOMPARE(control(*form_, "ClientArea")->pos(), QPoint(0, 0));
}

void WindowTest::scrollStepsAreEightPixelsAndNineTenthsAPage()
{
    form_->resize(200, 150);
    QScrollBar *bar = control<TAutoScrollArea>(*form_, "AutoScroll")->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QScrollBar *horizontalBar = control<TAutoScrollArea>(*form_, "AutoScroll")->horizontalScrollBar();
    const QSize visible =
        control<TAutoScrollArea>(*form_, "AutoScroll")->viewport()->size(); // 200 x 150 less the bars
    const auto placeOfEdit2 = [this] {
        return control<TEdit>(*form_, "Edit2")->mapTo(form_.get(), QPoint());
    };
    const QPoint start = placeOfEdit2();

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(placeOfEdit2(), start - QPoint(0, 8));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(placeOfEdit2(), start - QPoint(0, 8 + visible.height() * 9 / 10));
    horizontalBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(placeOfEdit2().x(), start.x() - 8);
}

void WindowTest::showsTheSmallCoinImageClippedToTheBox()
{
    QImageReader reader(QStringLiteral(KELIMAR_RESOURCES_DIR "/Coins.ico"));
    QVERIFY(reader.jumpToImage(1));
    const QImage coins = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(coins.size(), QSize(76, 72));

    QCOMPARE(control<TImage>(*form_, "Image1")->size(), QSize(73, 73));
    const QImage shown =
        control<TImage>(*form_, "Image1")->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor background = form_->palette().color(QPalette::Window);
    int opaqueCompared = 0;
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 73; ++x) {
            const QColor source = coins.pixelColor(x, y);
            if (source.alpha() == 255) {
                QCOMPARE(shown.pixelColor(x, y), source);
                ++opaqueCompared;
            } else if (source.alpha() == 0) {
                QCOMPARE(shown.pixelColor(x, y), background);
            }
        }
    QVERIFY(opaqueCompared > 500);
    for (int x = 0; x < 73; ++x)
        QCOMPARE(shown.pixelColor(x, 72), background);
}

void WindowTest::picksTheCoinImageByColourDepth()
{
    QCOMPARE(TImage::imageIndexForDepth(32), 1);
    QCOMPARE(TImage::imageIndexForDepth(16), 1);
    QCOMPARE(TImage::imageIndexForDepth(8), 0);
    QCOMPARE(TImage::imageIndexForDepth(4), 0);
}

void WindowTest::onlyTheButtonShowsItsTooltip()
{
    restPointerOn(control<TEdit>(*form_, "Edit1"));
    QVERIFY(!QToolTip::isVisible());
    movePointerTo(control<TButton>(*form_, "Button1"));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QCOMPARE(QToolTip::text(), QStringLiteral("Rozmením sumu na jednotlivé platidlá."));
}

// Not yet 400 ms after the pointer comes over the button, and 600 ms after it.
void WindowTest::tooltipShowsHalfASecondAfterThePointerComes()
{
    TButton *button = control<TButton>(*form_, "Button1");
    movePointerTo(control<TEdit>(*form_, "Edit1"));
    TipLooks looks({400, 600});
    OnEvent arrival(button, QEvent::Enter, [&looks](QObject *) { looks.start(); });
    movePointerTo(button);
    QTRY_VERIFY_WITH_TIMEOUT(looks.done(), 5000);
    QCOMPARE(looks.seen(), QStringLiteral("400 ms: hidden, 600 ms: shown"));
}

// Still shown 2.25 s after it shows, gone 2.75 s after.
void WindowTest::tooltipShowsForTwoAndAHalfSeconds()
{
    movePointerTo(control<TEdit>(*form_, "Edit1"));
    TipLooks looks({2250, 2750});
    OnEvent shown(qApp, QEvent::Show, [&looks](QObject *watched) {
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->windowType() == Qt::ToolTip)
            looks.start();
    });
    movePointerTo(control<TButton>(*form_, "Button1"));
    QTRY_VERIFY_WITH_TIMEOUT(looks.done(), 8000);
    QCOMPARE(looks.seen(), QStringLiteral("2250 ms: shown, 2750 ms: hidden"));
}

// Any key, and any mouse button pressed on the button, ends the tooltip: at once
// while it is shown, and before it shows it never does (until the pointer comes
// again). The pointer stays over the button.
void WindowTest::tooltipEnds_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<bool>("whileShown");

    QTestEventList digit, shift, escape, altR, leftClick, rightClick;
    digit.addKeyClick(Qt::Key_5);
    shift.addKeyPress(Qt::Key_Shift);
    shift.addKeyRelease(Qt::Key_Shift);
    escape.addKeyClick(Qt::Key_Escape);
    altR.addKeyClick(Qt::Key_R, Qt::AltModifier);
    leftClick.addMouseClick(Qt::LeftButton); // in the middle of the control, where the pointer rests
    rightClick.addMouseClick(Qt::RightButton);
    const std::tuple<const char *, const char *, QTestEventList> rows[] = {
        {"5 typed in Edit1", "Edit1", digit},
        {"Shift in Edit1", "Edit1", shift},
        {"Esc in Edit1", "Edit1", escape},
        {"Alt+R in Edit1", "Edit1", altR},
        {"left click on Button1", "Button1", leftClick},
        {"right click on Button1", "Button1", rightClick},
    };
    for (const auto &[name, on, events] : rows) {
        QTest::addRow("%s while shown", name) << on << events << true;
        QTest::addRow("%s before it shows", name) << on << events << false;
    }
}

void WindowTest::tooltipEnds()
{
    QFETCH(QString, on);
    QFETCH(QTestEventList, events);
    QFETCH(bool, whileShown);

    movePointerTo(control<TEdit>(*form_, "Edit1"));
    movePointerTo(control<TButton>(*form_, "Button1"));
    if (whileShown)
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    TipLooks looks({0, 1000});
    events.simulate(control(*form_, on));
    looks.start();
    QTRY_VERIFY_WITH_TIMEOUT(looks.done(), 5000);
    QCOMPARE(looks.seen(), QStringLiteral("0 ms: hidden, 1000 ms: hidden"));
}
void WindowTest::tooltipHidesAtOnceWhenThePointerLeaves()
{
    movePointerTo(control<TEdit>(*form_, "Edit1"));
    movePointerTo(control<TButton>(*form_, "Button1"));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    movePointerTo(control<TEdit>(*form_, "Edit1"));
    QVERIFY(!QToolTip::isVisible());
}

// Once shown and gone, the tooltip waits until the pointer leaves the button and comes back.
void WindowTest::tooltipShowsOnceEachTimeThePointerComes()
{
    TButton *button = control<TButton>(*form_, "Button1");
    movePointerTo(control<TEdit>(*form_, "Edit1"));
    movePointerTo(button);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);

    // The pointer stays: the toolkit asks for the tip again as the pointer rests,
    // and may send the button another Enter as the tip goes.
    restPointerOn(button);
    const QPoint inside = button->rect().center();
    QEnterEvent enterAgain(inside, inside, button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enterAgain);
    bool shownAgain = true;
    bool looked = false;
    QTimer::singleShot(1000, [&] { shownAgain = QToolTip::isVisible(); looked = true; });
    QTRY_VERIFY(looked);
    QVERIFY(!shownAgain);

    movePointerTo(control<TEdit>(*form_, "Edit1"));
    movePointerTo(button);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
}

// As with the desktop's own tooltips, a window in the background shows none.
void WindowTest::tooltipShowsOnlyInTheActiveWindow()
{
    movePointerTo(control<TEdit>(*form_, "Edit1"));
    QWidget other;
    other.setGeometry(0, 0, 100, 50);
    other.show();
    QVERIFY(activate(&other));
    TipLooks looks({1000});
    movePointerTo(control<TButton>(*form_, "Button1"));
    looks.start();
    QTRY_VERIFY_WITH_TIMEOUT(looks.done(), 5000);
    QCOMPARE(looks.seen(), QStringLiteral("1000 ms: hidden"));
}

// Where the pointer is when the tooltip shows, not where it came over the button.
void WindowTest::tooltipShowsJustBelowThePointer()
{
    TButton *button = control<TButton>(*form_, "Button1");
    movePointerTo(control<TEdit>(*form_, "Edit1"));
    movePointerTo(button, QPoint(4, 4));
    const QPoint resting(button->width() - 6, button->height() - 6);
    movePointerTo(button, resting);
    QTRY_VERIFY_WITH_TIMEOUT(shownTip(), 2000);
    const QPoint pointer = button->mapToGlobal(resting);
    const QPoint tip = shownTip()->geometry().topLeft();
    QVERIFY2(tip.y() > pointer.y() && tip.y() <= pointer.y() + 32 && qAbs(tip.x() - pointer.x()) <= 16,
             qPrintable(QStringLiteral("pointer at %1,%2, tooltip at %3,%4")
                            .arg(pointer.x()).arg(pointer.y()).arg(tip.x()).arg(tip.y())));
}

void WindowTest::scalesControlsToTheTextHeight()
{
    QCOMPARE(QFontMetrics(form_->font()).height(), 13); // either window font needs no scaling
    QCOMPARE(control<TMemo>(*form_, "Memo1")->geometry(), QRect(88, 344, 153, 73));

    scaleToTextHeight(control(*form_, "ClientArea"), 26);
    QCOMPARE(control<TMemo>(*form_, "Memo1")->geometry(), QRect(176, 688, 306, 146));
    QCOMPARE(control<TButton>(*form_, "Button1")->geometry(), QRect(304, 64, 178, 50));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->pos(), QPoint(16, 64));
    QCOMPARE(control<TEdit>(*form_, "Edit1")->height(),
             21); // the designed height: it follows the font, not the scale
    QCOMPARE(control(*form_, "ClientArea")->size(), QSize(482, 834));
}

void WindowTest::handlerErrorIsShownAndTheWindowGoesOn()
{
    form_.reset();
    auto failing = std::make_unique<FailingForm>();
    failing->show();
    QVERIFY(activate(failing.get()));
    failing->failFromRow = 3;

    QTest::keyClicks(control<TEdit>(*failing, "Edit1"), QStringLiteral("12345"));
    MessageBoxSeen seen;
    answerNextMessageBox(seen);
    QTest::keyClick(control<TEdit>(*failing, "Edit1"), Qt::Key_Return);

    QCOMPARE(seen.title, QStringLiteral("Kelimar"));
    QCOMPARE(seen.text, QStringLiteral("Pole sa nedá zapísať."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // What the run wrote before the error stays.
    QCOMPARE(resultTexts(*failing).mid(0, 6), kResults12345.mid(0, 6));
    QCOMPARE(control<TEdit>(*failing, "Edit8")->text(), QString());
    QVERIFY(failing->isVisible());

    failing->failFromRow = -1;
    QTest::keyClick(control<TEdit>(*failing, "Edit1"), Qt::Key_Return);
    QCOMPARE(resultTexts(*failing), kResults12345);
}

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
