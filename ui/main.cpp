// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "Startup.h"
#include "Unit1.h"

#include <QApplication>

// Returns startup's own answer when no window is needed, and otherwise the result of running the
// window.
int main(int argc, char *argv[])
{
    Startup startup(argc, argv);
    if (startup.answersWithoutWindow())
        return startup.answerWithoutWindow();
    // The form is built inside the callback because a QWidget needs an existing QApplication.
    return startup.runWindow([](QApplication &application) {
        setUpApplication(application);
        return std::make_unique<TForm1>();
    });
}
