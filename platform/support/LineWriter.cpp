// SPDX-License-Identifier: MIT
#include "platform/support/LineWriter.h"

#include "platform/support/ErrorLine.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kChunkBytes = std::size_t(64) << 10;
// Room for the line that counts dropped lines.
constexpr std::size_t kNoticeRoom = 64;
// A write limit of one byte: every line in a call of its own.
constexpr std::size_t kLineByLine = 1;
// At exit the lines get as long as they keep leaving, up to a cap.
constexpr std::int64_t kExitPatienceMicros = 1'000'000;
constexpr std::int64_t kExitCapMicros = 10'000'000;
constexpr auto kLockRetryPause = std::chrono::milliseconds(1);

// Lets StandardOutputIfMade() look for the writer without making one; the release store pairs with
// its acquire load, so whoever sees the pointer sees a finished object.
std::atomic<LineWriter*> sStandardOutput{nullptr};

// The calling thread's open batch. A plain pointer: a thread-local without a destructor
// registers nothing when a thread first uses it, so it cannot fail for want of memory.
thread_local LineWriter::Batch* tOpenBatch = nullptr;

std::chrono::steady_clock::time_point after(std::int64_t micros) {
    return std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
}

// Says on standard error, if it takes it at once, how many lines never left.
void say_lines_lost(std::uint64_t lines) {
    if (lines == 0)
        return;
    char said[80];
    std::snprintf(said, sizeof said, "moxcel: %llu output lines could not be written",
                  static_cast<unsigned long long>(lines));
    write_error_line_at_once(said);
}

std::int64_t nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Whole lines, each ending in a newline.
struct LineWriter::Chunk {
    // Link to the next younger chunk, used both in the queue and in the run that the writer's
    // thread has detached.
    Chunk* next = nullptr;
    std::uint64_t lines = 0;
    std::size_t used = 0;
    // Left uninitialized by a plain new, so a fresh chunk costs no clearing of 64 KiB; only the
    // first `used` bytes mean anything.
    char bytes[kChunkBytes];

    std::size_t Room() const { return kChunkBytes - used; }
    // Checks no bounds: the caller must have made sure that Room() is at least the text's size
    // plus one for the newline.
    void Append(std::string_view text) {
        std::memcpy(bytes + used, text.data(), text.size());
        used += text.size();
        bytes[used++] = '\n';
        ++lines;
    }
    // Needs Room() of at least other.used. The other chunk keeps its content, so the caller
    // empties it, or its lines would go out twice.
    void Append(const Chunk& other) {
        std::memcpy(bytes + used, other.bytes, other.used);
        used += other.used;
        lines += other.lines;
    }
    void Empty() {
        used = 0;
        lines = 0;
    }
    // Takes a whole list and reads each link before its chunk is deleted; null is an empty list.
    static void DeleteAll(Chunk* chunk) {
        while (chunk != nullptr)
            delete std::exchange(chunk, chunk->next);
    }
};

LineWriter::Batch::Batch(LineWriter& writer) {
    if (writer.fWriteLimit == kLineByLine || tOpenBatch != nullptr ||
        writer.fMuted.load(std::memory_order_relaxed))
        return;
    fWriter = &writer;
    tOpenBatch = this;
}

void LineWriter::Batch::End() {
    if (fWriter == nullptr)
        return;
    fWriter->HandOver(*this);
    // After the hand-over the chunk is either the queue's, with fChunk null, or still the batch's
    // own and emptied, so this deletes only what the batch owns.
    delete fChunk;
    fChunk = nullptr;
    // Marks the batch as ended, so that the destructor's call after an explicit End() returns at
    // once.
    fWriter = nullptr;
    tOpenBatch = nullptr;
}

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
    LineWriter& output = StandardOutput();
    output.FlushWhileFlowing(kExitPatienceMicros, kExitCapMicros);
    std::unique_lock lock(output.fLock);
    say_lines_lost(output.LinesNotWrittenLocked());
}

std::uint64_t LineWriter::LinesNotWrittenLocked() const {
    // Those of the round under way that have left already are written.
    const std::uint64_t waiting = fQueuedLines - fWritten;
    const std::uint64_t out = std::min(waiting, fRoundLinesOut.load(std::memory_order_relaxed));
    return fDroppedInAll + waiting - out;
}

LineWriter::LineWriter(int fd, Limits limits)
    : fFd(fd), fLimits(limits), fWriteLimit(WriteLimit(fd)) {}

LineWriter::~LineWriter() {
    {
        std::lock_guard lock(fLock);
        fStopping = true;
    }
    // The thread leaves its loop only when the queue is empty too, so the join below waits until
    // everything queued has been dealt with.
    fQueuedChanged.notify_one();
    if (fThread.joinable())
        fThread.join();
    // Finds chunks only if no thread could be started to take them.
    Chunk::DeleteAll(fHead);
}

void LineWriter::WriteLine(std::string_view text) {
    if (fMuted.load(std::memory_order_relaxed))
        return;
    if (Batch* batch = tOpenBatch; batch != nullptr && batch->fWriter == this) {
        Gather(*batch, text);
        return;
    }
    const std::size_t bytes = text.size() + 1;
    Chunk* dropped = nullptr;
    // A chunk the line may need, taken before the lock: a failed allocation under it would end
    // the process with the lock held, and the end's flush waits for that lock.
    Chunk* spare = nullptr;
    for (bool queued = false; !queued;) {
        std::unique_lock lock(fLock);
        if (fClosed)
            break;
        if (bytes > kChunkBytes) {
            ++fDropped; // it never fits; its count comes with the next written round
            ++fDroppedInAll;
            break;
        }
        // Once a bound is reached, later lines are dropped too until the count stands in
        // their place.
        if (fDropping || !AdmitsLocked(bytes)) {
            dropped = DropLocked(1);
            break;
        }
        if (fTail == nullptr || fTail->Room() < bytes) {
            if (spare == nullptr) {
                lock.unlock();
                spare = new Chunk;
                continue; // the queue may have changed meanwhile
            }
            AppendLocked(std::exchange(spare, nullptr));
        }
        fTail->Append(text);
        QueuedLocked(1, bytes, lock);
        queued = true;
    }
    delete spare;
    Chunk::DeleteAll(dropped);
}

void LineWriter::Gather(Batch& batch, std::string_view text) {
    const std::size_t bytes = text.size() + 1;
    if (bytes > kChunkBytes) {
        std::lock_guard lock(fLock);
        ++fDropped;
        ++fDroppedInAll;
        return;
    }
    // Hands over early when the line doesn't fit. The batch is left with no chunk or with an
    // emptied one, and in both cases the line has room below.
    if (batch.fChunk != nullptr && batch.fChunk->Room() < bytes)
        HandOver(batch);
    if (batch.fChunk == nullptr)
        batch.fChunk = new Chunk;
    batch.fChunk->Append(text);
}

void LineWriter::HandOver(Batch& batch) {
    if (batch.fChunk == nullptr || batch.fChunk->lines == 0)
        return;
    Chunk* dropped = nullptr;
    {
        std::unique_lock lock(fLock);
        dropped = HandOverLocked(batch, lock);
    }
    Chunk::DeleteAll(dropped);
}

LineWriter::Chunk* LineWriter::HandOverLocked(Batch& batch, std::unique_lock<std::mutex>& lock) {
    Chunk* chunk = batch.fChunk;
    if (chunk == nullptr || chunk->lines == 0)
        return nullptr;
    // Read before the chunk is emptied or given to the queue, since the counts are needed after
    // either.
    const std::uint64_t lines = chunk->lines;
    const std::size_t bytes = chunk->used;
    if (fClosed) {
        // Emptied but kept, so the batch can go on gathering into the same memory.
        chunk->Empty();
        return nullptr;
    }
    if (fDropping || !AdmitsLocked(bytes)) {
        chunk->Empty();
        return DropLocked(lines);
    }
    // A short batch joins the last chunk, so that chunks stay full whatever the batches' sizes.
    if (fTail != nullptr && fTail->Room() >= bytes) {
        fTail->Append(*chunk);
        chunk->Empty();
    } else {
        AppendLocked(chunk);
        // The queue owns the chunk from here on; the batch must forget it before QueuedLocked()
        // can release the lock and let the writer's thread delete it.
        batch.fChunk = nullptr;
    }
    QueuedLocked(lines, bytes, lock);
    return nullptr;
}

// With the default limits, 100 bytes on top of 1 MiB held are admitted only if the output isn't
// stalled, and on top of 64 MiB not at all.
bool LineWriter::AdmitsLocked(std::size_t bytes) const {
    const std::size_t held = fHeldBytes + bytes;
    if (held <= fLimits.whileBlocked)
        return true;
    return held <= fLimits.whileFlowing && !OutputStalledLocked();
}

bool LineWriter::OutputStalledLocked() const {
    if (fNoThread)
        return true;
    // Zero means that no write is under way, which is not a stall however long ago the last one
    // was.
    const std::int64_t busySince = fBusySinceMicros.load(std::memory_order_relaxed);
    return busySince != 0 && nowMicros() - busySince >= fLimits.stallMicros;
}

LineWriter::Chunk* LineWriter::DropLocked(std::uint64_t lines) {
    fDropping = true;
    fDropped += lines;
    fDroppedInAll += lines;
    // Within whileBlocked, or with the output still moving, only the new lines are lost and the
    // queue stays as it is.
    if (fHeldBytes <= fLimits.whileBlocked || !OutputStalledLocked())
        return nullptr;
    // Keep the oldest queued chunks that fit within whileBlocked beside those being written.
    std::size_t kept = fWritingBytes;
    Chunk* lastKept = nullptr;
    Chunk* cut = fHead;
    // Starts from the bytes being written, which can't be taken back. With 1 MiB allowed and ten
    // full 64 KiB chunks in writing, six full ones stay queued; with sixteen in writing, none
    // does.
    for (; cut != nullptr && kept + cut->used <= fLimits.whileBlocked; cut = cut->next) {
        kept += cut->used;
        lastKept = cut;
    }
    if (cut == nullptr)
        return nullptr;
    std::uint64_t cutLines = 0;
    for (const Chunk* chunk = cut; chunk != nullptr; chunk = chunk->next) {
        cutLines += chunk->lines;
        fHeldBytes -= chunk->used;
    }
    (lastKept != nullptr ? lastKept->next : fHead) = nullptr;
    fTail = lastKept;
    // The cut lines were never written: the next lines queued take their numbers.
    fQueuedLines -= cutLines;
    fDropped += cutLines;
    fDroppedInAll += cutLines;
    fWrittenChanged.notify_all();
    return cut;
}

void LineWriter::QueuedLocked(std::uint64_t lines, std::size_t bytes,
                              std::unique_lock<std::mutex>& lock) {
    // Counted before the thread is started, as that may release the lock and a flush must already
    // see these lines.
    fQueuedLines += lines;
    fHeldBytes += bytes;
    StartThreadIfNeeded(lock);
    if (fWriterWaiting) {
        // Cleared by the first thread to queue something, so that a burst of lines wakes the
        // writer's thread once rather than for each line.
        fWriterWaiting = false;
        fQueuedChanged.notify_one();
    }
}

void LineWriter::AppendLocked(Chunk* chunk) {
    chunk->next = nullptr;
    (fTail != nullptr ? fTail->next : fHead) = chunk;
    fTail = chunk;
}

bool LineWriter::FlushedLocked(std::uint64_t line) const {
    return fClosed || fWritten >= line || fHeldBytes == 0;
}

bool LineWriter::NoticeNeedsChunkLocked() const {
    return fDropped > 0 && (fTail == nullptr || fTail->Room() < kNoticeRoom);
}

void LineWriter::QueueDroppedNoticeLocked(Chunk*& spare) {
    if (fDropped == 0)
        return;
    char notice[kNoticeRoom];
    const int length = std::snprintf(notice, sizeof notice, "moxcel: %llu output lines dropped",
                                     static_cast<unsigned long long>(fDropped));
    const std::size_t bytes = std::size_t(length) + 1;
    if (length <= 0 || fHeldBytes + bytes > fLimits.whileFlowing)
        return;
    if (fTail == nullptr || fTail->Room() < bytes) {
        // Said after a later round, when there is a chunk for it.
        if (spare == nullptr)
            return;
        AppendLocked(std::exchange(spare, nullptr));
    }
    fTail->Append(std::string_view(notice, std::size_t(length)));
    ++fQueuedLines;
    fHeldBytes += bytes;
    fDropped = 0;
    fDropping = false;
}

void LineWriter::StartThreadIfNeeded(std::unique_lock<std::mutex>& lock) {
    if (fThreadState != ThreadState::None)
        return;
    // Keeps other threads from starting a second one while the lock is released; they just queue
    // their lines. The new thread looks at the queue before it waits, so those lines need no
    // wake-up.
    fThreadState = ThreadState::Starting;
    lock.unlock();
    // The writer's thread takes no signal: the program's own threads get those it expects.
    sigset_t all, previous;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so signals are blocked around the creation and the
    // caller's own mask is put back afterwards.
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
    fNoThread = !started;
}

void LineWriter::Run() {
    // The notice of dropped lines may need a chunk: taken before the lock, as a line's is.
    Chunk* spare = nullptr;
    std::unique_lock lock(fLock);
    for (;;) {
        while (fHead == nullptr && !fStopping) {
            fWriterWaiting = true;
            fQueuedChanged.wait(lock);
        }
        fWriterWaiting = false;
        if (fHead == nullptr) {
            lock.unlock();
            delete spare;
            return;
        }
        // The oldest chunks, up to whileBlocked bytes and at least one: what waits behind them
        // can still be cut back should the output stall.
        Chunk* const round = fHead;
        Chunk* last = round;
        std::size_t bytes = last->used;
        std::uint64_t lines = last->lines;
        while (last->next != nullptr && bytes + last->next->used <= fLimits.whileBlocked) {
            last = last->next;
            bytes += last->used;
            lines += last->lines;
        }
        fHead = last->next;
        if (fHead == nullptr)
            fTail = nullptr;
        last->next = nullptr;
        fWritingBytes = bytes;
        fRoundLinesOut.store(0, std::memory_order_relaxed);
        fBusySinceMicros.store(nowMicros(), std::memory_order_relaxed);
        lock.unlock();

        std::uint64_t failedLines = 0;
        const Outcome outcome = WriteChunks(round, failedLines);
        fBusySinceMicros.store(0, std::memory_order_relaxed);
        Chunk::DeleteAll(round);

        lock.lock();
        if (outcome == Outcome::Written && NoticeNeedsChunkLocked() && spare == nullptr) {
            lock.unlock();
            spare = new Chunk;
            lock.lock();
        }
        fHeldBytes -= bytes;
        fWritingBytes = 0;
        fWritten += lines;
        fRoundLinesOut.store(0, std::memory_order_relaxed);
        switch (outcome) {
        case Outcome::Written:
            QueueDroppedNoticeLocked(spare);
            break;
        case Outcome::Failed:
            // Counted now, said after the next round that gets through.
            fDropped += failedLines;
            fDroppedInAll += failedLines;
            break;
        case Outcome::Closed:
            fClosed = true;
            Chunk::DeleteAll(std::exchange(fHead, nullptr));
            fTail = nullptr;
            fHeldBytes = 0;
            fWritten = fQueuedLines;
            break;
        }
        fWrittenChanged.notify_all();
    }
}

std::size_t LineWriter::WriteLimit(int fd) {
    if (isatty(fd) == 1)
        return kLineByLine; // a terminal shows each line as it comes
    struct stat status {};
    if (fstat(fd, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)))
        return PIPE_BUF; // each write all or nothing: no line is cut when the process ends
    return 0;
}

// Goes on to the next chunk after a failed write, as a later one may get through, but stops at a
// closed output.
LineWriter::Outcome LineWriter::WriteChunks(const Chunk* chunks, std::uint64_t& failedLines) {
    Outcome outcome = Outcome::Written;
    for (const Chunk* chunk = chunks; chunk != nullptr; chunk = chunk->next) {
        const Outcome written = WriteChunk(*chunk, failedLines);
        if (written == Outcome::Closed)
            return written;
        if (written == Outcome::Failed)
            outcome = written;
    }
    return outcome;
}

LineWriter::Outcome LineWriter::WriteChunk(const Chunk& chunk, std::uint64_t& failedLines) {
    if (fWriteLimit == 0) {
        const Outcome outcome = WriteBytes(chunk.bytes, chunk.used);
        if (outcome == Outcome::Failed)
            failedLines += chunk.lines;
        if (outcome == Outcome::Written)
            fRoundLinesOut.fetch_add(chunk.lines, std::memory_order_relaxed);
        return outcome;
    }
    Outcome outcome = Outcome::Written;
    const char* const end = chunk.bytes + chunk.used;
    for (const char* start = chunk.bytes; start < end;) {
        // As many whole lines as the limit takes, and at least one.
        const std::size_t left = std::size_t(end - start);
        const char* stop = end;
        if (left > fWriteLimit) {
            const void* lastNewline = memrchr(start, '\n', fWriteLimit);
            stop = lastNewline != nullptr ? static_cast<const char*>(lastNewline) + 1
                                          : static_cast<const char*>(std::memchr(
                                                start + fWriteLimit, '\n', left - fWriteLimit)) +
                                                1;
        }
        const Outcome piece = WriteBytes(start, std::size_t(stop - start));
        if (piece == Outcome::Closed)
            return piece;
        const auto pieceLines = std::uint64_t(std::count(start, stop, '\n'));
        if (piece == Outcome::Failed) {
            failedLines += pieceLines;
            outcome = piece;
        } else {
            fRoundLinesOut.fetch_add(pieceLines, std::memory_order_relaxed);
        }
        start = stop;
    }
    return outcome;
}

// Repeats until all bytes are taken, since a write may accept only some of them.
LineWriter::Outcome LineWriter::WriteBytes(const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fFd, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= std::size_t(written);
            fBytesOut += std::uint64_t(written);
            // Each accepted piece restarts the stall clock, so a slow output that keeps taking
            // bytes does not count as stalled.
            fBusySinceMicros.store(nowMicros(), std::memory_order_relaxed);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone made the output non-blocking: wait until it takes more.
            pollfd ready{fFd, POLLOUT, 0};
            // The result isn't needed: the write is tried again either way and reports any error
            // itself.
            poll(&ready, 1, -1);
            continue;
        }
        // This thread blocks SIGPIPE with all other signals, so a vanished reader shows here as
        // EPIPE instead of ending the process.
        if (written < 0 && (errno == EPIPE || errno == EBADF))
            return Outcome::Closed;
        return Outcome::Failed;
    }
    return Outcome::Written;
}

bool LineWriter::Flush(std::int64_t timeoutMicros) {
    if (Batch* batch = tOpenBatch; batch != nullptr && batch->fWriter == this)
        HandOver(*batch);
    std::unique_lock lock(fLock);
    // Taken after the hand-over, so the batch's own lines are included; lines queued later don't
    // prolong the wait.
    const std::uint64_t last = fQueuedLines;
    return fWrittenChanged.wait_until(lock, after(timeoutMicros),
                                      [&] { return FlushedLocked(last); });
}

bool LineWriter::FlushWhileFlowing(std::int64_t patienceMicros, std::int64_t capMicros) {
    const auto cap = after(capMicros);
    std::unique_lock lock(fLock);
    const std::uint64_t last = fQueuedLines;
    auto done = [&] { return FlushedLocked(last); };
    for (;;) {
        // Read anew in each pass, so progress is measured per pass. With a patience of one second
        // and a cap of ten, a pass that moved some bytes earns another second, until the cap cuts
        // the last one short.
        const std::uint64_t before = fBytesOut.load();
        const auto deadline = std::min(cap, after(patienceMicros));
        if (fWrittenChanged.wait_until(lock, deadline, done))
            return true;
        // Bytes that left count as progress even inside a long round.
        if (fBytesOut.load() == before || std::chrono::steady_clock::now() >= cap)
            return false;
    }
}

void LineWriter::FlushBeforeEnd(std::int64_t timeoutMicros) {
    const auto deadline = after(timeoutMicros);
    // No thread holds the lock while it allocates, so the caller never holds it here; another
    // thread holds it for a copy at the most, unless it is stopped for good.
    std::unique_lock lock(fLock, std::defer_lock);
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(kLockRetryPause);
    }
    // Handing over takes no memory, but starting a thread would: only to a running one. What
    // it gives back is left to the end of the process.
    if (Batch* batch = tOpenBatch;
        batch != nullptr && batch->fWriter == this && fThreadState == ThreadState::Running)
        HandOverLocked(*batch, lock);
    const std::uint64_t last = fQueuedLines;
    fWrittenChanged.wait_until(lock, deadline, [&] { return FlushedLocked(last); });
    say_lines_lost(LinesNotWrittenLocked());
}

std::uint64_t LineWriter::LinesDropped() {
    std::lock_guard lock(fLock);
    return fDroppedInAll;
}

std::size_t LineWriter::BytesWaiting() {
    std::lock_guard lock(fLock);
    return fHeldBytes;
}

} // namespace platform
