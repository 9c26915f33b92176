// SPDX-License-Identifier: MIT
// Files that are not files, given to the real program as its FILE argument or dropped on its
// board by another program: a FIFO nobody writes, a character device, a folder. Each is
// refused by name, the windows go on drawing, and SIGTERM ends the program with status 0.
// Standard input held open by its writer holds up nothing either.

#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/X11Peer.h"

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace {

constexpr const char* kAlertTitle = "Moxcel Alert";

enum class Way { Argument, Drop };

struct HostileCase {
    const char* name;
    Way way;
    // "FIFO" and "folder" are made in a folder of the test's own; anything else is a path.
    const char* file;
    const char* reason;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// The folder of the test's files, made before the program starts.
std::string testFolder() {
    return ::testing::TempDir() + "moxcel-hostile-" + std::to_string(getpid());
}

std::string pathOf(const HostileCase& c) {
    if (std::string(c.file) == "FIFO")
        return testFolder() + "/pattern.fifo";
    if (std::string(c.file) == "folder")
        return testFolder() + "/patterns.d";
    return c.file;
}

class HostileFileE2eTest : public MoxcelE2eTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(testFolder() + "/patterns.d");
        ASSERT_EQ(mkfifo((testFolder() + "/pattern.fifo").c_str(), 0600), 0);
        MoxcelE2eTest::SetUp();
    }
    void TearDown() override {
        MoxcelE2eTest::TearDown();
        std::filesystem::remove_all(testFolder());
    }
    std::vector<std::string> ProgramArguments() const override {
        if (GetParam().way == Way::Argument)
            return {pathOf(GetParam())};
        return {};
    }
};

TEST_P(HostileFileE2eTest, IsRefusedByNameWhileTheWindowsGoOnAndSigtermEndsTheProgram) {
    const HostileCase& c = GetParam();
    const std::string path = pathOf(c);
    if (c.way == Way::Drop) {
        auto peer = test_support::X11Peer::Connect();
        ASSERT_TRUE(peer);
        const unsigned long board = WaitForWindow(kBoardTitle);
        const ScreenPoint where = onCell({20, 7});
        const test_support::X11Peer::DropOutcome outcome =
            peer->Drop(board, where.x, where.y, {{"text/uri-list", "file://" + path + "\r\n"}});
        EXPECT_TRUE(outcome.accepted && outcome.finished);
    }
    ASSERT_NE(WaitForWindow(kAlertTitle), 0ul) << "no alert; stderr: " << ErrorOutput();
    if (c.way == Way::Argument)
        EXPECT_EQ(ErrorOutput(), "moxcel: " + path + ": " + c.reason + "\n");
    else
        EXPECT_EQ(ErrorOutput(), "");
    ASSERT_TRUE(typeKeys("Escape"));
    EXPECT_TRUE(WaitUntilClosed(kAlertTitle));
    Click(onCell({3, 4}));
    EXPECT_EQ(WaitForBoard("drawn", {{3, 4}}), "");

    ASSERT_TRUE(moxcel->Signal(SIGTERM));
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HostileFileE2eTest,
    ::testing::Values(
        HostileCase{"FifoArgument", Way::Argument, "FIFO", "a FIFO is not a regular file"},
        HostileCase{"DeviceArgument", Way::Argument, "/dev/zero",
                    "a character device is not a regular file"},
        HostileCase{"FolderArgument", Way::Argument, "folder", "a directory is not a regular file"},
        HostileCase{"FifoDropped", Way::Drop, "FIFO", "a FIFO is not a regular file"},
        HostileCase{"DeviceDropped", Way::Drop, "/dev/zero",
                    "a character device is not a regular file"},
        HostileCase{"FolderDropped", Way::Drop, "folder", "a directory is not a regular file"}),
    [](const ::testing::TestParamInfo<HostileCase>& param) { return param.param.name; });

// `moxcel -` whose writer keeps the pipe open and writes half a pattern.
class HeldInputE2eTest : public MoxcelE2eTest {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        fReadEnd = ends[0];
        fWriteEnd = ends[1];
        ASSERT_EQ(write(fWriteEnd, "x = 3, y = 3\nbo$", 16), 16);
        MoxcelE2eTest::SetUp();
        close(fReadEnd);
        fReadEnd = -1;
    }
    void TearDown() override {
        MoxcelE2eTest::TearDown();
        for (int fd : {fReadEnd, fWriteEnd})
            if (fd >= 0)
                close(fd);
    }
    std::vector<std::string> ProgramArguments() const override { return {"-"}; }
    int ProgramInput() const override { return fReadEnd; }

    int fReadEnd = -1;
    int fWriteEnd = -1;
};

TEST_F(HeldInputE2eTest, TheWindowsGoOnAndSigtermEndsTheProgram) {
    Click(onCell({3, 4}));
    EXPECT_EQ(WaitForBoard("drawn", {{3, 4}}), "");
    ASSERT_TRUE(moxcel->Signal(SIGTERM));
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    EXPECT_EQ(ErrorOutput(), "");
}

} // namespace
} // namespace e2e
