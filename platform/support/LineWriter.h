// SPDX-License-Identifier: MIT
#pragma once

// Lines of text for an output (standard output, for the diagnostic lines), written by a thread
// of the writer's own, so that a slow, full or closed output never holds up the thread that
// has something to say, whatever lock that thread holds.
//
// Threads: any thread may call WriteLine() and Flush(). WriteLine() takes the writer's lock only
// to copy the line into the queue; it never waits for the output or the writer's thread. A
// thread with an open Batch (an edit) gathers its lines there without any lock and hands them
// over a chunk (64 KiB of whole lines) at a time and when the batch ends, with one short hold
// of the lock each. The writer's thread takes the oldest queued chunks (up to
// Limits::whileBlocked bytes, at least one chunk) and writes them: a chunk per call to a file,
// at most PIPE_BUF bytes of whole lines per call to a pipe (such a write is all or nothing, so
// even a process that ends while its output is blocked leaves no line cut), one call per line
// to a terminal, where batches gather nothing. It holds no lock while it writes and blocks
// every signal. Nothing else waits on the lock, and nothing is taken while it is held, so any
// thread may write whatever locks it holds (compute_sem and life_sem in an edit).
//
// Lines leave whole; each thread's in the order it wrote them, a batch's before any line its
// thread writes after it (or after a Flush() inside it). How many bytes of lines may wait
// depends on the output. While it takes bytes, however slowly, up to Limits::whileFlowing: a
// file or a reading pipe loses nothing to an edit of a million cells. Once the write under way
// has taken nothing for Limits::stallMicros (a paused pager, a terminal held with Ctrl+S), or
// while no writer's thread could be had, up to Limits::whileBlocked: lines waiting beyond that
// are dropped when the next line comes, newest first. Past the bound that applies lines are
// dropped and counted, and once a write has gone through again the line "moxcel: N output
// lines dropped" takes their place. A write that fails drops what it carried; once the output
// is closed (EPIPE, EBADF) every line is dropped. The chunks that hold the waiting lines are
// on average more than half full, so the memory held is at most about twice the bound that
// applies, plus one chunk per open batch.
//
// The standard output's writer is made at its first use and never destroyed. When the process
// exits normally, the lines queued before the exit leave as long as the output takes them (it
// gives up once none has left for a second, or after ten in all); an end through
// end_process_now() gives them a fifth of a second, the calling thread's open batch included.
// What another thread's open batch has gathered (at most one chunk) is lost at either end.
// Either end then says "moxcel: N output lines could not be written" on standard error when
// lines were dropped or are still queued, written only if standard error takes it at once: it
// may be the very pipe that is full.
//
// Nothing is allocated while the lock is held (a chunk is taken before it, and the lock taken
// again), so a thread that runs out of memory never holds it: the end it leads to can take
// the lock to flush.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

namespace platform {

class LineWriter {
    struct Chunk;

public:
    struct Limits {
        std::size_t whileFlowing;
        std::size_t whileBlocked;
        std::int64_t stallMicros;
    };
    // Flowing: two edits of a million cells, both boards' lines, with room to spare. Blocked:
    // what a pager shows many screens of. Stalled: far longer than a reading pipe or a disk
    // ever pauses, short enough that a pager's pause is seen while the edit still writes.
    static constexpr Limits kDefaultLimits{std::size_t(64) << 20, std::size_t(1) << 20, 500'000};

    // The lines one thread writes to one writer during one piece of work (an edit), gathered
    // without the writer's lock. Made and ended on one thread, within the writer's life. One
    // made for a terminal, or while the thread has a batch open already, gathers nothing: the
    // lines then go as they would without it (into the open batch, if it is this writer's).
    class Batch {
    public:
        explicit Batch(LineWriter& writer);
        ~Batch() { End(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Hands over what was gathered and gathers no more. Never waits for the output.
        void End();

    private:
        friend class LineWriter;
        // Null when the batch gathers nothing.
        LineWriter* fWriter = nullptr;
        // Where the next lines go; null until the first.
        Chunk* fChunk = nullptr;
    };

    // The writer of standard output (file descriptor 1).
    static LineWriter& StandardOutput();
    // The same, or null while nothing has used it: for the paths that end the process.
    static LineWriter* StandardOutputIfMade();

    // A writer of its own, on an open descriptor that the caller keeps (for tests). Its
    // destructor writes what is queued and joins the thread, so the output must be able to take
    // it by then, or be closed.
    explicit LineWriter(int fd, Limits limits = kDefaultLimits);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // From now on every line is left out, as if never written: none is queued, gathered, counted
    // or dropped. For a program asked to be quiet; any thread, at any time.
    void Mute() { fMuted.store(true, std::memory_order_relaxed); }

    // Queues `text` and a newline as one line, or gathers it in the calling thread's batch.
    // `text` holds no newline of its own.
    void WriteLine(std::string_view text);
    // Hands over the calling thread's batch, then waits until every line queued before the call
    // has been written or dropped; false when `timeoutMicros` passed first. Never call it while
    // holding a lock another writer needs.
    bool Flush(std::int64_t timeoutMicros);
    // As Flush(), waiting as long as lines keep leaving: it gives up once none has left for
    // `patienceMicros`, or after `capMicros` in all.
    bool FlushWhileFlowing(std::int64_t patienceMicros, std::int64_t capMicros);
    // As Flush(), for the end of the process: it gives up at the time-out also while the
    // writer's lock is held, say by the caller itself, which ran out of memory inside it.
    void FlushBeforeEnd(std::int64_t timeoutMicros);

    // For tests: lines dropped since the start (those already said in a notice included), and
    // the bytes of lines queued or being written.
    std::uint64_t LinesDropped();
    std::size_t BytesWaiting();

private:
    enum class Outcome { Written, Failed, Closed };
    enum class ThreadState { None, Starting, Running };

    // The queue, under the lock (the names say so).
    void Gather(Batch& batch, std::string_view text);
    void HandOver(Batch& batch);
    // Returns the chunks dropped, for the caller to delete without the lock.
    Chunk* HandOverLocked(Batch& batch, std::unique_lock<std::mutex>& lock);
    bool AdmitsLocked(std::size_t bytes) const;
    bool OutputStalledLocked() const;
    // Counts `lines` dropped; once the output has stalled, also the newest queued lines beyond
    // whileBlocked, whose chunks it returns for the caller to delete without the lock.
    Chunk* DropLocked(std::uint64_t lines);
    void QueuedLocked(std::uint64_t lines, std::size_t bytes, std::unique_lock<std::mutex>& lock);
    void AppendLocked(Chunk* chunk);
    bool FlushedLocked(std::uint64_t line) const;
    // Queues the line that says how many were dropped, if any were and it fits; `spare` is
    // the chunk it takes when the last one is full, else it waits for a later round.
    void QueueDroppedNoticeLocked(Chunk*& spare);
    bool NoticeNeedsChunkLocked() const;
    // Lines that never left: dropped, or still queued (those of the round under way that have
    // left aside).
    std::uint64_t LinesNotWrittenLocked() const;

    // The writing side, on the writer's thread.
    void StartThreadIfNeeded(std::unique_lock<std::mutex>& lock);
    void Run();
    // The most bytes one write may carry (0: a chunk), by what the output is.
    static std::size_t WriteLimit(int fd);
    // Writes the chunks; counts in `failedLines` the lines of the writes that failed.
    Outcome WriteChunks(const Chunk* chunks, std::uint64_t& failedLines);
    Outcome WriteChunk(const Chunk& chunk, std::uint64_t& failedLines);
    Outcome WriteBytes(const char* bytes, std::size_t count);
    static void FlushAtExit();

    const int fFd;
    const Limits fLimits;
    const std::size_t fWriteLimit;
    std::atomic<bool> fMuted{false};

    std::mutex fLock;
    std::condition_variable fQueuedChanged;
    std::condition_variable fWrittenChanged;
    // The chunks waiting, oldest first; the chunks being written are the writer's thread's.
    Chunk* fHead = nullptr;
    Chunk* fTail = nullptr;
    // Bytes of lines queued and being written, and of those being written.
    std::size_t fHeldBytes = 0;
    std::size_t fWritingBytes = 0;
    // Lines queued and lines written or dropped, counted since the start, notices included.
    std::uint64_t fQueuedLines = 0;
    std::uint64_t fWritten = 0;
    // Dropped and not yet said; dropped in all.
    std::uint64_t fDropped = 0;
    std::uint64_t fDroppedInAll = 0;
    // A bound was reached: lines are dropped until the count of those dropped is queued.
    bool fDropping = false;
    bool fClosed = false;
    bool fStopping = false;
    // The writer's thread waits for lines, and nobody has woken it yet.
    bool fWriterWaiting = false;
    // Bytes written so far, counted by the writer's thread as each write returns.
    std::atomic<std::uint64_t> fBytesOut{0};
    // Lines of the round under way that have left, counted by the writer's thread.
    std::atomic<std::uint64_t> fRoundLinesOut{0};
    // While the writer's thread writes: when the output last took bytes (or the writing
    // began), in microseconds of the steady clock; 0 while it waits for lines.
    std::atomic<std::int64_t> fBusySinceMicros{0};
    ThreadState fThreadState = ThreadState::None;
    // The last try to start the writer's thread failed.
    bool fNoThread = false;
    // Set once, by the caller that moved the state to Starting.
    std::thread fThread;
};

} // namespace platform
