#include "Unit1.h"

#include <QApplication>
#include <QIcon>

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
    defaultMessageHandler = qInstallMessageHandler(endOnFatalMessage);
    try {
        QApplication application(argc, argv);
        const QString title = QString::fromUtf8(kTitle.data(), static_cast<qsizetype>(kTitle.size()));
        QApplication::setApplicationName(title);
        QApplication::setApplicationDisplayName(title);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.ico")));

        TForm1 form;
        form.show();
        return QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kelimar: %s\n", error.what());
        return 1;
    }
}
