// SPDX-License-Identifier: MIT
#pragma once

// Reads one pattern file off the window threads and hands its text to a looper as a message,
// as the clipboard's answers come: the FILE argument, a dropped file, a file to open. A FIFO,
// a slow pipe or a hung network mount then stalls no window, and the program can quit.
//
// The answer is `reply` with these fields added: kPathField (string), then kTextField (string)
// when the text was read or kErrorField (string, why not, worded for the user), and kReadField
// (int64) naming the reading, which Answers() recognises. It is sent once, or never for a
// cancelled reading; a target that is gone by then gets nothing.
//
// Threads: any thread may start, copy and cancel a reading; nothing here waits. Each reading
// runs on a thread of its own that only reads and sends its answer: it takes no lock but its
// reading's own (held for a few lines, never while reading or sending), never touches a
// window, and is never joined. A reading of a regular file has a second thread that watches
// it: once no byte has come for the stall bound (5 s), it sends the refusal in the answer's
// place, and whatever the read gives later is dropped. A cancel ends a wait for standard input
// at once and any other read at its next step. A quit waits for neither thread: the messenger
// fails once the window is gone, and a read blocked in the kernel beyond any program's reach
// (a hung network mount) is left behind until the process ends. When no thread can be had,
// the answer says so at once, from the caller's thread.

#include "app/PatternFile.h"
#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class PatternFileReader {
public:
    static constexpr const char* kPathField = "path";
    static constexpr const char* kTextField = "text";
    static constexpr const char* kErrorField = "error";
    static constexpr const char* kReadField = "reading";
    // A regular file that gives no byte for this long is given up.
    static constexpr std::chrono::milliseconds kStallBound{5000};

    using ReadFunction =
        std::function<PatternFile(const std::string& path, const PatternFileProgress& progress)>;

    // Reads nothing, and answers nothing.
    PatternFileReader() = default;

    // Starts reading `path` ("-" for standard input); the answer goes to `target`.
    static PatternFileReader Start(const std::string& path, const BMessage& reply,
                                   const BMessenger& target);
    // The same through `read`, watched with `stallBound` unless the path is "-": for tests.
    static PatternFileReader Start(const std::string& path, const BMessage& reply,
                                   const BMessenger& target, ReadFunction read,
                                   std::chrono::milliseconds stallBound);

    // From now on the reading sends no answer; its thread ends at its next step. Any thread;
    // nothing for a reading that has answered already, or for none.
    void Cancel();
    // Whether `answer` is this reading's answer.
    bool Answers(const BMessage& answer) const;
    // Whether this names a reading, rather than none.
    bool IsSet() const { return fReading != nullptr; }
    // The file as the answer carries it.
    static PatternFile FileOf(const BMessage& answer);

private:
    struct Reading;

    explicit PatternFileReader(std::shared_ptr<Reading> reading) : fReading(std::move(reading)) {}

    std::shared_ptr<Reading> fReading;
};
