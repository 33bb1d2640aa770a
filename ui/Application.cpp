// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Accessibility.h"
#include "Banner.h"
#include "Identity.h"
#include "WindowFont.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

bool setUpApplication(QApplication &application)
{
    const QString title = QString::fromUtf8(kTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // The menu entry's name: on Wayland it is the window's app id, by which the
    // desktop finds its icon and its launcher.
    QApplication::setDesktopFileName(QStringLiteral(KELIMAR_APP_ID));
#ifdef Q_OS_WIN
    // Windows shows a window's large icon in Alt+Tab and on the taskbar: with the larger
    // drawings of the program's icon it has one of its size, not the 16 pixels enlarged. The
    // title bar keeps the 16 pixels, which are MAINICON.ico's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kelimar.ico")));
#else
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.ico")));
#endif
    // One font for the window, its menus, tooltips and message boxes: the layout
    // cannot give a font's height in pixels. Set before the window exists, it is
    // every control's font from the start, and none is laid out a second time.
    addWindowFontFile();
    QApplication::setFont(windowFont());
    installAccessibility();

    auto *toolkitTexts = new QTranslator(&application);
    if (!toolkitTexts->load(QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete toolkitTexts;
        return false;
    }
    QApplication::installTranslator(toolkitTexts);
    return true;
}
