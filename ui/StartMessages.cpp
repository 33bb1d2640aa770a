// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartMessages.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler defaultMessageHandler = nullptr;
const char *displayArgument = nullptr;
std::mutex heldMessagesMutex;
bool holding = false;
std::vector<HeldMessage> heldMessages;

void printHeldMessages(const std::vector<HeldMessage> &messages)
{
    for (const HeldMessage &message : messages) {
        const char *category = message.category.isNull() ? nullptr : message.category.constData();
        defaultMessageHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, category), message.text);
    }
}

// That the program needs a graphical desktop, and the displays tried: the X11 display
// named on the command line or in DISPLAY, and the Wayland display in WAYLAND_DISPLAY.
QString noDisplayMessage()
{
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QString needed = QStringLiteral("program potrebuje grafické prostredie, ");
    if (!displayArgument && x11.isEmpty() && wayland.isEmpty())
        return needed + QStringLiteral("no nie je nastavený žiadny displej (DISPLAY ani WAYLAND_DISPLAY)");
    QStringList tried;
    if (displayArgument)
        tried << QStringLiteral("-display ") + QString::fromLocal8Bit(displayArgument);
    else if (!x11.isEmpty())
        tried << QStringLiteral("DISPLAY=") + QString::fromLocal8Bit(x11);
    else
        tried << QStringLiteral("DISPLAY nie je nastavená");
    if (!wayland.isEmpty())
        tried << QStringLiteral("WAYLAND_DISPLAY=") + QString::fromLocal8Bit(wayland);
    else
        tried << QStringLiteral("WAYLAND_DISPLAY nie je nastavená");
    return needed +
           QStringLiteral("no displej sa nepodarilo otvoriť (%1)").arg(tried.join(QStringLiteral(", ")));
}

// Holds Qt's messages back while the program starts. Qt ends a failed start (no
// display, say) with an abort; the program ends it with exit code 1 instead.
void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        {
            const std::lock_guard lock(heldMessagesMutex);
            if (holding) {
                heldMessages.push_back({type, QByteArray(context.category), message});
                return;
            }
        }
        defaultMessageHandler(type, context, message);
        return;
    }
    if (QGuiApplication::platformName().isEmpty()) {
        // What Qt printed on the way names the same display and adds nothing the user can act on.
        std::fprintf(stderr, "kelimar: %s\n", qUtf8Printable(noDisplayMessage()));
    } else {
        const std::lock_guard lock(heldMessagesMutex);
        printHeldMessages(heldMessages);
        std::fprintf(stderr, "kelimar: %s\n", qUtf8Printable(message));
    }
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void holdStartMessages(const char *display)
{
    displayArgument = display;
    // An empty WAYLAND_DISPLAY names no display, yet Qt then tries Wayland first,
    // and without XDG_RUNTIME_DIR libwayland complains on standard error itself.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qunsetenv("WAYLAND_DISPLAY");
    holding = true;
    defaultMessageHandler = qInstallMessageHandler(handleMessage);
}

void releaseStartMessages()
{
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMessagesMutex);
        holding = false;
        messages.swap(heldMessages);
    }
    printHeldMessages(messages);
}
