// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "CommandLine.h"
#include "SessionEnd.h"
#include "StartMessages.h"
#include "StartRequest.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    catchSessionEnd();
    CommandLine commandLine(argc, argv);
    if (commandLine.asksForAnswer())
        return commandLine.printAnswer();
    holdStartMessages(commandLine.displayArgument());
    try {
        QApplication application(commandLine.toolkitArgumentCount(), commandLine.toolkitArguments());
        releaseStartMessages();
        setUpApplication(application);
        closeWindowsAtSessionEnd(application);

        TForm1 form;
        // The session ended while the program started: nothing to show.
        if (sessionEnding())
            return 0;
        showAsStartRequested(form);
        return QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kelimar: %s\n", error.what());
        return 1;
    }
}
