#include "Application.h"
#include "SessionEnd.h"
#include "StartRequest.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// Qt ends a failed start (no display, say) with an abort; end it with exit code 1 instead.
void endOnFatalMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        defaultMessageHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "kelimar: %s\n", qUtf8Printable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    catchSessionEnd();
    defaultMessageHandler = qInstallMessageHandler(endOnFatalMessage);
    try {
        QApplication application(argc, argv);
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
