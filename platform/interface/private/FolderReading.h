// SPDX-License-Identifier: MIT
#pragma once

// Reading a folder's entries for the file panel, off the window's thread: a folder on a slow
// or hung file system, or one of many thousand entries, never holds up a window.
//
// Each read runs on a thread of its own, which takes nothing but its own state, and sends what
// it finds to the panel as it goes: kFolderEntries messages of up to kFolderBatch entries
// ("read", int32, the read's number; "name", string, and "folder", bool, per entry), then one
// kFolderDone ("read"; "error", string, when the folder could not be read). Hidden entries
// (their names start with '.') are left out. A link counts as what it names.
//
// Threads: Start() from any thread; it never waits. Cancel() is safe from any thread at any
// time and never waits either: the reading thread stops at its next entry and sends nothing
// more. Nothing waits for a reading thread to end, the process's exit neither: one blocked in
// the kernel on a hung file system is left behind, holding only its own state.

#include "platform/app/Messenger.h"

#include <atomic>
#include <memory>
#include <string>

namespace platform {

enum : uint32 {
    kFolderEntries = 'fpen',
    kFolderDone = 'fpdn',
};

inline constexpr int32 kFolderBatch = 256;

class FolderReading {
public:
    static std::unique_ptr<FolderReading> Start(const std::string& folder, BMessenger target,
                                                int32 readNumber);
    ~FolderReading();
    FolderReading(const FolderReading&) = delete;
    FolderReading& operator=(const FolderReading&) = delete;

    void Cancel();

private:
    explicit FolderReading(std::shared_ptr<std::atomic<bool>> cancelled);

    std::shared_ptr<std::atomic<bool>> fCancelled;
};

} // namespace platform
