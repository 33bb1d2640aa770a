// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's messages while the program starts. When no platform can start, Qt prints
// what it tried, then that reinstalling the application may fix the problem, and
// aborts; the program says instead, in one line, that it needs a graphical desktop
// and why it has none: the platform asked for is not installed (for Wayland, with
// the package that brings it), or the display it tried cannot be opened. It ends
// with exit code 1.
#pragma once

// Installs the program's message handler, from the start of the program on.
// Until releaseStartMessages, Qt's messages are held back. A fatal message ends
// the program with exit code 1: with one line on standard error, why no platform
// could start, if Qt found none that did; otherwise with the messages held back
// and Qt's own.
// platformArgument and displayArgument are the platform and the display named on
// the command line (-platform, -display), or null.
void holdStartMessages(const char *platformArgument, const char *displayArgument);

// Prints the messages held back, as Qt would have, and from now on every message
// straight away. Call once the application object exists.
void releaseStartMessages();
