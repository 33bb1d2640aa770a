// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up's way to the window, in this process on Qt's offscreen platform: the
// window it is given is shown and the message loop's end is the exit code; an error
// while the window is made ends the start with exit code 1. Each case runs in a
// process of its own (CMakeLists.txt): the start-up takes over the process's signals
// and messages, once.
#include "Startup.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <stdexcept>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void windowIsShownUntilItCloses();
    void errorWhileMakingTheWindowEndsWithCodeOne();
};

void StartupTest::windowIsShownUntilItCloses()
{
    char program[] = "kelimar";
    char *arguments[] = {program, nullptr};
    Startup startup(1, arguments);
    QVERIFY(!startup.answersWithoutWindow());
    bool shownWhenClosed = false;
    const int exitCode = startup.runWindow([&shownWhenClosed](QApplication &) {
        auto window = std::make_unique<QWidget>();
        QWidget *shown = window.get();
        QTimer::singleShot(0, shown, [shown, &shownWhenClosed] {
            shownWhenClosed = shown->isVisible();
            shown->close();
        });
        return window;
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(shownWhenClosed);
}

void StartupTest::errorWhileMakingTheWindowEndsWithCodeOne()
{
    char program[] = "kelimar";
    char *arguments[] = {program, nullptr};
    Startup startup(1, arguments);
    const int exitCode = startup.runWindow([](QApplication &) -> std::unique_ptr<QWidget> {
        throw std::runtime_error("the layout cannot be read");
    });
    QCOMPARE(exitCode, 1);
}

QTEST_APPLESS_MAIN(StartupTest)
#include "StartupTest.moc"
