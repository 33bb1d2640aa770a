// The end of the user's session on Unix: SIGTERM, SIGHUP and SIGINT close the
// program's windows as the window manager's close does, so that the message
// loop ends and the program exits with code 0. (The X session manager's end of
// the session needs nothing here: Qt's own answer to it closes the windows too.)
#pragma once

class QApplication;

// Call once, after the application object exists. A signal that the program
// was started ignoring (nohup, a background command) stays ignored.
void CloseWindowsAtSessionEnd(QApplication &application);
