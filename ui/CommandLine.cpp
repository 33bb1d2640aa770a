/*
 * Sorts the arguments, in the constructor, into a text to print and a shorter list for Qt. That
 * list keeps the program name and the platform or display options with their values; the rest is
 * dropped. PrintAnswer writes the text and returns an exit code.
 */
#include "CommandLine.h"

#include "ChangeCalculation.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *kUsage = "Použitie: kelimar [--help | --version]\n"
                               "Otvorí okno, ktoré rozmení celočíselnú sumu peňazí na platidlá\n"
                               "5000, 1000, 500, 200, 100, 50, 20, 10, 5, 2 a 1.\n"
                               "\n"
                               "  --help     vypíše tento text a skončí\n"
                               "  --version  vypíše verziu programu a skončí\n"
                               "\n"
                               "Iné argumenty program nepoužíva. Displej určujú premenné prostredia\n"
                               "DISPLAY a WAYLAND_DISPLAY, alebo voľby -platform a -display.\n";

// Qt's options that choose where the window opens, each followed by its value;
// Qt takes them with one dash or two.
bool ChoosesPlatformOrDisplay(const char *argument)
{
    // Skipping one dash lets --display compare as -display.
    if (std::strncmp(argument, "--", 2) == 0)
        ++argument;
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "-display") == 0;
}

bool IsDisplayOption(const char *argument)
{
    return std::strcmp(argument, "-display") == 0 || std::strcmp(argument, "--display") == 0;
}

} // namespace

CommandLine::CommandLine(int argc, char *argv[])
{
    if (argc > 0)
        toolkitArguments_.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        // The first request wins: with --version --help the answer stays the version.
        if (answer_.empty() && std::strcmp(argument, "--help") == 0) {
            answer_ = kUsage;
        } else if (answer_.empty() && std::strcmp(argument, "--version") == 0) {
            answer_ = std::string(kTitle) + " " + KELIMAR_VERSION + "\n";
        } else if (ChoosesPlatformOrDisplay(argument) && i + 1 < argc) {
            if (IsDisplayOption(argument))
                displayArgument_ = argv[i + 1];
            toolkitArguments_.push_back(argv[i]);
            // Stepping i here consumes the value, so in -display --help the second word does not
            // ask for help.
            toolkitArguments_.push_back(argv[++i]);
        }
    }
    // Taken before the null pointer is added, so the count leaves it out, as argc does.
    toolkitArgumentCount_ = static_cast<int>(toolkitArguments_.size());
    // Like the argv of main, the list ends with a null pointer.
    toolkitArguments_.push_back(nullptr);
}

int CommandLine::PrintAnswer() const
{
    const bool written = std::fputs(answer_.c_str(), stdout) >= 0;
    // Output may be buffered, so a write error can surface only at the flush; either failure gives
    // 1.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
