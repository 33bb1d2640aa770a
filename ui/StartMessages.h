// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's messages while the program starts. Without a display Qt prints what it
// tried, then that reinstalling the application may fix the problem, and aborts;
// the program says instead, in one line, that it needs a graphical desktop and
// which display it tried, and ends with exit code 1.
#pragma once

// Installs the program's message handler, from the start of the program on.
// Until releaseStartMessages, Qt's messages are held back. A fatal message ends
// the program with exit code 1 and one line on standard error: the one about the
// display if no platform could be started, otherwise Qt's own. displayArgument is
// the display named on the command line (-display), or null.
void holdStartMessages(const char *displayArgument);

// Prints the messages held back, as Qt would have, and from now on every message
// straight away. Call once the application object exists.
void releaseStartMessages();
