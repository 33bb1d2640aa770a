// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartRequest.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Maps the show state in the process's startup information to exactly one show call on the window.
void showAsStartRequested(QWidget &window)
{
#ifdef Q_OS_WIN
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // Without this flag wShowWindow carries no request and must not be read.
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            window.showMaximized();
            return;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            window.showMinimized();
            return;
        // Even SW_HIDE lands here, so the window still appears through show().
        default:
            break;
        }
    }
#endif
    window.show();
}
