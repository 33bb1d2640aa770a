// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "BreakdownCommand.h"
#include "ConsoleText.h"
#include "SessionEnd.h"
#include "StartMessages.h"
#include "StartRequest.h"

#include <QApplication>
#include <QWidget>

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

// An empty WAYLAND_DISPLAY names no display, yet Qt then tries Wayland first, and
// without XDG_RUNTIME_DIR libwayland complains on standard error itself: an empty
// one is taken for none.
void forgetEmptyWaylandDisplay()
{
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qunsetenv("WAYLAND_DISPLAY");
}

} // namespace

Startup::Startup(int argc, char *argv[]) : commandLine_(argc, argv) {}

bool Startup::answersWithoutWindow() const
{
    return commandLine_.asksForAnswer() || commandLine_.asksForBreakdown();
}

int Startup::answerWithoutWindow() const
{
    // --help and --version first: with standard output closed the answer cannot be
    // written, and a breakdown needs no display.
    if (commandLine_.asksForAnswer())
        return commandLine_.printAnswer();
    return breakDownAmounts(commandLine_.breakdownRequest());
}

int Startup::runWindow(const std::function<std::unique_ptr<QWidget>(QApplication &)> &makeWindow)
{
    openClosedStandardDescriptors();
    catchSessionEnd();
    forgetEmptyWaylandDisplay();
    holdStartMessages(commandLine_.platformArgument(), commandLine_.displayArgument());
    try {
        QApplication application(commandLine_.toolkitArgumentCount(), commandLine_.toolkitArguments());
        releaseStartMessages();
        closeWindowsAtSessionEnd(application);
        const std::unique_ptr<QWidget> window = makeWindow(application);
        // The session ended while the program started: nothing to show.
        if (sessionEnding())
            return 0;
        showAsStartRequested(*window);
        return QApplication::exec();
    } catch (const std::exception &error) {
        writeConsoleText(ConsoleStream::Error, std::string("kelimar: ") + error.what() + "\n");
        return 1;
    }
}
