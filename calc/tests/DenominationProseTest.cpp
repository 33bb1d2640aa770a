// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// The denominations that the documents write out in prose read as the program pays out.

#include "Breakdown.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// kDenominations as a sentence says them: "5000, 1000, ..., 2 and 1", in English or Slovak.
std::string spokenList(const std::string &conjunction)
{
    std::string list;
    for (std::size_t i = 0; i < kDenominations.size(); ++i) {
        if (i > 0)
            list += i + 1 == kDenominations.size() ? " " + conjunction + " " : ", ";
        list += std::to_string(kDenominations[i]);
    }
    return list;
}

// Every list in the text that holds the largest denomination: a run of numbers joined by ", ",
// " and " or " a ", from the first number of the run to its last, so that a number added before
// or after the denominations or one left out shows. Line breaks read as the blanks they are in a
// manual page or XML; a list split any other way reads as a shorter list, and fails.
std::vector<std::string> listsIn(const std::string &text)
{
    const std::string prose = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    const std::string joint = "(?:, | and | a )";
    const std::regex list(R"(\b(?:[0-9]+)" + joint + ")*" + std::to_string(kDenominations.front()) +
                          "(?:" + joint + "[0-9]+)+");
    std::vector<std::string> lists;
    for (auto match = std::sregex_iterator(prose.begin(), prose.end(), list); match != std::sregex_iterator();
         ++match)
        lists.push_back(match->str());
    return lists;
}

struct ProseFile {
    const char *name;
    const char *path; // in the source tree
    std::size_t lists;
};

void PrintTo(const ProseFile &file, std::ostream *os)
{
    *os << file.path;
}

class DenominationProseTest : public testing::TestWithParam<ProseFile> {};

TEST_P(DenominationProseTest, ListsTheDenominationsInOrder)
{
    const ProseFile &file = GetParam();
    std::ifstream stream(std::string(KELIMAR_SOURCE_DIR) + "/" + file.path, std::ios::binary);
    ASSERT_TRUE(stream) << "cannot read " << file.path;
    std::ostringstream text;
    text << stream.rdbuf();

    const std::vector<std::string> lists = listsIn(text.str());
    EXPECT_GE(lists.size(), file.lists) << file.path << " has lost a list of the denominations";
    for (const std::string &found : lists)
        EXPECT_TRUE(found == spokenList("and") || found == spokenList("a"))
            << file.path << " lists \"" << found << "\", the program pays out in " << spokenList("and");
}

const ProseFile kFiles[] = {
    {"ManualPage", "packaging/deb/kelimar.1.in", 1},
    {"SlovakManualPage", "packaging/deb/kelimar.sk.1.in", 1},
    {"AppStreamData", "packaging/kelimar.metainfo.xml.in", 2},
    {"DebianPackageDescription", "packaging/CMakeLists.txt", 1},
    {"HelpText", "ui/startup/CommandLine.cpp", 1},
    {"Readme", "README.md", 1},
};

INSTANTIATE_TEST_SUITE_P(Files, DenominationProseTest, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<ProseFile> &info) { return info.param.name; });

} // namespace
