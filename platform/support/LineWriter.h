#pragma once

// Lines of text for an output (standard output, for the diagnostic lines), written by a thread
// of the writer's own, so that a slow, full or closed output never holds up the thread that
// has something to say, whatever lock that thread holds.
//
// Threads: any thread may call WriteLine() and Flush(). WriteLine() takes the writer's lock only
// to copy the line into a buffer reserved in advance: it never waits for the output or the
// writer's thread, and allocates nothing once that thread runs (the first line starts it). The
// writer's thread takes everything queued at once and writes it with as few write calls as it
// can: all of it to a file, at most PIPE_BUF bytes of whole lines per call to a pipe (such a
// write is all or nothing, so even a process that ends while its output is blocked leaves no
// line cut), one call per line to a terminal. It holds no lock while it writes and blocks every
// signal. Nothing else waits on the lock.
//
// Lines leave whole and in the order they were queued. While the output takes nothing, lines
// wait up to a bound in bytes; past it they are dropped and counted, and once a write has gone
// through again the line "moxcel: N output lines dropped" takes their place. A write that fails
// drops what it carried; once the output is closed (EPIPE, EBADF) every line is dropped.
//
// The standard output's writer is made at its first use and never destroyed. When the process
// exits normally, the lines queued before the exit leave as long as the output takes them (it
// gives up once none has left for a second, or after ten in all); an end through
// end_process_now() gives them a fifth of a second.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

class LineWriter {
public:
    static constexpr std::size_t kDefaultBound = std::size_t(1) << 20;

    // The writer of standard output (file descriptor 1).
    static LineWriter& StandardOutput();
    // The same, or null while nothing has used it: for the paths that end the process.
    static LineWriter* StandardOutputIfMade();

    // A writer of its own, on an open descriptor that the caller keeps (for tests). Its
    // destructor writes what is queued and joins the thread, so the output must be able to take
    // it by then, or be closed.
    explicit LineWriter(int fd, std::size_t bound = kDefaultBound);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Queues `text` and a newline as one line. `text` holds no newline of its own.
    void WriteLine(std::string_view text);
    // Waits until every line queued before the call has been written or dropped; false when
    // `timeoutMicros` passed first. Never call it while holding a lock another writer needs.
    bool Flush(std::int64_t timeoutMicros);
    // As Flush(), waiting as long as lines keep leaving: it gives up once none has left for
    // `patienceMicros`, or after `capMicros` in all.
    bool FlushWhileFlowing(std::int64_t patienceMicros, std::int64_t capMicros);
    // As Flush(), for the end of the process: it gives up at the time-out also while the
    // writer's lock is held, say by the caller itself, which ran out of memory inside it.
    void FlushBeforeEnd(std::int64_t timeoutMicros);

private:
    enum class Outcome { Written, Failed, Closed };
    enum class ThreadState { None, Starting, Running };

    void StartThreadIfNeeded(std::unique_lock<std::mutex>& lock);
    void Run();
    // The most bytes one write may carry (0: no limit), by what the output is.
    static std::size_t ChunkLimit(int fd);
    Outcome WriteBatch(const std::string& batch);
    // Where the write that starts at `start` ends: after a newline.
    std::size_t ChunkEnd(const std::string& batch, std::size_t start) const;
    Outcome WriteBytes(const char* bytes, std::size_t count);
    // Queues the line that says how many were dropped, if any were and it fits. Lock held.
    void QueueDroppedNotice();
    bool Fits(std::size_t bytes) const { return fQueued.size() + bytes <= fBound; }
    bool FlushedUpTo(std::uint64_t line) const { return fWritten >= line; }
    static void FlushAtExit();

    const int fFd;
    const std::size_t fBound;
    const std::size_t fChunkLimit;

    std::mutex fLock;
    std::condition_variable fQueuedChanged;
    std::condition_variable fWrittenChanged;
    // Both hold fBound bytes and a notice without reallocating; they swap on each batch.
    std::string fQueued;
    std::string fWriting;
    // Lines queued and lines written or dropped, counted since the start, notices included.
    std::uint64_t fQueuedLines = 0;
    std::uint64_t fWritten = 0;
    std::uint64_t fDropped = 0;
    // The queue filled up: lines are dropped until the count of those dropped is queued.
    bool fDropping = false;
    bool fClosed = false;
    bool fStopping = false;
    // Bytes written so far, counted by the writer's thread as each write returns.
    std::atomic<std::uint64_t> fBytesOut{0};
    ThreadState fThreadState = ThreadState::None;
    // Set once, by the caller that moved the state to Starting.
    std::thread fThread;
};

} // namespace platform
