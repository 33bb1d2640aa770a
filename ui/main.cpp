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
        ShowAsStartRequested(form);
        return QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kelimar: %s\n", error.what());
        return 1;
    }
}
