#include "SessionEnd.h"

#include <QApplication>

#ifdef Q_OS_UNIX

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler only writes a byte into this pipe; the message loop reads
// it, so that the windows are closed outside the handler.
int signalPipe[2] = {-1, -1};

void WriteToSignalPipe(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool MakeSignalPipe()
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

} // namespace

void CloseWindowsAtSessionEnd(QApplication &application)
{
    if (!MakeSignalPipe())
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // The last window closed ends the message loop.
        QApplication::closeAllWindows();
    });

    struct sigaction action {};
    action.sa_handler = WriteToSignalPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction inherited {};
        if (::sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

#else

// Windows has none of these signals; it ends a session through window messages that Qt handles.
void CloseWindowsAtSessionEnd(QApplication &)
{
}

#endif
