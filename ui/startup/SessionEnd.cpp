// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionEnd.h"

#include <QApplication>

#ifdef Q_OS_UNIX

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif

namespace {

// The handler writes a byte into this pipe; the message loop reads it and
// closes the windows outside the handler.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t sessionEndSignalled = 0;

// A clean end takes a moment; a thread stuck in a call that never returns
// would never get there, so the process ends on its own this long after the signal.
constexpr unsigned kSecondsToEnd = 2;

// On Linux the system call itself: _exit may be wrapped (a sanitizer checks for
// leaks there), and nothing but the end of the process belongs in a signal
// handler. Other systems have no such call; there _exit is the nearest.
void endNow(int)
{
#ifdef Q_OS_LINUX
    ::syscall(SYS_exit_group, 0);
#else
    ::_exit(0);
#endif
}

void noteSessionEnd(int signalNumber)
{
    const int savedErrno = errno;
    if (!sessionEndSignalled) {
        sessionEndSignalled = 1;
        ::alarm(kSecondsToEnd);
    }
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool makeSignalPipe()
{
    if (::pipe(signalPipe) != 0)
        return false;
    for (const int end : signalPipe) {
        // Non-blocking: a handler never waits on a full pipe, and reading stops when it is empty.
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

void handle(int signalNumber, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

void catchSessionEnd()
{
    if (!makeSignalPipe())
        return;
    handle(SIGALRM, endNow);
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction inherited {};
        if (::sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        handle(signalNumber, noteSessionEnd);
    }
}

void closeWindowsAtSessionEnd(QApplication &application)
{
    if (signalPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // The last window closed ends the message loop.
        QApplication::closeAllWindows();
    });
}

bool sessionEnding()
{
    return sessionEndSignalled != 0;
}

#else

// Windows has none of these signals; it ends a session through window messages that Qt handles.
void catchSessionEnd()
{
}

void closeWindowsAtSessionEnd(QApplication &)
{
}

bool sessionEnding()
{
    return false;
}

#endif
