// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The start request's show state: on Windows the one a shortcut's "Run" setting or
// `start /max` and `/min` give the process. Qt shows its first window with SW_SHOWNORMAL
// and leaves the request to the system, which need not apply it to that (Wine does not).
#pragma once

class QWidget;

// Shows the main window maximised or minimised where the program was started so,
// otherwise in its normal state. Call once, for the first window shown.
void showAsStartRequested(QWidget &window);
