// SPDX-License-Identifier: MIT
// Saving without losing the old file: new files and their mode, files saved over, links, and
// every way a save can fail (a call of the system failing as a full disk or a bad drive would,
// a read-only folder, a full file system, a folder that went, a target that is no file), each
// leaving the old bytes and nothing else behind.

#include "platform/support/SafeSave.h"

#include "tests/support/TestFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::save_file_safely;

const std::string kOld = "x = 1, y = 1, rule = B3/S23\no!\n";
const std::string kNew = "x = 3, y = 1, rule = B3/S23\n3o!\n";

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
    const std::vector<uint8> bytes = testing_files::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// Puts the system's calls back whatever a test replaced.
class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fFolder.IsValid()); }
    void TearDown() override { platform::save_calls() = platform::system_save_calls(); }

    fs::path Path(const char* name) const { return fFolder.Path() / name; }

    testing_files::TemporaryFolder fFolder;
};

TEST_F(SafeSaveTest, ANewFileTakesTheModeTheUmaskLeaves) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
        SCOPED_TRACE(c.umask);
        const fs::path path = Path("new.rle");
        fs::remove(path);
        const mode_t before = umask(c.umask);
        const platform::SaveOutcome outcome = save_file_safely(path.string(), kNew);
        umask(before);
        ASSERT_TRUE(outcome.saved) << outcome.error;
        EXPECT_EQ(readFile(path), kNew);
        EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(namesIn(fFolder.Path()), std::set<std::string>{"new.rle"});
    }
}

TEST_F(SafeSaveTest, AFileSavedOverKeepsItsMode) {
    const fs::path path = Path("old.rle");
    writeFile(path, kOld);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const mode_t before = umask(077);
    const platform::SaveOutcome outcome = save_file_safely(path.string(), kNew);
    umask(before);
    ASSERT_TRUE(outcome.saved) << outcome.error;
    EXPECT_EQ(readFile(path), kNew);
    EXPECT_EQ(modeOf(path), mode_t(0640));
    EXPECT_EQ(namesIn(fFolder.Path()), std::set<std::string>{"old.rle"});
}

TEST_F(SafeSaveTest, ALinkIsSavedThroughAndStaysALink) {
    const fs::path real = Path("real.rle");
    const fs::path link = Path("link.rle");
    writeFile(real, kOld);
    fs::create_symlink(real.filename(), link);
    ASSERT_TRUE(save_file_safely(link.string(), kNew).saved);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), kNew);
}

TEST_F(SafeSaveTest, ATargetThatIsNoFileIsLeftAlone) {
    const fs::path folder = Path("folder.rle");
    fs::create_directory(folder);
    const fs::path fifo = Path("fifo.rle");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A FIFO that nobody reads would hold an open for writing for ever: it must not be opened.
    for (const fs::path& path : {folder, fifo}) {
        const platform::SaveOutcome outcome = save_file_safely(path.string(), kNew);
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.error, "not a regular file");
    }
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(namesIn(fFolder.Path()), (std::set<std::string>{"fifo.rle", "folder.rle"}));
}

// A call that fails as the system would, after the calls before it went through.
struct InjectedFailure {
    const char* name;
    platform::SaveCalls calls;
    int error;
};

int gWrites = 0;

std::vector<InjectedFailure> injectedFailures() {
    platform::SaveCalls denied = platform::system_save_calls();
    denied.open = [](const char*, int, unsigned) {
        errno = EACCES;
        return -1;
    };
    platform::SaveCalls fullAfterSomeBytes = platform::system_save_calls();
    // The first write takes a few bytes, the next finds the disk full: a partial file exists.
    fullAfterSomeBytes.write = [](int fd, const void* bytes, unsigned long count) -> long {
        if (gWrites++ == 0)
            return long(::write(fd, bytes, count < 5 ? count : 5));
        errno = ENOSPC;
        return -1;
    };
    platform::SaveCalls writesNothing = platform::system_save_calls();
    writesNothing.write = [](int, const void*, unsigned long) -> long { return 0; };
    platform::SaveCalls badDrive = platform::system_save_calls();
    badDrive.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    platform::SaveCalls renameRefused = platform::system_save_calls();
    renameRefused.rename = [](const char*, const char*) {
        errno = EBUSY;
        return -1;
    };
    return {{"open denied", denied, EACCES},
            {"disk full after a partial write", fullAfterSomeBytes, ENOSPC},
            {"a write that takes nothing", writesNothing, ENOSPC},
            {"the flush to the disk fails", badDrive, EIO},
            {"the rename is refused", renameRefused, EBUSY}};
}

TEST_F(SafeSaveTest, EveryFailingCallLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path path = Path("kept.rle");
    for (const InjectedFailure& failure : injectedFailures()) {
        SCOPED_TRACE(failure.name);
        writeFile(path, kOld);
        gWrites = 0;
        platform::save_calls() = failure.calls;
        const platform::SaveOutcome outcome = save_file_safely(path.string(), kNew);
        platform::save_calls() = platform::system_save_calls();
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.error, std::strerror(failure.error));
        EXPECT_EQ(readFile(path), kOld);
        EXPECT_EQ(namesIn(fFolder.Path()), std::set<std::string>{"kept.rle"});
    }
}

TEST_F(SafeSaveTest, AFolderThatWentSaysSoAndLeavesNothing) {
    const fs::path folder = Path("gone");
    fs::create_directory(folder);
    writeFile(folder / "p.rle", kOld);
    fs::remove_all(folder);
    const platform::SaveOutcome outcome = save_file_safely((folder / "p.rle").string(), kNew);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.error, std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_empty(fFolder.Path()));
}

// The tests below need real file systems that refuse: as root, a small tmpfs of this test's own
// in a mount namespace of its own (each test runs in a process of its own, so the mounts go
// with it); otherwise what permissions can do.
bool mountOwnTmpfs(const fs::path& where, const char* options) {
    if (geteuid() != 0)
        return false;
    static bool ownNamespace =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ownNamespace && mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
}

TEST_F(SafeSaveTest, AReadOnlyFolderLeavesTheOldFile) {
    const fs::path folder = Path("readonly");
    fs::create_directory(folder);
    const bool mounted = mountOwnTmpfs(folder, "size=1m");
    if (geteuid() == 0 && !mounted)
        GTEST_SKIP() << "as root, a read-only folder needs a mount of its own, which failed";
    const fs::path path = folder / "p.rle";
    writeFile(path, kOld);
    if (mounted)
        ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    else
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const platform::SaveOutcome outcome = save_file_safely(path.string(), kNew);
    chmod(folder.c_str(), 0755);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.error, std::strerror(mounted ? EROFS : EACCES));
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"p.rle"});
}

TEST_F(SafeSaveTest, AFullFileSystemLeavesTheOldFile) {
    const fs::path folder = Path("small");
    fs::create_directory(folder);
    if (!mountOwnTmpfs(folder, "size=64k"))
        GTEST_SKIP() << "a full file system of its own needs root (the injected one above runs)";
    const fs::path path = folder / "p.rle";
    writeFile(path, kOld);
    const std::string large(1 << 20, 'o');
    const platform::SaveOutcome outcome = save_file_safely(path.string(), large);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.error, std::strerror(ENOSPC));
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"p.rle"});
}

} // namespace
