// The line writer on pipes: whole lines in each thread's order, callers never held up by an
// output that takes nothing, the lines it had to drop counted in their place, a closed output,
// and the lines still queued when the process exits.

#include "platform/support/LineWriter.h"

#include "tests/support/ChildProcess.h"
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

TEST(LineWriterTest, LinesFromSeveralThreadsLeaveWholeAndEachThreadsInOrder) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 3000;
    Watchdog watchdog(30);
    Pipe pipe;
    Reader reader(pipe.ReadEnd());
    {
        LineWriter writer(pipe.WriteEnd());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&writer, t] {
                const std::string prefix = "thread " + std::to_string(t) + " line";
                for (int n = 0; n < kLinesEach; ++n)
                    writer.WriteLine(numbered(prefix.c_str(), n));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_TRUE(writer.Flush(kFlushBound));
    }
    pipe.CloseWriteEnd();

    std::map<int, int> next;
    for (const std::string& line : reader.Lines()) {
        int thread = -1, number = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &thread, &number), 2) << line;
        ASSERT_EQ(number, next[thread]) << "thread " << thread << " out of order";
        next[thread] = number + 1;
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[t], kLinesEach) << "thread " << t;
}

TEST(LineWriterTest, ABlockedOutputHoldsUpNoCallerAndTheDroppedLinesAreCountedInTheirPlace) {
    constexpr int kWhileBlocked = 20000;
    constexpr int kAfterwards = 100;
    Watchdog watchdog(30);
    Pipe pipe(4096);
    LineWriter writer(pipe.WriteEnd(), 8192);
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
    int expected = 0;
    int notices = 0;
    size_t at = 0;
    for (; at < lines.size() && expected < kWhileBlocked; ++at) {
        int number = -1;
        unsigned long long dropped = 0;
        if (std::sscanf(lines[at].c_str(), "blocked %d", &number) == 1) {
            ASSERT_EQ(number, expected) << "a line lost without a count, or out of order";
            ++expected;
        } else if (std::sscanf(lines[at].c_str(), "moxcel: %llu output lines dropped", &dropped) ==
                   1) {
            ++notices;
            expected += int(dropped);
        } else {
            FAIL() << "an unknown line: " << lines[at];
        }
    }
    EXPECT_EQ(expected, kWhileBlocked);
    EXPECT_GT(notices, 0) << "nothing was dropped: the bound did not hold";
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
// output being `fd`, and returns its exit status once it has ended.
int exitStatusOfAChildWriting(int fd, int lines) {
    test_support::ChildProcess::Options options;
    options.program = LINE_WRITER_CHILD;
    options.arguments = {std::to_string(lines)};
    options.outputFd = fd;
    std::string reason;
    auto child = test_support::ChildProcess::Start(options, &reason);
    if (!child)
        return -1;
    return child->WaitForExit(std::chrono::seconds(30)).value_or(-1);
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

TEST(LineWriterTest, AnOutputThatTakesNothingDoesNotHoldUpTheExit) {
    Watchdog watchdog(30);
    Pipe pipe(4096);
    EXPECT_EQ(exitStatusOfAChildWriting(pipe.WriteEnd(), 20000), 0);
    pipe.CloseWriteEnd();
    // What did get through is whole lines, in order.
    Reader reader(pipe.ReadEnd());
    const std::vector<std::string> lines = reader.Lines();
    EXPECT_FALSE(lines.empty());
    for (size_t n = 0; n < lines.size(); ++n)
        ASSERT_EQ(lines[n], numbered("line", int(n)));
}

} // namespace
