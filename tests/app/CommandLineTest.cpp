// SPDX-License-Identifier: MIT
// The arguments as main reads them, and the FILE argument's text.

#include "app/CommandLine.h"

#include "patterns/text/PatternLimits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Read {
    CommandLine commandLine;
    std::string out;
    std::string err;
};

Read read_arguments(const std::vector<const char*>& arguments) {
    std::vector<const char*> argv(arguments.size() + 1, "moxcel");
    std::copy(arguments.begin(), arguments.end(), argv.begin() + 1);
    std::ostringstream out, err;
    Read read{readCommandLine(int(argv.size()), argv.data(), out, err), {}, {}};
    read.out = out.str();
    read.err = err.str();
    return read;
}

// `wanted` is text the output must hold; empty: the output must be empty.
void expect_holds(const std::string& output, const char* wanted) {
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
        // What the standard output and error hold (see expect_holds).
        const char* out;
        const char* err;
    } cases[] = {
        {{}, std::nullopt, std::nullopt, "", ""},
        {{"glider.rle"}, std::nullopt, "glider.rle", "", ""},
        {{"--help"}, 0, std::nullopt, "Usage: moxcel [FILE]", ""},
        {{"-h"}, 0, std::nullopt, "--version", ""},
        {{"--version"}, 0, std::nullopt, "moxcel " MOXCEL_VERSION_FOR_TESTS "\n", ""},
        // The first that ends the run decides.
        {{"glider.rle", "--help"}, 0, std::nullopt, "Usage:", ""},
        {{"--bogus", "--help"}, 2, std::nullopt, "", "moxcel: unknown option '--bogus'\nUsage:"},
        {{"-x"}, 2, std::nullopt, "", "unknown option '-x'"},
        {{"a.rle", "b.rle"}, 2, std::nullopt, "", "moxcel: only one FILE may be given\nUsage:"},
        {{"--", "--help"}, std::nullopt, "--help", "", ""},
        {{"-"}, std::nullopt, "-", "", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(" ") + argument;
        SCOPED_TRACE("moxcel" + shown);
        const Read read = read_arguments(c.arguments);
        EXPECT_EQ(read.commandLine.exitStatus, c.exitStatus);
        EXPECT_EQ(read.commandLine.filePath, c.file);
        expect_holds(read.out, c.out);
        expect_holds(read.err, c.err);
    }
}

class PatternFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("moxcel-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path folder;
};

TEST_F(PatternFileTest, GivesTheTextOrWhyItCannotBeRead) {
    const std::string glider = "x = 3, y = 3\r\nbo$2bo$3o!\r\n";
    const std::string longest(kPatternTextLimit, '.');
    struct Case {
        const char* what;
        std::string path;
        std::string text;
        const char* error;
    } cases[] = {
        {"a pattern, as it is", Write("glider.rle", glider), glider, ""},
        {"an empty file", Write("empty.rle", ""), "", ""},
        {"the longest text", Write("longest.cells", longest), longest, ""},
        {"one byte more", Write("longer.cells", longest + "."), "", "the file is over 64 MB"},
        {"no such file", (folder / "missing.rle").string(), "", "No such file or directory"},
        {"a folder", folder.string(), "", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PatternFile file = readPatternFile(c.path);
        EXPECT_EQ(file.path, c.path);
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.text.size(), c.text.size());
        EXPECT_TRUE(file.text == c.text);
    }
}

TEST_F(PatternFileTest, KeepsNoMoreMemoryThanTheTextNeeds) {
    // The FILE argument's text stays with the application for its whole run, and a dropped
    // file is read on the board window's thread: neither may cost the 64 MB that the longest
    // text would.
    const std::string glider = "x = 3, y = 3\nbo$2bo$3o!\n";
    const PatternFile file = readPatternFile(Write("glider.rle", glider));
    EXPECT_EQ(file.text, glider);
    EXPECT_LT(file.text.capacity(), std::size_t(1) << 20);
}

} // namespace
