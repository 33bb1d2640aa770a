// What the program sets up on the application object before it creates its window.
#pragma once

class QApplication;

// Sets the title, icon and font, and arranges for the toolkit's own Slovak
// texts (context menus, message box buttons, the names of actions) to be read
// at their first use, where they are installed; without them the toolkit keeps
// its defaults. Returns whether the Slovak texts were found.
bool SetUpApplication(QApplication &application);

// Reads the toolkit's Slovak texts now, unless that has happened already.
void LoadToolkitTexts();
