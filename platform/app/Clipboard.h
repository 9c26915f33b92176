// SPDX-License-Identifier: MIT
#pragma once

// The desktop's clipboard, Be-style, for text: the data is a message whose "text/plain" field
// (a string, UTF-8) holds the text.
//
// Writing: Lock(), Clear(), add "text/plain" to Data(), Commit(), Unlock(). Reading another
// program's text can take that program's time, so reading never waits at all: RequestData()
// returns at once and the answer comes later as a message. Lock() does not read the desktop's
// clipboard either; Data() holds what this process is about to commit.
//
// Threads: any thread, holding any looper's lock or none: nothing here waits for the display,
// for another program or for a looper. Lock() takes this object's own lock, which guards
// Data() and is held only by the writer between Lock() and Unlock(); it nests. The answer to
// RequestData() is posted to its target from a thread of the display server's.

#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class BClipboard {
public:
    // The desktop has one clipboard for text; every object, whatever its name, writes and reads
    // that one.
    explicit BClipboard(const char* name);
    BClipboard(const BClipboard&) = delete;
    BClipboard& operator=(const BClipboard&) = delete;
    ~BClipboard();

    const char* Name() const { return fName.c_str(); }

    bool Lock();
    void Unlock();
    // Whether the calling thread holds the lock.
    bool IsLocked() const;

    // The data to commit; the caller holds the lock.
    BMessage* Data() const;
    // Empties Data(). B_NOT_ALLOWED unless the caller holds the lock.
    status_t Clear();
    // Puts Data()'s "text/plain" on the desktop's clipboard (empty text when there is none),
    // for every program to read from now on; never waits. B_NOT_ALLOWED unless the caller
    // holds the lock, B_NO_INIT while no display server runs.
    status_t Commit();

    // Reads the desktop's clipboard and sends `reply` to `target` with what it held: "status"
    // (int32: B_OK; B_NAME_NOT_FOUND for no text; B_TIMED_OUT when the program that holds it did
    // not answer, or took too long; B_BAD_TYPE or B_BAD_DATA for an answer that is no text;
    // B_CANCELED when a newer read took its place; B_ERROR) and then either "text/plain"
    // (string) or "error" (string, why not, worded for the user). Returns at once: B_OK once
    // asked, B_NO_INIT while no display server runs. A target that is gone by then gets
    // nothing.
    status_t RequestData(const BMessage& reply, const BMessenger& target) const;

private:
    std::string fName;
    std::unique_ptr<BMessage> fData;
    std::recursive_mutex fLock;
    std::atomic<std::thread::id> fOwner;
    int32 fDepth = 0;
};

// The application's clipboard object, there from the start of the process to its end.
extern BClipboard* be_clipboard;
