// SPDX-License-Identifier: MIT
// A pattern file's text as it is read: regular files, with the size limit; anything else
// refused before it is opened (a FIFO would block the open, a device could do anything);
// standard input read to its end in whatever pieces it comes, and a cancel that ends a wait
// for it.

#include "app/PatternFile.h"

#include "patterns/text/PatternLimits.h"
#include "tests/support/PipedInput.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using test_support::PipedInput;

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
    // A FIFO that nobody writes: opening it to read would wait for a writer for ever.
    Watchdog watchdog(60);
    const std::string fifo = (folder / "pattern.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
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
        {"a folder", folder.string(), "", "a directory is not a regular file"},
        {"a FIFO", fifo, "", "a FIFO is not a regular file"},
        {"a character device", "/dev/zero", "", "a character device is not a regular file"},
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
    // The text goes from the reading thread to the board window and may be kept there: it must
    // not cost the 64 MB that the longest text would.
    const std::string glider = "x = 3, y = 3\nbo$2bo$3o!\n";
    const PatternFile file = readPatternFile(Write("glider.rle", glider));
    EXPECT_EQ(file.text, glider);
    EXPECT_LT(file.text.capacity(), std::size_t(1) << 20);
}

TEST_F(PatternFileTest, StandardInputIsReadToItsEndInThePiecesItComesIn) {
    Watchdog watchdog(60);
    PipedInput input;
    std::atomic<int> pieces{0};
    PatternFileProgress progress;
    progress.progressed = [&] {
        ++pieces;
        pieces.notify_all();
    };
    // Each piece is written once the read has taken the one before.
    std::thread writer([&] {
        for (int piece = 0; piece < 3; ++piece) {
            input.Write(piece < 2 ? "bo$2bo$" : "3o!\n");
            for (int seen = pieces.load(); seen <= piece; seen = pieces.load())
                pieces.wait(seen);
        }
        input.CloseWriteEnd();
    });
    const PatternFile file = readPatternFile("-", progress);
    writer.join();
    EXPECT_EQ(file.path, "-");
    EXPECT_EQ(file.error, "");
    EXPECT_EQ(file.text, "bo$2bo$bo$2bo$3o!\n");
    EXPECT_EQ(pieces.load(), 3);
}

TEST_F(PatternFileTest, ACancelEndsAWaitForStandardInput) {
    Watchdog watchdog(60);
    PipedInput input;
    input.Write("bo$");
    const int cancel = eventfd(0, EFD_CLOEXEC);
    ASSERT_GE(cancel, 0);
    PatternFileProgress progress;
    progress.cancelFd = cancel;
    // Cancelled once the first piece has come, through the descriptor alone: the read then
    // waits for more, which never comes.
    progress.progressed = [&] {
        const uint64_t one = 1;
        EXPECT_EQ(write(cancel, &one, sizeof one), ssize_t(sizeof one));
    };
    const PatternFile file = readPatternFile("-", progress);
    EXPECT_EQ(file.error, "the read was cancelled");
    EXPECT_EQ(file.text, "");
    close(cancel);
}

} // namespace
