#include "platform/support/LineWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// At exit the lines get as long as they keep leaving, up to a cap.
constexpr std::int64_t kExitPatienceMicros = 1'000'000;
constexpr std::int64_t kExitCapMicros = 10'000'000;
constexpr auto kLockRetryPause = std::chrono::milliseconds(1);

std::atomic<LineWriter*> sStandardOutput{nullptr};

std::chrono::steady_clock::time_point after(std::int64_t micros) {
    return std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
}

} // namespace

LineWriter& LineWriter::StandardOutput() {
    // Never destroyed: threads may write lines while static objects are destroyed.
    static LineWriter* const writer = [] {
        auto* made = new LineWriter(STDOUT_FILENO);
        sStandardOutput.store(made, std::memory_order_release);
        std::atexit(&LineWriter::FlushAtExit);
        return made;
    }();
    return *writer;
}

LineWriter* LineWriter::StandardOutputIfMade() {
    return sStandardOutput.load(std::memory_order_acquire);
}

void LineWriter::FlushAtExit() {
    StandardOutput().FlushWhileFlowing(kExitPatienceMicros, kExitCapMicros);
}

LineWriter::LineWriter(int fd, std::size_t bound)
    : fFd(fd), fBound(bound), fChunkLimit(ChunkLimit(fd)) {
    fQueued.reserve(fBound);
    fWriting.reserve(fBound);
}

LineWriter::~LineWriter() {
    {
        std::lock_guard lock(fLock);
        fStopping = true;
    }
    fQueuedChanged.notify_one();
    if (fThread.joinable())
        fThread.join();
}

void LineWriter::WriteLine(std::string_view text) {
    std::unique_lock lock(fLock);
    if (fClosed)
        return;
    const std::size_t bytes = text.size() + 1;
    if (bytes > fBound) {
        ++fDropped; // it never fits; its count comes with the next written batch
        return;
    }
    // Once the queue is full, later lines are dropped too until the count stands in their place.
    if (fDropping || !Fits(bytes)) {
        fDropping = true;
        ++fDropped;
        return;
    }
    fQueued.append(text);
    fQueued.push_back('\n');
    ++fQueuedLines;
    StartThreadIfNeeded(lock);
    fQueuedChanged.notify_one();
}

void LineWriter::StartThreadIfNeeded(std::unique_lock<std::mutex>& lock) {
    if (fThreadState != ThreadState::None)
        return;
    fThreadState = ThreadState::Starting;
    lock.unlock();
    // The writer's thread takes no signal: the program's own threads get those it expects.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    bool started = true;
    try {
        fThread = std::thread([this] { Run(); });
    } catch (const std::exception&) {
        // No thread to be had now: the lines wait, and the next line tries again.
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    lock.lock();
    fThreadState = started ? ThreadState::Running : ThreadState::None;
}

void LineWriter::Run() {
    std::unique_lock lock(fLock);
    for (;;) {
        fQueuedChanged.wait(lock, [this] { return !fQueued.empty() || fStopping; });
        if (fQueued.empty())
            return;
        fQueued.swap(fWriting);
        const std::uint64_t lastInBatch = fQueuedLines;
        lock.unlock();
        const Outcome outcome = WriteBatch(fWriting);
        fWriting.clear();
        lock.lock();
        switch (outcome) {
        case Outcome::Written:
            fWritten = lastInBatch;
            QueueDroppedNotice();
            break;
        case Outcome::Failed:
            // Counted now, said after the next batch that gets through.
            fDropped += lastInBatch - fWritten;
            fWritten = lastInBatch;
            break;
        case Outcome::Closed:
            fClosed = true;
            fQueued.clear();
            fWritten = fQueuedLines;
            break;
        }
        fWrittenChanged.notify_all();
    }
}

void LineWriter::QueueDroppedNotice() {
    if (fDropped == 0)
        return;
    char notice[64];
    const int length = std::snprintf(notice, sizeof notice, "moxcel: %llu output lines dropped\n",
                                     static_cast<unsigned long long>(fDropped));
    if (length <= 0 || !Fits(std::size_t(length)))
        return;
    fQueued.append(notice, std::size_t(length));
    ++fQueuedLines;
    fDropped = 0;
    fDropping = false;
}

std::size_t LineWriter::ChunkLimit(int fd) {
    if (isatty(fd) == 1)
        return 1; // one line per write: a terminal shows each as it comes
    struct stat status {};
    if (fstat(fd, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)))
        return PIPE_BUF; // each write all or nothing: no line is cut when the process ends
    return 0;
}

LineWriter::Outcome LineWriter::WriteBatch(const std::string& batch) {
    if (fChunkLimit == 0)
        return WriteBytes(batch.data(), batch.size());
    Outcome outcome = Outcome::Written;
    for (std::size_t start = 0; start < batch.size();) {
        const std::size_t end = ChunkEnd(batch, start);
        const Outcome chunk = WriteBytes(batch.data() + start, end - start);
        if (chunk == Outcome::Closed)
            return chunk;
        if (chunk == Outcome::Failed)
            outcome = chunk;
        start = end;
    }
    return outcome;
}

std::size_t LineWriter::ChunkEnd(const std::string& batch, std::size_t start) const {
    // At least one whole line, and as many more as fit within the limit.
    std::size_t end = batch.find('\n', start) + 1;
    while (end < batch.size()) {
        const std::size_t next = batch.find('\n', end) + 1;
        if (next - start > fChunkLimit)
            break;
        end = next;
    }
    return end;
}

LineWriter::Outcome LineWriter::WriteBytes(const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fFd, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= std::size_t(written);
            fBytesOut += std::uint64_t(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone made the output non-blocking: wait until it takes more.
            pollfd ready{fFd, POLLOUT, 0};
            poll(&ready, 1, -1);
            continue;
        }
        if (written < 0 && (errno == EPIPE || errno == EBADF))
            return Outcome::Closed;
        return Outcome::Failed;
    }
    return Outcome::Written;
}

bool LineWriter::Flush(std::int64_t timeoutMicros) {
    std::unique_lock lock(fLock);
    const std::uint64_t last = fQueuedLines;
    return fWrittenChanged.wait_until(lock, after(timeoutMicros),
                                      [&] { return fClosed || FlushedUpTo(last); });
}

bool LineWriter::FlushWhileFlowing(std::int64_t patienceMicros, std::int64_t capMicros) {
    const auto cap = after(capMicros);
    std::unique_lock lock(fLock);
    const std::uint64_t last = fQueuedLines;
    auto done = [&] { return fClosed || FlushedUpTo(last); };
    for (;;) {
        const std::uint64_t before = fBytesOut.load();
        const auto deadline = std::min(cap, after(patienceMicros));
        if (fWrittenChanged.wait_until(lock, deadline, done))
            return true;
        // Bytes that left count as progress even inside a long batch.
        if (fBytesOut.load() == before || std::chrono::steady_clock::now() >= cap)
            return false;
    }
}

void LineWriter::FlushBeforeEnd(std::int64_t timeoutMicros) {
    const auto deadline = after(timeoutMicros);
    std::unique_lock lock(fLock, std::defer_lock);
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(kLockRetryPause);
    }
    const std::uint64_t last = fQueuedLines;
    fWrittenChanged.wait_until(lock, deadline, [&] { return fClosed || FlushedUpTo(last); });
}

} // namespace platform
