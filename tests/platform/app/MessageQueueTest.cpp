// SPDX-License-Identifier: MIT
#include "platform/app/MessageQueue.h"

#include "platform/app/AppDefs.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The ASSERT returns from this helper only, so after a refused message the calling test still goes
// on.
void Add(BMessageQueue& queue, uint32 what, int32 tag = 0) {
    auto message = std::make_unique<BMessage>(what);
    message->AddInt32("tag", tag);
    ASSERT_EQ(queue.AddMessage(std::move(message)), B_OK);
}

// Takes messages until NextMessage returns null, so the queue is empty afterwards. A message
// without a tag shows up as -1.
std::vector<int32> DrainTags(BMessageQueue& queue) {
    std::vector<int32> tags;
    while (auto message = queue.NextMessage())
        tags.push_back(message->GetInt32("tag", -1));
    return tags;
}

TEST(MessageQueueTest, OldestFirstAndFoundByPositionOrCode) {
    BMessageQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.NextMessage(), nullptr);
    Add(queue, 'aaaa', 0);
    Add(queue, 'bbbb', 1);
    Add(queue, 'aaaa', 2);
    EXPECT_EQ(queue.CountMessages(), 3);

    EXPECT_EQ(queue.FindMessage(2)->GetInt32("tag", -1), 2);
    EXPECT_EQ(queue.FindMessage(3), nullptr);
    EXPECT_EQ(queue.FindMessage(-1), nullptr);
    // With a code, the index counts matching messages only: 'aaaa' sits at positions 0 and 2, so
    // its match 1 is the message tagged 2.
    EXPECT_EQ(queue.FindMessage('aaaa', 1)->GetInt32("tag", -1), 2);
    EXPECT_EQ(queue.FindMessage('aaaa', 2), nullptr);
    EXPECT_EQ(queue.FindMessage('cccc'), nullptr);

    EXPECT_EQ(DrainTags(queue), (std::vector<int32>{0, 1, 2}));
}

// Removing from the head, the middle or the tail must keep the links and the tail right, so
// that later additions land at the end.
TEST(MessageQueueTest, RemoveAnywhereThenAdd) {
    struct Case {
        int32 removed;
        std::vector<int32> left;
    };
    // Removing 1 from 0, 1, 2 leaves 0, 2, and the later 9 makes 0, 2, 9. The count is 3 again in
    // each case: three added, one removed, one added.
    for (const Case& c : {Case{0, {1, 2, 9}}, Case{1, {0, 2, 9}}, Case{2, {0, 1, 9}}}) {
        BMessageQueue queue;
        for (int32 tag = 0; tag < 3; tag++)
            Add(queue, 'tags', tag);
        std::unique_ptr<BMessage> removed = queue.RemoveMessage(queue.FindMessage(c.removed));
        ASSERT_NE(removed, nullptr);
        EXPECT_EQ(removed->GetInt32("tag", -1), c.removed);
        Add(queue, 'tags', 9);
        EXPECT_EQ(queue.CountMessages(), 3);
        EXPECT_EQ(DrainTags(queue), c.left) << "removed " << c.removed;
    }
}

TEST(MessageQueueTest, RemovingAMessageOfAnotherQueueDoesNothing) {
    BMessageQueue queue, other;
    Add(queue, 'mine');
    Add(other, 'othr');
    // The message found still belongs to the other queue, so a null result must also leave both
    // counts unchanged.
    EXPECT_EQ(queue.RemoveMessage(other.FindMessage(0)), nullptr);
    EXPECT_EQ(queue.RemoveMessage(nullptr), nullptr);
    EXPECT_EQ(queue.CountMessages(), 1);
    EXPECT_EQ(other.CountMessages(), 1);
}

// What the window does for GetMouse: under the lock, find the first queued button change and
// take it out together with the moves queued before it.
TEST(MessageQueueTest, EditUnderTheLockAsOneStep) {
    BMessageQueue queue;
    Add(queue, B_MOUSE_MOVED, 0);
    Add(queue, B_KEY_DOWN, 1);
    Add(queue, B_MOUSE_MOVED, 2);
    Add(queue, B_MOUSE_UP, 3);
    Add(queue, B_MOUSE_MOVED, 4);

    queue.Lock();
    BMessage* release = queue.FindMessage(B_MOUSE_UP);
    ASSERT_NE(release, nullptr);
    // The index moves only past a message that stays, because a removal shifts the later ones
    // down. Here tag 0 goes, tag 1 stays at position 0, tag 2 goes from position 1, and the
    // release is then found there. Tag 4 is never reached.
    for (int32 i = 0; BMessage* message = queue.FindMessage(i);) {
        if (message == release)
            break;
        if (message->what == B_MOUSE_MOVED)
            queue.RemoveMessage(message);
        else
            i++;
    }
    EXPECT_EQ(queue.RemoveMessage(release)->GetInt32("tag", -1), 3);
    queue.Unlock();

    EXPECT_EQ(DrainTags(queue), (std::vector<int32>{1, 4}));
}

TEST(MessageQueueTest, AddWaitsWhileAnotherThreadHoldsTheLock) {
    Watchdog watchdog;
    BMessageQueue queue;
    std::atomic<bool> added{false};
    queue.Lock();
    std::thread poster([&] {
        Add(queue, 'late');
        added = true;
    });
    // Gives the poster time to reach AddMessage. If it starts later than this, the checks below
    // still pass, so a slow machine causes no false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(added) << "AddMessage went past a locked queue";
    EXPECT_EQ(queue.CountMessages(), 0);
    queue.Unlock();
    poster.join();
    EXPECT_EQ(queue.CountMessages(), 1);
}

TEST(MessageQueueTest, WaitForMessageWakesForAMessageAndForClose) {
    Watchdog watchdog;
    BMessageQueue queue;
    std::unique_ptr<BMessage> received;
    // The message may arrive before or after the wait begins, and both orders must deliver it. The
    // result is read only after the join, so it needs no atomic.
    std::thread waiter([&] { received = queue.WaitForMessage(); });
    Add(queue, 'wake', 5);
    waiter.join();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetInt32("tag", -1), 5);

    bool returnedNull = false;
    std::thread closedWaiter([&] { returnedNull = queue.WaitForMessage() == nullptr; });
    queue.Close();
    closedWaiter.join();
    EXPECT_TRUE(returnedNull);
}

TEST(MessageQueueTest, AClosedQueueRefusesMessagesAndWaitsForNone) {
    BMessageQueue queue;
    Add(queue, 'kept');
    queue.Close();
    EXPECT_TRUE(queue.IsClosed());
    EXPECT_EQ(queue.AddMessage(std::make_unique<BMessage>('late')), B_BAD_PORT_ID);
    // One message is still queued, yet the wait returns null at once; the count below shows that
    // it was left in place.
    EXPECT_EQ(queue.WaitForMessage(), nullptr) << "a closed queue must not hand out more work";
    EXPECT_EQ(queue.CountMessages(), 1);
}

} // namespace
