// SPDX-License-Identifier: MIT
// Pattern files read on threads of their own, answered to a looper: the answer's fields and
// which reading it belongs to; a file that gives nothing for the stall bound refused, one that
// keeps giving kept, standard input never refused for being slow; a cancel that sends nothing
// and wakes a read that waits.

#include "app/PatternFileReader.h"

#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr uint32 kAnswer = 'answ';

// A looper that keeps the answers it gets, for the test's thread to wait for.
class AnswerBox {
public:
    AnswerBox() : fLooper(new TestLooper) {
        fLooper->onMessage = [this](BMessage* message) {
            std::lock_guard lock(fLock);
            fAnswers.push_back(*message);
            fArrived.notify_all();
        };
        fLooper->Run();
    }
    ~AnswerBox() {
        fLooper->Lock();
        fLooper->Quit();
    }

    BMessenger Target() const { return BMessenger(fLooper); }

    // The next answer; nothing when none came within a wide bound.
    std::optional<BMessage> Next() {
        std::unique_lock lock(fLock);
        if (!fArrived.wait_for(lock, 20s, [this] { return !fAnswers.empty(); }))
            return std::nullopt;
        BMessage answer = fAnswers.front();
        fAnswers.pop_front();
        return answer;
    }

private:
    TestLooper* fLooper;
    std::mutex fLock;
    std::condition_variable fArrived;
    std::deque<BMessage> fAnswers;
};

BMessage reply() {
    BMessage message(kAnswer);
    message.AddInt32("x", 7);
    return message;
}

TEST(PatternFileReaderTest, AnswersWithTheTextOrWhyNotAndNamesTheReading) {
    Watchdog watchdog(60);
    const std::filesystem::path folder = ::testing::TempDir();
    const std::string glider = (folder / ("reader-glider-" + std::to_string(getpid()))).string();
    std::ofstream(glider) << "bo$2bo$3o!\n";
    const std::string missing = (folder / "reader-missing.rle").string();
    AnswerBox box;
    for (const std::string& path : {glider, missing}) {
        SCOPED_TRACE(path);
        const PatternFileReader reading = PatternFileReader::Start(path, reply(), box.Target());
        std::optional<BMessage> answer = box.Next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->what, kAnswer);
        EXPECT_EQ(answer->GetInt32("x", 0), 7) << "the reply's own fields stay";
        EXPECT_TRUE(reading.Answers(*answer));
        EXPECT_FALSE(PatternFileReader().Answers(*answer));
        const PatternFile file = PatternFileReader::FileOf(*answer);
        EXPECT_EQ(file.path, path);
        if (path == glider) {
            EXPECT_EQ(file.text, "bo$2bo$3o!\n");
            EXPECT_EQ(file.error, "");
        } else {
            EXPECT_EQ(file.error, "No such file or directory");
        }
    }
    std::filesystem::remove(glider);
}

TEST(PatternFileReaderTest, AReadThatGivesNothingForTheStallBoundIsRefused) {
    Watchdog watchdog(60);
    AnswerBox box;
    // A read stuck where no cancel reaches it, as one in a hung network mount is.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const PatternFileReader reading = PatternFileReader::Start(
        "/mnt/hung/glider.rle", reply(), box.Target(),
        [released](const std::string& path, const PatternFileProgress&) {
            released.wait();
            return PatternFile{path, "bo$2bo$3o!\n", ""};
        },
        50ms);
    std::optional<BMessage> answer = box.Next();
    release.set_value();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(reading.Answers(*answer));
    const PatternFile file = PatternFileReader::FileOf(*answer);
    EXPECT_EQ(file.path, "/mnt/hung/glider.rle");
    EXPECT_EQ(file.text, "");
    EXPECT_EQ(file.error, "nothing came from it for 0.05 s, so the read was given up");
}

TEST(PatternFileReaderTest, SlowReadsAreKeptWhileBytesComeAndStandardInputWhateverItsPace) {
    Watchdog watchdog(60);
    constexpr auto kBound = 50ms;
    struct Case {
        const char* path;
        // Bytes come this often, this many times.
        std::chrono::milliseconds pause;
        int pieces;
    } cases[] = {
        {"slow.rle", kBound / 2, 10},
        {"-", kBound * 10, 2},
    };
    AnswerBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PatternFileReader reading = PatternFileReader::Start(
            c.path, reply(), box.Target(),
            [c](const std::string& path, const PatternFileProgress& progress) {
                for (int piece = 0; piece < c.pieces; ++piece) {
                    // The time between pieces is what the case is about.
                    std::this_thread::sleep_for(c.pause);
                    progress.progressed();
                }
                return PatternFile{path, "3o!\n", ""};
            },
            kBound);
        std::optional<BMessage> answer = box.Next();
        ASSERT_TRUE(answer);
        EXPECT_TRUE(reading.Answers(*answer));
        EXPECT_EQ(PatternFileReader::FileOf(*answer).error, "");
        EXPECT_EQ(PatternFileReader::FileOf(*answer).text, "3o!\n");
    }
}

TEST(PatternFileReaderTest, ACancelWakesTheReadAndNothingIsSent) {
    Watchdog watchdog(60);
    AnswerBox box;
    std::promise<bool> woken;
    std::future<bool> wokenSeen = woken.get_future();
    std::promise<void> waiting;
    std::future<void> waitingSeen = waiting.get_future();
    PatternFileReader reading = PatternFileReader::Start(
        "-", reply(), box.Target(),
        [&woken, &waiting](const std::string& path, const PatternFileProgress& progress) {
            waiting.set_value();
            pollfd cancel{progress.cancelFd, POLLIN, 0};
            while (poll(&cancel, 1, -1) < 0) {
            }
            woken.set_value(progress.cancelled());
            return PatternFile{path, "3o!\n", ""};
        },
        PatternFileReader::kStallBound);
    waitingSeen.wait();
    reading.Cancel();
    EXPECT_TRUE(wokenSeen.get()) << "the read does not know it was cancelled";
    // The answer that comes is the later reading's: the cancelled one's, were it sent, would
    // be on its way by now.
    const PatternFileReader later = PatternFileReader::Start(
        "-", reply(), box.Target(),
        [](const std::string& path, const PatternFileProgress&) {
            return PatternFile{path, "", "later"};
        },
        PatternFileReader::kStallBound);
    std::optional<BMessage> answer = box.Next();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(later.Answers(*answer));
    EXPECT_FALSE(reading.Answers(*answer));
}

} // namespace
