// SPDX-License-Identifier: MIT
#include "platform/app/Messenger.h"
#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <latch>
#include <map>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Parks the looper's thread in its hook until the test lets it go.
constexpr uint32 kBlock = 'blok';
constexpr uint32 kNumbered = 'numb';

// Posting must neither take the lock nor wait for the looper's thread: every sender finishes
// while the looper is stuck in a dispatch, and each sender's messages arrive in its order.
TEST(LooperPostTest, ManySendersNeverBlockAndKeepTheirOrder) {
    Watchdog watchdog;
    constexpr int kSenders = 8;
    constexpr int kEach = 500;
    auto* looper = new TestLooper;
    // Counts down from 8 * 500 = 4000, one for each numbered message; the blocking one is not
    // counted.
    std::latch busy(1), release(1), allReceived(kSenders * kEach);
    std::map<int32, std::vector<int32>> received; // only the looper's thread writes it
    looper->onMessage = [&](BMessage* message) {
        if (message->what == kBlock) {
            busy.count_down();
            release.wait();
            return;
        }
        received[message->GetInt32("sender", -1)].push_back(message->GetInt32("seq", -1));
        allReceived.count_down();
    };
    looper->Run();
    looper->PostMessage(kBlock);
    busy.wait();

    std::vector<std::thread> senders;
    for (int32 sender = 0; sender < kSenders; sender++) {
        senders.emplace_back([looper, sender] {
            BMessenger messenger(looper);
            BMessage message(kNumbered);
            message.AddInt32("sender", sender);
            message.AddInt32("seq", 0);
            for (int32 seq = 0; seq < kEach; seq++) {
                // One message is used for all 500 posts, so each post must take a copy: if the
                // queue kept a reference, the looper would later read the last number again and
                // again.
                message.ReplaceInt32("seq", seq);
                // Half through the looper, half through a messenger: both must behave alike.
                status_t status =
                    seq % 2 ? looper->PostMessage(&message) : messenger.SendMessage(message);
                ASSERT_EQ(status, B_OK);
            }
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    // The blocking message has already left the queue for its dispatch, so exactly the 4000
    // numbered ones are waiting.
    EXPECT_EQ(looper->MessageQueue()->CountMessages(), kSenders * kEach);

    release.count_down();
    allReceived.wait();
    looper->Lock();
    ASSERT_EQ(received.size(), size_t(kSenders));
    for (const auto& [sender, sequence] : received) {
        ASSERT_EQ(sequence.size(), size_t(kEach)) << "sender " << sender;
        // Only the order within one sender is promised; messages of different senders may mix
        // freely.
        for (int32 seq = 0; seq < kEach; seq++)
            ASSERT_EQ(sequence[seq], seq) << "sender " << sender << " out of order";
    }
    looper->Quit();
}

TEST(LooperPostTest, TheCallerKeepsItsMessage) {
    Watchdog watchdog;
    auto* looper = new TestLooper;
    std::latch handled(1);
    std::string seen;
    looper->onMessage = [&](BMessage* message) {
        seen = message->GetString("text", "");
        handled.count_down();
    };
    looper->Run();
    {
        BMessage message('text');
        message.AddString("text", "posted");
        looper->PostMessage(&message);
        // The looper may not have read the message yet, and it is destroyed at the end of this
        // block, so the hook can only see "posted" from a copy.
        message.ReplaceString("text", "changed after posting");
    }
    handled.wait();
    EXPECT_EQ(seen, "posted");
    looper->Lock();
    looper->Quit();
}

TEST(LooperPostTest, PostingFromInsideADispatchToItself) {
    Watchdog watchdog;
    auto* looper = new TestLooper;
    std::latch done(1);
    int32 hops = 0;
    looper->onMessage = [&](BMessage*) {
        // The post from the test's thread is the first hop and the hook adds 99 more; the
        // hundredth dispatch posts nothing and ends the chain.
        if (++hops < 100)
            EXPECT_EQ(looper->PostMessage('hop!'), B_OK);
        else
            done.count_down();
    };
    looper->Run();
    looper->PostMessage('hop!');
    done.wait();
    // The latch opens inside the last dispatch; the lock is had only once that dispatch is over.
    looper->Lock();
    EXPECT_EQ(hops, 100);
    looper->Quit();
}

TEST(LooperPostTest, PostingFailsOnceTheLooperHasQuit) {
    Watchdog watchdog;
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    BMessenger messenger(looper);
    std::atomic<status_t> afterQuit{B_OK};
    looper->onMessage = [&](BMessage*) {
        looper->Quit();
        // Quit() on the looper's own thread leaves the object alive until the dispatch ends, so it
        // can still be called here, but it takes no more messages.
        afterQuit = looper->PostMessage('late');
    };
    looper->Run();
    looper->PostMessage('quit');
    destruction.done.wait();
    EXPECT_EQ(afterQuit, B_BAD_PORT_ID);
    // The looper is destroyed by now. The messenger made before that can still be used and reports
    // the closed port.
    EXPECT_EQ(messenger.SendMessage('gone'), B_BAD_PORT_ID);
}

} // namespace
