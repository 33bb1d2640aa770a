// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program does before its window: it reads the command line and answers
// there what needs no window; otherwise it makes the process fit to start the
// toolkit (standard descriptors, the session's end, the start messages), starts it
// and shows the window as the start was requested.
#pragma once

#include "CommandLine.h"

#include <functional>
#include <memory>

class QApplication;
class QWidget;

class Startup final {
public:
    Startup(int argc, char *argv[]);

    // Whether the command line is answered on standard output without a window:
    // --help, --version, --breakdown, --csv.
    bool answersWithoutWindow() const;
    // Answers it; returns the exit code.
    int answerWithoutWindow() const;

    // Starts the toolkit, sets the application up and makes the main window through
    // makeWindow, shows it and runs the message loop; returns the exit code. An error
    // on the way ends the program with one line on standard error and exit code 1.
    int runWindow(const std::function<std::unique_ptr<QWidget>(QApplication &)> &makeWindow);

private:
    CommandLine commandLine_;
};
