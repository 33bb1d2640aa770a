// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartMessages.h"

#include "ConsoleText.h"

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
const char *platformArgument = nullptr;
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

struct PlatformTried {
    QString name;
    bool installed;
};

// The platforms Qt tried, in its order. Qt names each one that did not start in a
// message of the category qt.qpa.plugin: "Could not find the Qt platform plugin
// "NAME" ..." when it is not installed, "Could not load ..." when it is.
std::vector<PlatformTried> platformsTried(const std::vector<HeldMessage> &messages)
{
    std::vector<PlatformTried> tried;
    for (const HeldMessage &message : messages) {
        if (message.category != "qt.qpa.plugin")
            continue;
        const QString name = message.text.section(u'"', 1, 1);
        if (message.text.startsWith(QLatin1String("Could not find the Qt platform plugin ")))
            tried.push_back({name, false});
        else if (message.text.startsWith(QLatin1String("Could not load the Qt platform plugin ")))
            tried.push_back({name, true});
    }
    return tried;
}

// How the platform was asked for: "-platform NAME", "QT_QPA_PLATFORM=NAME", or empty
// where Qt chose it.
QString platformRequest()
{
    if (platformArgument)
        return QStringLiteral("-platform ") + QString::fromLocal8Bit(platformArgument);
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM");
    return {};
}

// The X11 display as Qt tries it: named on the command line, or in DISPLAY.
QString x11Display()
{
    if (displayArgument)
        return QStringLiteral("-display ") + QString::fromLocal8Bit(displayArgument);
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY");
    return QStringLiteral("DISPLAY nie je nastavená");
}

// The Wayland display, in WAYLAND_DISPLAY.
QString waylandDisplay()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("WAYLAND_DISPLAY=") + qEnvironmentVariable("WAYLAND_DISPLAY");
    return QStringLiteral("WAYLAND_DISPLAY nie je nastavená");
}

// That the program needs a graphical desktop, and why no platform started: for each
// platform tried, that it is not installed, or the display it could not open.
QString noPlatformMessage(const std::vector<HeldMessage> &messages)
{
    const QString request = platformRequest();
    const QString asked = request.isEmpty() ? QStringLiteral("predvolená platforma Qt") : request;
    QStringList reasons;
    QStringList displays;
    for (const auto &[name, installed] : platformsTried(messages)) {
        const bool wayland = name.startsWith(QLatin1String("wayland"));
        if (!installed) {
            reasons << QStringLiteral("platforma „%1“ nie je nainštalovaná (%2)").arg(name, asked) +
                           (wayland ? QStringLiteral(", prináša ju balík qt6-wayland") : QString());
        } else if (name == QLatin1String("xcb")) {
            displays << x11Display();
        } else if (wayland) {
            displays << waylandDisplay();
        } else {
            reasons << QStringLiteral("platformu „%1“ sa nepodarilo spustiť (%2)").arg(name, asked);
        }
    }
    // Where Qt named no platform (its messages switched off), the displays it may have tried.
    if (reasons.isEmpty() && displays.isEmpty())
        displays << x11Display() << waylandDisplay();
    if (!displays.isEmpty()) {
        if (request.isEmpty() && !displayArgument && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            reasons << QStringLiteral("nie je nastavený žiadny displej (DISPLAY ani WAYLAND_DISPLAY)");
        } else {
            if (!request.isEmpty())
                displays.prepend(request);
            reasons << QStringLiteral("displej sa nepodarilo otvoriť (%1)")
                           .arg(displays.join(QStringLiteral(", ")));
        }
    }
    return QStringLiteral("program potrebuje grafické prostredie, no ") + reasons.join(QStringLiteral("; "));
}

// Whether the fatal message is Qt's last word when none of the platforms it tried
// started, each named on the way. (A platform may also end the start itself, with a
// fatal message of its own, before Qt names it.)
bool noPlatformStarted(const QString &message)
{
    return QGuiApplication::platformName().isEmpty() &&
           message.startsWith(QLatin1String(
               "This application failed to start because no Qt platform plugin could be initialized"));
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
    const std::lock_guard lock(heldMessagesMutex);
    if (noPlatformStarted(message)) {
        // Qt's messages on the way are left out: the one line says what they say, and
        // what the user can act on.
        writeConsoleText(ConsoleStream::Error, ("kelimar: " + noPlatformMessage(heldMessages) + u'\n').toStdString());
    } else {
        // A platform, or the program, ended its own start: Qt's words, as Qt said them.
        printHeldMessages(heldMessages);
        writeConsoleText(ConsoleStream::Error, ("kelimar: " + message + u'\n').toStdString());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void holdStartMessages(const char *platform, const char *display)
{
    platformArgument = platform;
    displayArgument = display;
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
