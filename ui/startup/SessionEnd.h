// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of the user's session on Unix: SIGTERM, SIGHUP and SIGINT close the
// program's windows as the window manager's close does, so that the message
// loop ends and the program exits with code 0. (The X session manager's end of
// the session needs nothing here: Qt's own answer to it closes the windows too.)
#pragma once

class QApplication;

// Call first thing in main, before the toolkit starts: from then on these
// signals are caught. A signal that the program was started ignoring (nohup, a
// background command) stays ignored. Once one has come, the program exits with
// code 0 at the latest two seconds later, even if its thread is stuck in a call
// that does not return (a desktop service that does not answer).
void catchSessionEnd();

// Call once the application object exists: signals caught before the message
// loop runs, and any after, close the windows once the loop runs.
void closeWindowsAtSessionEnd(QApplication &application);

// Whether a session-end signal has come since catchSessionEnd.
bool sessionEnding();
