// SPDX-License-Identifier: MIT
#include "app/PatternFileReader.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int64> sLastReading{0};

std::string stallRefusal(std::chrono::milliseconds bound) {
    char text[96];
    std::snprintf(text, sizeof text, "nothing came from it for %g s, so the read was given up",
                  double(bound.count()) / 1000.0);
    return text;
}

} // namespace

// What the caller's handles, the reading thread and its watcher share.
struct PatternFileReader::Reading {
    Reading(const std::string& filePath, const BMessage& answer, const BMessenger& answerTarget,
            std::chrono::milliseconds bound)
        : path(filePath), reply(answer), target(answerTarget), id(++sLastReading),
          stallBound(bound), cancelFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
          lastProgress(Clock::now()) {}
    ~Reading() {
        if (cancelFd >= 0)
            close(cancelFd);
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // True for the one caller that may answer; from then on nobody else does.
    bool Settle() {
        {
            std::lock_guard guard(lock);
            if (settled)
                return false;
            settled = true;
        }
        changed.notify_all();
        return true;
    }

    bool IsSettled() {
        std::lock_guard guard(lock);
        return settled;
    }

    void Progressed() {
        std::lock_guard guard(lock);
        lastProgress = Clock::now();
    }

    // Sends the answer; only after Settle() returned true.
    void Send(const PatternFile& file) const {
        BMessage answer(reply);
        answer.AddString(kPathField, file.path);
        if (file.error.empty())
            answer.AddString(kTextField, file.text);
        else
            answer.AddString(kErrorField, file.error);
        answer.AddInt64(kReadField, id);
        target.SendMessage(answer);
    }

    void Answer(const PatternFile& file) {
        if (Settle())
            Send(file);
    }

    // The watcher's thread: refuses the file once no byte has come for the stall bound.
    void Watch() {
        std::unique_lock guard(lock);
        for (;;) {
            if (settled)
                return;
            const Clock::time_point deadline = lastProgress + stallBound;
            if (Clock::now() >= deadline)
                break;
            changed.wait_until(guard, deadline);
        }
        settled = true;
        guard.unlock();
        Send(PatternFile{path, {}, stallRefusal(stallBound)});
    }

    const std::string path;
    const BMessage reply;
    const BMessenger target;
    const int64 id;
    const std::chrono::milliseconds stallBound;
    const int cancelFd;

    std::mutex lock;
    std::condition_variable changed;
    // Answered, or cancelled: nobody answers any more.
    bool settled = false;
    Clock::time_point lastProgress;
};

PatternFileReader PatternFileReader::Start(const std::string& path, const BMessage& reply,
                                           const BMessenger& target) {
    return Start(path, reply, target, readPatternFile, kStallBound);
}

PatternFileReader PatternFileReader::Start(const std::string& path, const BMessage& reply,
                                           const BMessenger& target, ReadFunction read,
                                           std::chrono::milliseconds stallBound) {
    auto reading = std::make_shared<Reading>(path, reply, target, stallBound);
    const bool watched = path != "-";
    try {
        if (watched)
            std::thread([reading] { reading->Watch(); }).detach();
        std::thread([reading, read = std::move(read)] {
            PatternFileProgress progress;
            progress.progressed = [&reading] { reading->Progressed(); };
            progress.cancelled = [&reading] { return reading->IsSettled(); };
            progress.cancelFd = reading->cancelFd;
            reading->Answer(read(reading->path, progress));
        }).detach();
    } catch (const std::system_error&) {
        // A watcher that did start sees the reading settled and ends.
        reading->Answer(PatternFile{path, {}, "no thread could be started to read it"});
    }
    return PatternFileReader(std::move(reading));
}

void PatternFileReader::Cancel() {
    if (!fReading || !fReading->Settle())
        return;
    if (fReading->cancelFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(fReading->cancelFd, &one, sizeof one);
    }
}

bool PatternFileReader::Answers(const BMessage& answer) const {
    return fReading && answer.GetInt64(kReadField, 0) == fReading->id;
}

PatternFile PatternFileReader::FileOf(const BMessage& answer) {
    PatternFile file;
    answer.FindString(kPathField, &file.path);
    answer.FindString(kTextField, &file.text);
    answer.FindString(kErrorField, &file.error);
    return file;
}
