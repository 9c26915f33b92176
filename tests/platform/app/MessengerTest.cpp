// SPDX-License-Identifier: MIT
#include "platform/app/Messenger.h"

#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Expects no more messages than the latch was made for, as a latch must not be counted below zero.
// The latch belongs to the test and has to outlive the handler's last message.
class RecordingHandler : public BHandler {
public:
    explicit RecordingHandler(std::latch* received) : BHandler("recorder"), fReceived(received) {}
    void MessageReceived(BMessage* message) override {
        // Stored before the count down, so a test that has waited on the latch reads the code of
        // that message.
        lastWhat = message->what;
        fReceived->count_down();
    }
    std::atomic<uint32> lastWhat{0};

private:
    std::latch* fReceived;
};

TEST(MessengerTest, InvalidTargets) {
    BMessenger nothing;
    EXPECT_FALSE(nothing.IsValid());
    EXPECT_EQ(nothing.SendMessage('none'), B_BAD_PORT_ID);

    status_t status = B_OK;
    BMessenger none(nullptr, nullptr, &status);
    EXPECT_EQ(status, B_BAD_VALUE);

    std::latch unused(1);
    RecordingHandler loose(&unused);
    // A handler that is in no looper has no queue to post to, which is a different error from
    // passing no target at all.
    BMessenger toLoose(&loose, nullptr, &status);
    EXPECT_EQ(status, B_BAD_HANDLER);
    EXPECT_FALSE(toLoose.IsValid());

    BLooper one("one"), other("other");
    one.AddHandler(&loose);
    // The handler belongs to the first looper, so naming another one is a contradiction and is
    // refused.
    BMessenger mismatched(&loose, &other, &status);
    EXPECT_EQ(status, B_BAD_VALUE);
    one.RemoveHandler(&loose);
}

TEST(MessengerTest, ReachesItsHandlerAndDropsMessagesForARemovedOne) {
    Watchdog watchdog;
    auto* looper = new TestLooper;
    std::latch forHandler(1), forLooper(1);
    RecordingHandler handler(&forHandler);
    looper->AddHandler(&handler);
    std::atomic<uint32> looperGot{0};
    // Set before Run(), because from then on the looper's thread may call it.
    looper->onMessage = [&](BMessage* message) {
        looperGot = message->what;
        forLooper.count_down();
    };
    looper->Run();

    BMessenger toHandler(&handler);
    ASSERT_TRUE(toHandler.IsValid());
    toHandler.SendMessage('hndl');
    forHandler.wait();
    EXPECT_EQ(handler.lastWhat, uint32('hndl'));
    EXPECT_EQ(looperGot, 0u) << "the looper got its handler's message";

    looper->Lock();
    looper->RemoveHandler(&handler);
    EXPECT_EQ(handler.Looper(), nullptr);
    looper->Unlock();
    // Still posted (the looper lives), but nobody gets it; the looper goes on.
    EXPECT_EQ(toHandler.SendMessage('drop'), B_OK);
    // Queued behind 'drop' in the same looper, so once it arrives the dropped message has been
    // dealt with, and the handler's last code shows that it did not get it.
    BMessenger(looper).SendMessage('loop');
    forLooper.wait();
    EXPECT_EQ(looperGot, uint32('loop'));
    EXPECT_EQ(handler.lastWhat, uint32('hndl'));

    looper->Lock();
    looper->Quit();
}

TEST(MessengerTest, ADestroyedLooperFailsCleanly) {
    Watchdog watchdog;
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    std::latch received(1);
    RecordingHandler handler(&received);
    looper->AddHandler(&handler);
    BMessenger toLooper(looper), toHandler(&handler);
    looper->Run();
    looper->Lock();
    // The handler is a local of the test, so it is taken out before the looper goes.
    looper->RemoveHandler(&handler);
    looper->Quit();
    // Read without waiting on the latch: when Quit returns to another thread, the looper has
    // already been destroyed.
    ASSERT_EQ(destruction.count, 1);

    EXPECT_FALSE(toLooper.IsValid());
    EXPECT_FALSE(toHandler.IsValid());
    EXPECT_EQ(toLooper.SendMessage('gone'), B_BAD_PORT_ID);
    BMessage withFields('gone');
    withFields.AddString("text", "nobody reads this");
    EXPECT_EQ(toHandler.SendMessage(withFields), B_BAD_PORT_ID);
    // Copied after the looper's end, so the copy must carry the dead target along and fail the
    // same way.
    BMessenger copy = toLooper;
    EXPECT_EQ(copy.SendMessage('gone'), B_BAD_PORT_ID);
}

// Senders racing the looper's end each get B_OK or B_BAD_PORT_ID, and none touches freed
// memory (the sanitizer builds watch this one).
TEST(MessengerTest, SendersRacingTheQuitNeverCrash) {
    Watchdog watchdog;
    Destruction destruction;
    auto* looper = new TestLooper(&destruction);
    BMessenger messenger(looper);
    std::atomic<int> handled{0};
    looper->onMessage = [&](BMessage*) {
        // The comparison sees the count before the increment, so the first message compares 0 and
        // the 201st compares 200 and quits. Testing for equality keeps Quit to a single call.
        if (handled++ == 200)
            looper->Quit();
    };
    looper->Run();

    // Each sender goes on until it sees the end, so every one of them crosses it.
    std::vector<std::thread> senders;
    for (int i = 0; i < 6; i++) {
        senders.emplace_back([&] {
            status_t status = B_OK;
            while ((status = messenger.SendMessage('race')) == B_OK) {
            }
            EXPECT_EQ(status, B_BAD_PORT_ID);
            EXPECT_EQ(messenger.SendMessage('race'), B_BAD_PORT_ID) << "refused, then accepted";
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    // Senders may be refused before the destructor has run, so joining them is not enough. The
    // wait also keeps the locals that the looper uses alive until it has reported its end.
    destruction.done.wait();
    EXPECT_EQ(destruction.count, 1);
}

} // namespace
