// SPDX-License-Identifier: MIT
// The arguments as main reads them.

#include "app/CommandLine.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What one call of readCommandLine gave: its result and the text it wrote to each of its two
// streams.
struct Read {
    CommandLine commandLine;
    std::string out;
    std::string err;
};

Read read_arguments(const std::vector<const char*>& arguments) {
    // Each slot starts as the program's name and the copy overwrites all but the first, so the
    // arguments begin at index 1 as they do in main.
    std::vector<const char*> argv(arguments.size() + 1, "moxcel");
    std::copy(arguments.begin(), arguments.end(), argv.begin() + 1);
    std::ostringstream out, err;
    // The two strings start empty and are filled afterwards, because the streams hold their text
    // only once the call has returned.
    Read read{readCommandLine(int(argv.size()), argv.data(), out, err), {}, {}};
    read.out = out.str();
    read.err = err.str();
    return read;
}

// `wanted` is text the output must hold; empty: the output must be empty.
void expect_holds(const std::string& output, const char* wanted) {
    // An empty string is found in any text, so a plain search would let unexpected output pass;
    // this case compares for equality instead.
    if (*wanted == '\0')
        EXPECT_EQ(output, "");
    else
        EXPECT_NE(output.find(wanted), std::string::npos) << output;
}

TEST(CommandLine, EachArgumentListEndsOrRunsAsItShould) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<int> exitStatus;
        std::optional<std::string> file;
        bool showReadout;
        // What the standard output and error hold (see expect_holds).
        const char* out;
        const char* err;
    } cases[] = {
        {{}, std::nullopt, std::nullopt, false, "", ""},
        {{"glider.rle"}, std::nullopt, "glider.rle", false, "", ""},
        {{"--help"}, 0, std::nullopt, false, "Usage: moxcel [--help] [--version] [--quiet]", ""},
        {{"-h"}, 0, std::nullopt, false, "--version", ""},
        {{"--version"}, 0, std::nullopt, false, "moxcel " MOXCEL_VERSION_FOR_TESTS "\n", ""},
        // The first that ends the run decides.
        {{"glider.rle", "--help"}, 0, std::nullopt, false, "Usage:", ""},
        {{"--bogus", "--help"},
         2,
         std::nullopt,
         false,
         "",
         "moxcel: unknown option '--bogus'\nUsage:"},
        {{"-x"}, 2, std::nullopt, false, "", "unknown option '-x'"},
        {{"a.rle", "b.rle"},
         2,
         std::nullopt,
         false,
         "",
         "moxcel: only one FILE may be given\nUsage:"},
        {{"--", "--help"}, std::nullopt, "--help", false, "", ""},
        {{"-"}, std::nullopt, "-", false, "", ""},
        {{"--info"}, std::nullopt, std::nullopt, true, "", ""},
        {{"--info", "glider.rle"}, std::nullopt, "glider.rle", true, "", ""},
        {{"--", "--info"}, std::nullopt, "--info", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(" ") + argument;
        SCOPED_TRACE("moxcel" + shown);
        const Read read = read_arguments(c.arguments);
        EXPECT_EQ(read.commandLine.exitStatus, c.exitStatus);
        EXPECT_EQ(read.commandLine.filePath, c.file);
        EXPECT_EQ(read.commandLine.showReadout, c.showReadout);
        expect_holds(read.out, c.out);
        expect_holds(read.err, c.err);
    }
}

TEST(CommandLine, TheHelpStartsWithTheUsageLineThatNamesEveryOptionItDescribes) {
    const std::string help = read_arguments({"--help"}).out;
    const std::string usage = help.substr(0, help.find('\n') + 1);
    const std::string wrong = read_arguments({"--bogus"}).err;
    EXPECT_EQ(wrong.substr(wrong.find('\n') + 1), usage);
    // Each option line of the help ("  -h, --help  ...", "      --info  ...").
    std::istringstream lines(help);
    std::vector<std::string> described;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        const std::size_t dashes = line.find("--");
        if (start >= 2 && start != std::string::npos && line[start] == '-' &&
            dashes != std::string::npos)
            described.push_back(line.substr(dashes, line.find(' ', dashes) - dashes));
    }
    EXPECT_EQ(described, (std::vector<std::string>{"--help", "--version", "--quiet", "--info"}));
    for (const std::string& option : described)
        EXPECT_NE(usage.find("[" + option + "]"), std::string::npos) << option << " in " << usage;
}

TEST(CommandLine, QuietIsAnOptionOfTheRunWhereverItStands) {
    const std::vector<std::vector<const char*>> quiet = {
        {"--quiet"}, {"--quiet", "glider.rle"}, {"glider.rle", "--quiet"}};
    for (const std::vector<const char*>& arguments : quiet) {
        SCOPED_TRACE(std::string(arguments.back()));
        const Read read = read_arguments(arguments);
        EXPECT_FALSE(read.commandLine.exitStatus);
        EXPECT_TRUE(read.commandLine.quiet);
        EXPECT_EQ(read.out + read.err, "");
    }
    EXPECT_FALSE(read_arguments({"glider.rle"}).commandLine.quiet);
    // After "--" it is a FILE.
    const Read file = read_arguments({"--", "--quiet"});
    EXPECT_FALSE(file.commandLine.quiet);
    EXPECT_EQ(file.commandLine.filePath, "--quiet");
    EXPECT_NE(read_arguments({"--help"}).out.find("--quiet"), std::string::npos);
}

} // namespace
