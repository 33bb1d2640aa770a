// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "CommandLine.h"
#include "ConsoleText.h"
#include "SessionEnd.h"
#include "StartMessages.h"
#include "StartRequest.h"
#include "Unit1.h"

#include <QApplication>

#include <exception>
#include <string>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A launcher may start the program with standard input, output or error closed. The
// next file the program opens would take that number: the session-end pipe, say, which
// would then read whatever is written to standard error as the end of the session. As
// daemons do, /dev/null takes each closed one first.
void openClosedStandardDescriptors()
{
#ifdef Q_OS_UNIX
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // The lowest free number: this one, as those below it are open.
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", O_RDWR);
    }
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine commandLine(argc, argv);
    // Answered first: with standard output closed the answer cannot be written, and a
    // breakdown needs no display.
    if (commandLine.asksForAnswer())
        return commandLine.printAnswer();
    if (commandLine.asksForBreakdown())
        return breakDownAmounts(commandLine.breakdownRequest());
    openClosedStandardDescriptors();
    catchSessionEnd();
    holdStartMessages(commandLine.platformArgument(), commandLine.displayArgument());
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
        writeConsoleText(ConsoleStream::Error, std::string("kelimar: ") + error.what() + "\n");
        return 1;
    }
}
