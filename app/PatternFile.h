// SPDX-License-Identifier: MIT
#pragma once

// Reading a pattern file's text: the FILE argument, a dropped file, a file opened from the
// board. The read blocks, for as long as the file makes it, so it belongs on a thread of its
// own (PatternFileReader.h), never on a window's.
//
// Only regular files are read, and standard input ("-"). Anything else is refused before it is
// opened, since opening a device or a FIFO can block or have effects of its own; the check is
// made again on the open descriptor, which may name another file by then.

#include <functional>
#include <string>

// A pattern file as it was read: its text, or why it could not be read.
struct PatternFile {
    std::string path;
    std::string text;
    // Empty when the text was read; else the reason, as in "moxcel: FILE: reason".
    std::string error;
};

// How a read in progress reports and learns that it should stop. Called on the reading thread.
struct PatternFileProgress {
    // Called each time bytes have come.
    std::function<void()> progressed;
    // True once nobody waits for the text any more: the read stops at its next step.
    std::function<bool()> cancelled;
    // A descriptor that becomes readable when the read is cancelled, or -1: a read of standard
    // input waits on it beside the input, so that a cancel ends even a wait for a pipe.
    int cancelFd = -1;
};

// Reads at most the longest pattern text (64 MB); a longer file is not read. Standard input is
// read to its end, however slowly it comes; it is never refused for what it is.
PatternFile readPatternFile(const std::string& path, const PatternFileProgress& progress = {});
