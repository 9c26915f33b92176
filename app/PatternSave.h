// SPDX-License-Identifier: MIT
#pragma once

// Saving the board's text to a file off the window threads: a save waits for the disk (a
// slow or hung one too), and no window may wait with it.
//
// The answer is `reply` with "path" (string) and either "saved" (bool, true), "exists" (bool,
// true: the file was there and the save was told to ask first, so nothing was written), or
// "error" (string, the system's words for what failed). Saving itself never loses the old
// file (platform/support/SafeSave.h).
//
// Threads: startSave from any thread; it never waits. Each save runs on a thread of its own
// that takes no lock of anybody's and only posts its answer; nothing waits for it, the quit
// neither (a save cut off by the process's end leaves the old file, and perhaps the temporary
// file beside it).

#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <string>

struct SaveRequest {
    std::string path;
    std::string text;
    // A file already at `path` is left alone and the answer says it exists.
    bool askBeforeReplacing = false;
};

void startSave(SaveRequest request, const BMessage& reply, const BMessenger& target);

// The name the user gave, with ".rle" added when it has no extension of its own.
std::string withPatternExtension(const std::string& path);
