// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include "Banner.h"
#include "ConsoleText.h"
#include "Identity.h"

#include <string_view>

namespace {

constexpr const char *kUsage = "Použitie: kelimar [--help | --version | --breakdown [--csv] [SUMA...]]\n"
                               "Otvorí okno, ktoré rozmení celočíselnú sumu peňazí na platidlá\n"
                               "5000, 1000, 500, 200, 100, 50, 20, 10, 5, 2 a 1.\n"
                               "V okne kláves F1 ukáže verziu, autorské práva a licencie programu a Qt.\n"
                               "\n"
                               "  --help     vypíše tento text a skončí\n"
                               "  --version  vypíše verziu a licenciu programu a skončí\n"
                               "  --breakdown [--csv] [SUMA...]\n"
                               "             bez okna rozmení každú SUMU ako okno a vypíše aj súčty za všetky;\n"
                               "             bez SUMY alebo s - číta sumy zo štandardného vstupu, po riadkoch\n"
                               "  --csv      to isté ako tabuľka CSV: riadok za každú sumu a riadok súčtov\n"
                               "\n"
#ifdef _WIN32
                               // kelimar.com, which the console finds first, waits for the window.
                               "Iné argumenty program nepoužíva. Spustený z príkazového riadka\n"
                               "čaká, kým sa okno nezatvorí.\n";
#else
                               "Iné argumenty program nepoužíva. Displej určujú premenné prostredia\n"
                               "DISPLAY a WAYLAND_DISPLAY, alebo voľby -platform a -display.\n";
#endif

// What --version says below the name and version, in the form of GNU programs, in Slovak like --help.
constexpr const char *kCopyrightAndLicence =
    "Copyright © " KELIMAR_COPYRIGHT_YEAR " " KELIMAR_VENDOR "\n"
    "Licencia GPLv3+: GNU GPL verzie 3 alebo neskoršej <https://gnu.org/licenses/gpl.html>.\n"
    "Toto je slobodný softvér: môžete ho slobodne meniť a šíriť.\n"
    "Neposkytuje sa ŽIADNA ZÁRUKA v rozsahu povolenom zákonom.\n";

// The name of an option as Qt reads it, behind one dash or two; empty for an argument without a dash.
std::string_view qtOptionName(std::string_view argument)
{
    if (!argument.starts_with('-'))
        return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

// With --breakdown or --csv every other argument is an amount ("-" the lines of
// standard input); after "--" even those two are.
std::optional<BreakdownRequest> readBreakdownRequest(int argc, char *argv[])
{
    BreakdownRequest request;
    bool asked = false;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--")
            options = false;
        else if (options && argument == "--breakdown")
            asked = true;
        else if (options && argument == "--csv")
            asked = request.csv = true;
        else
            request.amounts.push_back({i, argument});
    }
    if (!asked)
        return std::nullopt;
    return request;
}

} // namespace

CommandLine::CommandLine(int argc, char *argv[])
{
    if (argc > 0)
        toolkitArguments_.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::string_view option = qtOptionName(argument);
        if (answer_.empty() && argument == "--help") {
            answer_ = kUsage;
        } else if (answer_.empty() && argument == "--version") {
            answer_ = std::string(kTitle) + " " + KELIMAR_VERSION + "\n" + kCopyrightAndLicence;
        } else if ((option == "platform" || option == "display") && i + 1 < argc) {
            // Where the window opens, the one choice left to Qt, with its value.
            if (option == "platform")
                platformArgument_ = argv[i + 1];
            else
                displayArgument_ = argv[i + 1];
            toolkitArguments_.push_back(argv[i]);
            toolkitArguments_.push_back(argv[++i]);
        }
    }
    breakdown_ = readBreakdownRequest(argc, argv);
    toolkitArgumentCount_ = static_cast<int>(toolkitArguments_.size());
    // Like the argv of main, the list ends with a null pointer.
    toolkitArguments_.push_back(nullptr);
}

int CommandLine::printAnswer() const
{
    return writeConsoleText(ConsoleStream::Output, answer_) ? 0 : 1;
}
