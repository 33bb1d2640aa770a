// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// F1 on the real window: the program's notice, what it tells, how it closes and
// where the focus goes back to.
#include "AboutBox.h"
#include "FormFixture.h"
#include "Identity.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// The notice, when it is open over the window.
TAboutBox *openNotice()
{
    return qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
}

// Everything the notice shows, one label a line.
QString shownText(const TAboutBox &notice)
{
    QStringList texts;
    for (const QLabel *label : notice.findChildren<QLabel *>())
        texts << label->text();
    return texts.join(u'\n');
}

// Waits until the window is the application's active one. Qt counts a box open
// over a window as active while that window still is, so the application's
// active window tells. On Wayland the test compositor activates nothing
// (FormFixture.h), and the test does.
bool becameActive(QWidget *window)
{
    if (onWayland()) {
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        QApplication::setActiveWindow(window);
    }
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Once a box over a window has closed, the desktop makes that window active
// again (Windows, an X11 window manager, a Wayland compositor). Qt's offscreen
// platform and the test compositor leave no window active, and the test then
// activates it as a desktop does; another window active instead fails.
bool returnedTo(QWidget *window)
{
    const QWidget *active = QApplication::activeWindow();
    if (active && active != window)
        return false;
    if (!active && !onWayland())
        window->activateWindow();
    return becameActive(window);
}

} // namespace

class AboutBoxTest : public FreshFormTest {
    Q_OBJECT

private slots:
    void closesAndTheFocusComesBack_data();
    void closesAndTheFocusComesBack();
    void tellsBothNoticesAndWhereTheLicencesAre();
    void aboutQtOpensOverTheNotice_data();
    void aboutQtOpensOverTheNotice();

private:
    // Presses F1 in a control of the window; the notice that opens, active.
    TAboutBox *pressF1(QWidget *in)
    {
        QTest::keyClick(in, Qt::Key_F1);
        if (!QTest::qWaitFor([] { return openNotice() != nullptr; }))
            return nullptr;
        TAboutBox *notice = openNotice();
        return becameActive(notice) ? notice : nullptr;
    }
};

// From several controls of the window F1 opens the notice with the focus on
// its close button; each way of closing it takes the focus back to the control
// it came from, with the caret and selection there as they were, and nothing
// in the window has changed.
void AboutBoxTest::closesAndTheFocusComesBack_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("clicked"); // in the notice, first
    QTest::addColumn<QTestEventList>("keys"); // then, to the control with the focus

    QTestEventList escape;
    escape.addKeyClick(Qt::Key_Escape);
    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    QTestEventList keypadEnter;
    keypadEnter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);

    QTest::newRow("Edit1, Escape") << "Edit1" << "" << escape;
    QTest::newRow("Edit1, Enter") << "Edit1" << "" << enter;
    QTest::newRow("Edit2, keypad Enter") << "Edit2" << "" << keypadEnter;
    QTest::newRow("Edit23, Escape") << "Edit23" << "" << escape;
    QTest::newRow("Memo1, Enter") << "Memo1" << "" << enter;
    QTest::newRow("Memo1, click on Zavrieť") << "Memo1" << "CloseButton" << QTestEventList();
    QTest::newRow("Button1, Escape") << "Button1" << "" << escape;
    QTest::newRow("Button1, Enter") << "Button1" << "" << enter;
    QTest::newRow("Edit1, click into a text, Enter") << "Edit1" << "ProgramNotice" << enter;
    QTest::newRow("Edit1, click into a text, Escape") << "Edit1" << "LicenceTexts" << escape;
}

void AboutBoxTest::closesAndTheFocusComesBack()
{
    QFETCH(QString, from);
    QFETCH(QString, clicked);
    QFETCH(QTestEventList, keys);

    QTest::keyClicks(control<TEdit>(*form_, "Edit1"), QStringLiteral("12345"));
    control<TEdit>(*form_, "Edit1")->setCursorPosition(2);
    control<TEdit>(*form_, "Edit23")->setText(QStringLiteral("678"));
    QWidget *start = control(*form_, from);
    if (from != QLatin1String("Edit1"))
        start->setFocus(Qt::TabFocusReason);
    const auto *box = qobject_cast<QLineEdit *>(start);
    const QString selectedBefore = box ? box->selectedText() : QString();
    const int caretBefore = box ? box->cursorPosition() : -1;

    QPointer<TAboutBox> notice = pressF1(start);
    QVERIFY(notice);
    QCOMPARE(notice->windowTitle(), QStringLiteral("O programe Kelimar"));
    QCOMPARE(focusName(), QStringLiteral("CloseButton"));

    if (!clicked.isEmpty())
        QTest::mouseClick(control(*notice, clicked), Qt::LeftButton, {}, QPoint(5, 5));
    if (!keys.isEmpty()) {
        QCOMPARE(focusName(), clicked.isEmpty() ? QStringLiteral("CloseButton") : clicked);
        keys.simulate(QApplication::focusWidget());
    }

    QTRY_VERIFY(notice.isNull());
    QVERIFY(returnedTo(form_.get()));
    QCOMPARE(focusName(), from);
    if (box) {
        QCOMPARE(box->selectedText(), selectedBefore);
        QCOMPARE(box->cursorPosition(), caretBefore);
    }
    // Nothing ran: the texts are as they were, and the banner stays.
    QCOMPARE(control<TEdit>(*form_, "Edit1")->text(), QStringLiteral("12345"));
    QCOMPARE(control<TEdit>(*form_, "Edit23")->text(), QStringLiteral("678"));
    QCOMPARE(control<TEdit>(*form_, "Edit2")->text(), QString());
    QCOMPARE(control<TMemo>(*form_, "Memo1")->lines(), bannerLines());
}

void AboutBoxTest::tellsBothNoticesAndWhereTheLicencesAre()
{
    TAboutBox *notice = pressF1(control(*form_, "Edit1"));
    QVERIFY(notice);
    const QString shown = shownText(*notice);

    QVERIFY2(shown.contains(QStringLiteral("Kelimar, verzia " KELIMAR_VERSION "\n")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("© " KELIMAR_COPYRIGHT_YEAR " " KELIMAR_VENDOR "\n")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("GNU General Public License verzie 3 alebo")), qPrintable(shown));
    // The Qt it runs with, whatever Qt it was built with.
    QVERIFY2(shown.contains(QStringLiteral("Používa Qt %1\n").arg(QString::fromLatin1(qVersion()))),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("© The Qt Company Ltd.")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("GNU Lesser General Public License verzie 3")), qPrintable(shown));
#ifdef Q_OS_WIN
    const QString licences = QDir::toNativeSeparators(QApplication::applicationDirPath() + "/licenses");
    QVERIFY2(shown.contains(licences), qPrintable(shown));
#else
    for (const char *place : {"/usr/share/common-licenses", "/usr/share/doc"})
        QVERIFY2(shown.contains(QLatin1String(place)), qPrintable(shown));
#endif
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Qt's own "About Qt" opens over the notice, by the button's letter or by Tab
// and then Space or Enter, and once it is closed the notice is still open and
// active, with the focus where it was.
void AboutBoxTest::aboutQtOpensOverTheNotice_data()
{
    QTest::addColumn<QTestEventList>("pressing");
    QTest::addColumn<QString>("focusAfter");

    QTestEventList altQ;
    altQ.addKeyClick(Qt::Key_Q, Qt::AltModifier);
    QTestEventList tabSpace;
    tabSpace.addKeyClick(Qt::Key_Tab);
    tabSpace.addKeyClick(Qt::Key_Space);
    QTestEventList tabEnter;
    tabEnter.addKeyClick(Qt::Key_Tab);
    tabEnter.addKeyClick(Qt::Key_Return);

    // The letter presses the button and leaves the focus where it is.
    QTest::newRow("Alt+Q") << altQ << "CloseButton";
    QTest::newRow("Tab, Space") << tabSpace << "AboutQtButton";
    QTest::newRow("Tab, Enter") << tabEnter << "AboutQtButton";
}

void AboutBoxTest::aboutQtOpensOverTheNotice()
{
    QFETCH(QTestEventList, pressing);
    QFETCH(QString, focusAfter);

    QPointer<TAboutBox> notice = pressF1(control(*form_, "Edit1"));
    QVERIFY(notice);

    // Qt's box waits for its answer inside the press of the button: it is read
    // and closed while it waits.
    QString qtText;
    bool noticeBelow = false;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *qtBox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!qtBox || !becameActive(qtBox))
            return;
        watch.stop();
        qtText = qtBox->text();
        noticeBelow = notice && notice->isVisible();
        QTest::keyClick(qtBox->focusWidget() ? qtBox->focusWidget() : qtBox, Qt::Key_Escape);
    });
    watch.start();
    for (QTestEvent *event : std::as_const(pressing))
        event->simulate(QApplication::focusWidget());
    // The button's letter presses it a moment later.
    QTRY_VERIFY(!watch.isActive());

    QVERIFY2(qtText.contains(QString::fromLatin1(qVersion())), qPrintable(qtText));
    QVERIFY(noticeBelow);
    QVERIFY(notice);
    QCOMPARE(openNotice(), notice.data());
    QVERIFY(returnedTo(notice));
    QCOMPARE(focusName(), focusAfter);

    QTest::keyClick(control<QPushButton>(*notice, "CloseButton"), Qt::Key_Escape);
    QTRY_VERIFY(notice.isNull());
    QVERIFY(returnedTo(form_.get()));
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
}

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
