// SPDX-License-Identifier: MIT
#include "platform/interface/Invoker.h"

#include "platform/support/Errors.h"
#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <latch>

#include <gtest/gtest.h>

namespace {

class InvokerTest : public ::testing::Test {
protected:
    void SetUp() override {
        looper = new TestLooper;
        looper->onMessage = [this](BMessage* message) {
            received = message->what;
            firstField = message->CountNames();
            // Counted down after both stores, so a test returning from wait() sees them. The latch
            // starts at 1 and must not go below zero, so a test may let only one message arrive.
            arrived.count_down();
        };
        looper->Run();
    }
    void TearDown() override { looper->Quit(); }

    Watchdog watchdog{20};
    TestLooper* looper = nullptr;
    std::latch arrived{1};
    std::atomic<uint32> received{0};
    // Starts at -1, so that a 0 can only come from a message that arrived without fields.
    std::atomic<int32> firstField{-1};
};

TEST_F(InvokerTest, SendsACopyOfItsMessageAndKeepsItsOwn) {
    auto* message = new BMessage('give');
    BInvoker invoker(message, looper);
    ASSERT_TRUE(invoker.HasTarget());
    EXPECT_EQ(invoker.Target(), looper);
    EXPECT_EQ(invoker.Invoke(), B_OK);
    arrived.wait();
    EXPECT_EQ(received, uint32('give'));
    // Only the code travels.
    EXPECT_EQ(firstField, 0);
    // The very same pointer: the invoker still owns the message after sending, so the test must
    // not delete it.
    EXPECT_EQ(invoker.Message(), message);
    EXPECT_EQ(invoker.Command(), uint32('give'));
}

TEST_F(InvokerTest, AMessageGivenToInvokeGoesInsteadOfItsOwn) {
    BInvoker invoker(new BMessage('give'), looper);
    // Can live on the stack because Invoke() does not take over a message passed to it.
    BMessage other('kill');
    EXPECT_EQ(invoker.Invoke(&other), B_OK);
    arrived.wait();
    EXPECT_EQ(received, uint32('kill'));
}

// Replacing the message frees the old one, and setting the same one again must not free it:
// AddressSanitizer reports a leak or a use after free otherwise.
TEST_F(InvokerTest, SetMessageFreesOnlyAMessageItNoLongerHolds) {
    BInvoker invoker(new BMessage('stgm'), looper);
    invoker.SetMessage(new BMessage('psgm'));
    invoker.SetMessage(invoker.Message());
    EXPECT_EQ(invoker.Command(), uint32('psgm'));
    EXPECT_EQ(invoker.Invoke(), B_OK);
    arrived.wait();
    EXPECT_EQ(received, uint32('psgm'));
    invoker.SetMessage(nullptr);
    EXPECT_EQ(invoker.Command(), 0u);
    // The target is still good here; it is the lack of any message that gives B_BAD_VALUE.
    EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE);
}

TEST_F(InvokerTest, TargetsThatCannotBeReached) {
    BInvoker loose(new BMessage('give'), nullptr);
    EXPECT_FALSE(loose.HasTarget());
    EXPECT_EQ(loose.Invoke(), B_BAD_PORT_ID);

    BHandler homeless("homeless");
    BInvoker invoker(new BMessage('give'), looper);
    EXPECT_EQ(invoker.SetTarget(&homeless), B_BAD_HANDLER);
    EXPECT_EQ(invoker.Target(), looper) << "a failed SetTarget keeps the old target";

    // The messenger is made while the looper still runs, so its target goes away afterwards.
    BInvoker toGone(new BMessage('give'), BMessenger(looper));
    looper->Quit();
    // TearDown() quits whatever this field holds, so a new looper replaces the one already gone.
    looper = new TestLooper;
    EXPECT_EQ(toGone.Invoke(), B_BAD_PORT_ID);
    EXPECT_EQ(toGone.Target(), nullptr);
}

TEST_F(InvokerTest, ClearingTheTarget) {
    BInvoker invoker(new BMessage('give'), looper);
    // Unlike the failed SetTarget() with a homeless handler, this one succeeds and drops the old
    // target.
    EXPECT_EQ(invoker.SetTarget(nullptr, nullptr), B_OK);
    EXPECT_FALSE(invoker.HasTarget());
    EXPECT_EQ(invoker.Target(), nullptr);
    EXPECT_EQ(invoker.Invoke(), B_BAD_PORT_ID);
}

} // namespace
