// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader makes of the window, where Qt's own accessibility falls
// short: the window is a frame with a title, the status area is its status bar
// and is read whole, a text box reads its text whole and is named when the
// focus reaches it, empty or not, and the outcome of a calculation is spoken.
// Nothing here changes what the window draws.
#pragma once

class QWidget;

// Installs the window's accessible interfaces and the order of its focus
// reports, once the application object exists (then they take precedence over
// Qt's own). Without a screen reader they cost nothing.
void installAccessibility();

// A plain top-level widget is a "filler" to a screen reader, which then finds no
// window whose title or status bar it could read: the window is read as a window.
// Call before the window builds its controls, which ask for it as their parent.
void readAsWindow(QWidget &window);
