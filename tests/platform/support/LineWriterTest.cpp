// SPDX-License-Identifier: MIT
// The line writer on pipes: whole lines in each thread's order, batches among plain lines,
// callers never held up by an output that takes nothing, an output that flows slowly losing
// nothing while one that is blocked is cut back to its bound, the lines it had to drop counted
// in their place, a closed output, a terminal, a writer muted, and the lines still queued when
// the process exits.

#include "platform/support/LineWriter.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/OwnTempPath.h"
#include "tests/support/Watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace {

using platform::LineWriter;

constexpr std::int64_t kFlushBound = 10'000'000;

class Pipe {
public:
    explicit Pipe(int size = 0) {
        EXPECT_EQ(pipe2(fEnds, O_CLOEXEC), 0);
        if (size > 0)
            fcntl(fEnds[1], F_SETPIPE_SZ, size);
    }
    ~Pipe() {
        CloseReadEnd();
        CloseWriteEnd();
    }
    int ReadEnd() const { return fEnds[0]; }
    int WriteEnd() const { return fEnds[1]; }
    // Writes "filler" lines until the pipe takes no more.
    void Fill() {
        const int flags = fcntl(fEnds[1], F_GETFL);
        fcntl(fEnds[1], F_SETFL, flags | O_NONBLOCK);
        while (write(fEnds[1], "filler\n", 7) == 7) {
        }
        fcntl(fEnds[1], F_SETFL, flags);
    }
    void CloseReadEnd() { Close(fEnds[0]); }
    void CloseWriteEnd() { Close(fEnds[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    int fEnds[2] = {-1, -1};
};

// Reads a descriptor on a thread of its own until the other end closes.
class Reader {
public:
    explicit Reader(int fd)
        : fThread([this, fd] {
              char chunk[4096];
              for (ssize_t count; (count = read(fd, chunk, sizeof chunk)) > 0;)
                  fText.append(chunk, size_t(count));
          }) {}
    ~Reader() {
        if (fThread.joinable())
            fThread.join();
    }
    // Everything read, once the writing end has closed.
    std::vector<std::string> Lines() {
        fThread.join();
        EXPECT_TRUE(fText.empty() || fText.back() == '\n') << "the last line is cut";
        std::vector<std::string> lines;
        std::istringstream stream(fText);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::string fText;
    std::thread fThread;
};

std::string numbered(const char* prefix, int number) {
    return std::string(prefix) + " " + std::to_string(number);
}

// Checks that lines[at...] are "<prefix> 0" to "<prefix> count-1" in order, where a run of
// lines may stand replaced by the notice that counts them, and moves `at` past them. Returns
// how many notices there were.
int expectNumberedWithDropsCounted(const std::vector<std::string>& lines, size_t& at,
                                   const std::string& prefix, int count) {
    const std::string format = prefix + " %d";
    int expected = 0;
    int notices = 0;
    for (; at < lines.size() && expected < count; ++at) {
        int number = -1;
        unsigned long long dropped = 0;
        if (std::sscanf(lines[at].c_str(), format.c_str(), &number) == 1) {
            EXPECT_EQ(number, expected) << "a line lost without a count, or out of order";
            if (number != expected)
                return notices;
            ++expected;
        } else if (std::sscanf(lines[at].c_str(), "moxcel: %llu output lines dropped", &dropped) ==
                   1) {
            ++notices;
            expected += int(dropped);
        } else {
            ADD_FAILURE() << "an unknown line: " << lines[at];
            return notices;
        }
    }
    EXPECT_EQ(expected, count);
    return notices;
}

// Runs `write(writer, thread, prefix)` on `threads` threads at once, all writing to one writer
// on a pipe that is read as it goes, and returns every line that came out.
template <typename Write>
std::vector<std::string> linesFromThreads(int threads, LineWriter::Limits limits,
                                          const Write& write) {
    Pipe pipe;
    Reader reader(pipe.ReadEnd());
    {
        LineWriter writer(pipe.WriteEnd(), limits);
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t) {
            running.emplace_back([&writer, &write, t] {
                write(writer, t, "thread " + std::to_string(t) + " line");
            });
        }
        for (std::thread& thread : running)
            thread.join();
        EXPECT_TRUE(writer.Flush(kFlushBound));
        EXPECT_EQ(writer.LinesDropped(), 0u);
    }
    pipe.CloseWriteEnd();
    return reader.Lines();
}

// Each thread's lines "thread T line N" came out whole, numbered 0 to written[T] - 1 in order.
void expectEachThreadsLinesInOrder(const std::vector<std::string>& lines,
                                   const std::vector<int>& written) {
    std::map<int, int> next;
    for (const std::string& line : lines) {
        int thread = -1, number = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &thread, &number), 2) << line;
        ASSERT_EQ(number, next[thread]) << "thread " << thread << " out of order";
        next[thread] = number + 1;
    }
    for (size_t t = 0; t < written.size(); ++t)
        EXPECT_EQ(next[int(t)], written[t]) << "thread " << t;
}

TEST(LineWriterTest, LinesFromSeveralThreadsLeaveWholeAndEachThreadsInOrder) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 3000;
    Watchdog watchdog(30);
    const std::vector<std::string> lines =
        linesFromThreads(kThreads, LineWriter::kDefaultLimits,
                         [](LineWriter& writer, int, const std::string& prefix) {
                             for (int n = 0; n < kLinesEach; ++n)
                                 writer.WriteLine(numbered(prefix.c_str(), n));
                         });
    expectEachThreadsLinesInOrder(lines, std::vector<int>(kThreads, kLinesEach));
}

// Limits under which nothing is ever dropped, for the tests of order.
constexpr LineWriter::Limits kRoomForAll{std::size_t(64) << 20, std::size_t(64) << 20, 0};

TEST(LineWriterTest, BatchesAndPlainLinesLeaveWholeAndEachThreadsInOrder) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 6;
    Watchdog watchdog(30);
    std::vector<int> written(kThreads, 0);
    const std::vector<std::string> lines = linesFromThreads(
        kThreads, kRoomForAll, [&written](LineWriter& writer, int t, const std::string& prefix) {
            int& n = written[size_t(t)];
            for (int round = 0; round < kRounds; ++round) {
                {
                    // Some batches fill several chunks, some none; one flushes midway, one
                    // opens a batch inside itself.
                    LineWriter::Batch batch(writer);
                    const int count = (round * 3001 + t * 977) % 9000;
                    for (int i = 0; i < count; ++i) {
                        writer.WriteLine(numbered(prefix.c_str(), n++));
                        if (round == 2 && i == count / 2) {
                            EXPECT_TRUE(writer.Flush(kFlushBound));
                        }
                    }
                    if (round == 3) {
                        LineWriter::Batch inner(writer);
                        writer.WriteLine(numbered(prefix.c_str(), n++));
                    }
                    writer.WriteLine(numbered(prefix.c_str(), n++));
                }
                for (int i = 0; i < round * 50; ++i)
                    writer.WriteLine(numbered(prefix.c_str(), n++));
            }
        });
    expectEachThreadsLinesInOrder(lines, written);
}

TEST(LineWriterTest, ABatchsLinesAreQueuedWhenItEndsBeforeAnyLaterLine) {
    Watchdog watchdog(30);
    Pipe pipe;
    Reader reader(pipe.ReadEnd());
    {
        LineWriter writer(pipe.WriteEnd(), kRoomForAll);
        auto fromAnotherThread = [&writer](const char* text) {
            std::thread([&writer, text] { writer.WriteLine(text); }).join();
        };
        {
            LineWriter::Batch batch(writer);
            writer.WriteLine("batch 0");
            writer.WriteLine("batch 1");
            EXPECT_EQ(writer.BytesWaiting(), 0u) << "a batch's lines were queued before its end";
            fromAnotherThread("while the batch is open");
            writer.WriteLine("batch 2");
        }
        fromAnotherThread("after the batch");
        EXPECT_TRUE(writer.Flush(kFlushBound));
    }
    pipe.CloseWriteEnd();
    EXPECT_EQ(reader.Lines(), (std::vector<std::string>{"while the batch is open", "batch 0",
                                                        "batch 1", "batch 2", "after the batch"}));
}

TEST(LineWriterTest, AMutedWriterLeavesOutEveryLineFromThenOnAndCountsNoneDropped) {
    Watchdog watchdog(30);
    Pipe pipe;
    Reader reader(pipe.ReadEnd());
    {
        LineWriter writer(pipe.WriteEnd(), kRoomForAll);
        writer.WriteLine("before");
        EXPECT_TRUE(writer.Flush(kFlushBound));
        writer.Mute();
        writer.WriteLine("plain");
        std::thread([&writer] { writer.WriteLine("from another thread"); }).join();
        {
            LineWriter::Batch batch(writer);
            for (int n = 0; n < 1000; ++n)
                writer.WriteLine(numbered("batch ", n));
        }
        EXPECT_EQ(writer.BytesWaiting(), 0u);
        EXPECT_TRUE(writer.Flush(kFlushBound));
        EXPECT_EQ(writer.LinesDropped(), 0u);
    }
    pipe.CloseWriteEnd();
    EXPECT_EQ(reader.Lines(), std::vector<std::string>{"before"});
}

// Far beyond whileBlocked, well within whileFlowing.
constexpr int kManyLines = 40000;

TEST(LineWriterTest, AnOutputThatTakesItsTimeLosesNoLineBeyondTheBlockedBound) {
    Watchdog watchdog(30);
    Pipe pipe(4096);
    // It never counts as stalled in a test's time.
    LineWriter writer(pipe.WriteEnd(), {std::size_t(16) << 20, 8192, 600'000'000});
    // Nobody reads yet, then the reader takes its time: the lines wait for it.
    for (int n = 0; n < kManyLines / 2; ++n)
        writer.WriteLine(numbered("line", n));
    {
        LineWriter::Batch batch(writer);
        for (int n = kManyLines / 2; n < kManyLines; ++n)
            writer.WriteLine(numbered("line", n));
    }
    EXPECT_GT(writer.BytesWaiting(), 8192u);
    Reader reader(pipe.ReadEnd());
    EXPECT_TRUE(writer.Flush(kFlushBound));
    EXPECT_EQ(writer.LinesDropped(), 0u);
    pipe.CloseWriteEnd();
    const std::vector<std::string> lines = reader.Lines();
    ASSERT_EQ(lines.size(), size_t(kManyLines));
    for (int n = 0; n < kManyLines; ++n)
        ASSERT_EQ(lines[size_t(n)], numbered("line", n));
}

TEST(LineWriterTest, ABlockedOutputIsCutBackToTheBlockedBoundAndWhatWasCutIsCounted) {
    constexpr std::size_t kWhileBlocked = std::size_t(64) << 10;
    constexpr int kAfterwards = 100;
    Watchdog watchdog(30);
    Pipe pipe(4096);
    LineWriter writer(pipe.WriteEnd(), {std::size_t(16) << 20, kWhileBlocked, 1000});
    // Nobody reads: lines wait beyond whileBlocked until the output counts as stalled, and from
    // then on what waits is cut back. Every call returns all the same.
    int n = 0;
    {
        LineWriter::Batch batch(writer);
        while (n < kManyLines)
            writer.WriteLine(numbered("blocked", n++));
    }
    for (int tries = 0; tries < 10000 && writer.BytesWaiting() > kWhileBlocked; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        writer.WriteLine(numbered("blocked", n++));
    }
    EXPECT_LE(writer.BytesWaiting(), kWhileBlocked);
    EXPECT_GT(writer.LinesDropped(), 0u);

    Reader reader(pipe.ReadEnd());
    EXPECT_TRUE(writer.Flush(kFlushBound));
    for (int after = 0; after < kAfterwards; ++after)
        writer.WriteLine(numbered("flowing", after));
    EXPECT_TRUE(writer.Flush(kFlushBound));
    pipe.CloseWriteEnd();
    const std::vector<std::string> lines = reader.Lines();
    size_t at = 0;
    EXPECT_GT(expectNumberedWithDropsCounted(lines, at, "blocked", n), 0);
    for (int after = 0; after < kAfterwards; ++after, ++at) {
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at], numbered("flowing", after));
    }
    EXPECT_EQ(at, lines.size());
}

TEST(LineWriterTest, OnATerminalABatchLetsEachLineGoAtOnce) {
    Watchdog watchdog(30);
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int device = open(ptsname(terminal), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(device, 0);
    std::string shown;
    {
        LineWriter writer(device);
        LineWriter::Batch batch(writer);
        writer.WriteLine("MAKING ALIVE");
        // The line shows while the batch is still open.
        pollfd readable{terminal, POLLIN, 0};
        while (shown.find("MAKING ALIVE") == std::string::npos && poll(&readable, 1, 10'000) == 1) {
            char bytes[256];
            const ssize_t count = read(terminal, bytes, sizeof bytes);
            if (count <= 0)
                break;
            shown.append(bytes, size_t(count));
        }
    }
    EXPECT_NE(shown.find("MAKING ALIVE"), std::string::npos) << shown;
    close(device);
    close(terminal);
}

TEST(LineWriterTest, ABlockedOutputHoldsUpNoCallerAndTheDroppedLinesAreCountedInTheirPlace) {
    constexpr int kWhileBlocked = 20000;
    constexpr int kAfterwards = 100;
    Watchdog watchdog(30);
    Pipe pipe(4096);
    LineWriter writer(pipe.WriteEnd(), {8192, 8192, 0});
    // Nobody reads yet: every call must return all the same.
    for (int n = 0; n < kWhileBlocked; ++n)
        writer.WriteLine(numbered("blocked", n));
    Reader reader(pipe.ReadEnd());
    EXPECT_TRUE(writer.Flush(kFlushBound));
    for (int n = 0; n < kAfterwards; ++n)
        writer.WriteLine(numbered("flowing", n));
    EXPECT_TRUE(writer.Flush(kFlushBound));
    pipe.CloseWriteEnd();
    const std::vector<std::string> lines = reader.Lines();

    // The lines in order, each run of dropped ones counted exactly where it was, and then
    // everything written once the output took lines again.
    size_t at = 0;
    EXPECT_GT(expectNumberedWithDropsCounted(lines, at, "blocked", kWhileBlocked), 0)
        << "nothing was dropped: the bound did not hold";
    for (int n = 0; n < kAfterwards; ++n, ++at) {
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at], numbered("flowing", n));
    }
    EXPECT_EQ(at, lines.size());
}

TEST(LineWriterTest, AClosedOutputDropsEveryLineAndHoldsUpNothing) {
    Watchdog watchdog(30);
    Pipe pipe;
    pipe.CloseReadEnd();
    LineWriter writer(pipe.WriteEnd());
    // This process does not ignore SIGPIPE: the writer's thread takes no signal.
    for (int n = 0; n < 1000; ++n)
        writer.WriteLine("MAKING ALIVE");
    EXPECT_TRUE(writer.Flush(kFlushBound));
    writer.WriteLine("MAKING ALIVE");
    EXPECT_TRUE(writer.Flush(kFlushBound));
}

// Runs a child that writes `lines` lines through the standard output's writer, its standard
// output being `fd`, and returns its exit status once it has ended. Its standard error goes
// to `errorPath`, or to `fd` as well when empty.
int exitStatusOfAChildWriting(int fd, int lines, const std::string& mode = "exit",
                              const std::string& errorPath = "") {
    test_support::ChildProcess::Options options;
    options.program = LINE_WRITER_CHILD;
    options.arguments = {mode, std::to_string(lines)};
    options.outputFd = fd;
    options.errorPath = errorPath;
    options.errorFd = errorPath.empty() ? fd : -1;
    std::string reason;
    auto child = test_support::ChildProcess::Start(options, &reason);
    if (!child)
        return -1;
    return child->WaitForExit(std::chrono::seconds(30)).value_or(-1);
}

// The lines that came through a pipe nobody read while the child ran, all whole and in order,
// and last the count of those lost when it went there too; how many lines.
size_t linesThatLeft(Pipe& pipe) {
    pipe.CloseWriteEnd();
    Reader reader(pipe.ReadEnd());
    std::vector<std::string> lines = reader.Lines();
    unsigned long long lost = 0;
    if (!lines.empty() && std::sscanf(lines.back().c_str(),
                                      "moxcel: %llu output lines could not be written", &lost) == 1)
        lines.pop_back();
    for (size_t n = 0; n < lines.size(); ++n)
        EXPECT_EQ(lines[n], numbered("line", int(n)));
    return lines.size();
}

TEST(LineWriterTest, TheLinesQueuedBeforeTheProcessExitsStillLeave) {
    constexpr int kLines = 20000;
    Watchdog watchdog(30);
    Pipe pipe;
    Reader reader(pipe.ReadEnd());
    EXPECT_EQ(exitStatusOfAChildWriting(pipe.WriteEnd(), kLines), 0);
    pipe.CloseWriteEnd();
    const std::vector<std::string> lines = reader.Lines();
    ASSERT_EQ(lines.size(), size_t(kLines));
    for (int n = 0; n < kLines; ++n)
        ASSERT_EQ(lines[size_t(n)], numbered("line", n));
}

TEST(LineWriterTest, AnOutputThatTakesNothingHoldsUpNoExitWhichSaysHowManyLinesWereLost) {
    constexpr int kLines = 20000;
    Watchdog watchdog(60);
    struct Case {
        const char* what;
        const char* mode;
        int status;
        // What the child says before the count of lost lines.
        const char* before;
    } cases[] = {
        {"an orderly exit", "exit", 0, ""},
        {"memory running out inside the writer", "out-of-memory", 1, "moxcel: out of memory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pipe pipe(4096);
        const std::string errors = test_support::own_temp_path("line-writer-child", ".err");
        EXPECT_EQ(exitStatusOfAChildWriting(pipe.WriteEnd(), kLines, c.mode, errors), c.status);
        const size_t left = linesThatLeft(pipe);
        // Every line was written or is counted, exactly.
        std::string said = test_support::file_text(errors);
        std::remove(errors.c_str());
        long written = kLines;
        int end = -1;
        if (std::sscanf(said.c_str(), "failing after %ld lines\n%n", &written, &end) == 1)
            said.erase(0, size_t(end));
        EXPECT_EQ(said, c.before + std::string("moxcel: ") + std::to_string(written - long(left)) +
                            " output lines could not be written\n");
    }
}

TEST(LineWriterTest, AnEndWaitsForNoFullPipe) {
    // Standard error is the same pipe, full but for a little room at most: what the end says
    // (why it ends at once, how many lines were lost) goes there only if it fits, and neither
    // an orderly exit nor an end at once waits for it.
    Watchdog watchdog(60);
    {
        SCOPED_TRACE("an orderly exit");
        Pipe pipe(4096);
        EXPECT_EQ(exitStatusOfAChildWriting(pipe.WriteEnd(), 20000), 0);
        linesThatLeft(pipe);
    }
    {
        SCOPED_TRACE("memory running out inside the writer");
        Pipe pipe(4096);
        pipe.Fill();
        EXPECT_EQ(exitStatusOfAChildWriting(pipe.WriteEnd(), 20000, "out-of-memory"), 1);
        pipe.CloseWriteEnd();
        // What went to standard error stands wherever the pipe had room for it.
        int next = 0;
        for (const std::string& line : Reader(pipe.ReadEnd()).Lines()) {
            if (line == "filler")
                continue;
            if (line.rfind("line ", 0) == 0)
                EXPECT_EQ(line, numbered("line", next++));
            else
                EXPECT_TRUE(line.rfind("moxcel: ", 0) == 0 || line.rfind("failing after ", 0) == 0)
                    << line;
        }
    }
}

} // namespace
