// SPDX-License-Identifier: MIT
#pragma once

// Saving a file so that no failure loses it: the bytes go to a new file beside the target,
// which is flushed to the disk and then renamed over the target in one step. Until that
// rename the target holds its old bytes; after it, all of the new ones. Whatever fails on the
// way (no permission, no space, a folder that went), the target is left as it was and the
// file beside it is removed.
//
// A new file's mode is what the umask leaves of 0666, as other programs make files; a file
// saved over keeps its mode. A symbolic link is saved through: the file it names is replaced
// and the link stays.
//
// Threads: any thread; it blocks on the file system for as long as that takes, so it belongs
// on a thread that no window waits for. Two saves to the same target at once end with one of
// them whole.

#include <string>
#include <string_view>

namespace platform {

struct SaveOutcome {
    bool saved = false;
    // The system's own words for what failed ("Permission denied"), when not saved.
    std::string error;
};

SaveOutcome save_file_safely(const std::string& path, std::string_view bytes);

// The calls a save makes to the system, so that tests can make one of them fail as a full disk
// or a failing drive would. Each returns what its system call returns and sets errno.
struct SaveCalls {
    int (*open)(const char* path, int flags, unsigned mode);
    long (*write)(int fd, const void* bytes, unsigned long count);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls in use; tests replace them before a save and put them back after it.
SaveCalls& save_calls();
SaveCalls system_save_calls();

} // namespace platform
