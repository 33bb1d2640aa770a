#include "Application.h"
#include "CommandLine.h"
#include "SessionEnd.h"
#include "StartMessages.h"
#include "StartRequest.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    CatchSessionEnd();
    CommandLine commandLine(argc, argv);
    if (commandLine.AsksForAnswer())
        return commandLine.PrintAnswer();
    HoldStartMessages(commandLine.DisplayArgument());
    try {
        QApplication application(commandLine.ToolkitArgumentCount(), commandLine.ToolkitArguments());
        ReleaseStartMessages();
        SetUpApplication(application);
        CloseWindowsAtSessionEnd(application);

        TForm1 form;
        // The session ended while the program started: nothing to show.
        if (SessionEnding())
            return 0;
        ShowAsStartRequested(form);
        return QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kelimar: %s\n", error.what());
        return 1;
    }
}
