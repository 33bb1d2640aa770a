// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program sets up on the application object before it creates its window.
#pragma once

class QApplication;

// Sets the title, the menu entry's name, the icon and the font, installs what a
// screen reader needs beyond Qt's own (Accessibility.h), and installs
// the toolkit's own Slovak texts (context menus, message box buttons, the names
// of actions a screen reader announces) where they are installed; without them
// the toolkit keeps its defaults. Returns whether the Slovak texts were found.
bool setUpApplication(QApplication &application);
