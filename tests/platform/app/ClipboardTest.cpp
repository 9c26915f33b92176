// SPDX-License-Identifier: MIT
// BClipboard on the headless display: writing under its lock, and reads whose answers come as
// messages, never making the reader wait.

#include "platform/app/Clipboard.h"

#include "platform/server/headless/HeadlessServer.h"
#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Requests carry this code, and their answers are expected to come back with it.
constexpr uint32 kPasted = 'past';

// A looper that keeps the messages it gets, for the test's thread to wait for.
class Inbox {
public:
    Inbox() {
        // The hook is set before Run(), so the looper's thread finds it in place from its first
        // message. It runs on that thread while Next() reads on the test's, hence the lock around
        // the list.
        fLooper->onMessage = [this](BMessage* message) {
            std::lock_guard lock(fLock);
            fMessages.push_back(*message);
            fArrived.notify_all();
        };
        fLooper->Run();
    }
    ~Inbox() {
        // Quit() needs the lock and destroys the looper, so there is no delete here. It also waits
        // for a dispatch under way, so the hook can't touch the members below after they are gone.
        fLooper->Lock();
        fLooper->Quit();
    }

    BMessenger Messenger() const { return BMessenger(fLooper); }
    TestLooper* Looper() const { return fLooper; }

    // Hands out the messages in the order they arrived, each once. fTaken counts those already
    // handed out, so a message that came before the call is returned without waiting. When the
    // bound runs out the result is empty, and the test can fail with its own message instead of
    // hanging.
    std::optional<BMessage> Next(std::chrono::seconds bound = std::chrono::seconds(5)) {
        std::unique_lock lock(fLock);
        if (!fArrived.wait_for(lock, bound, [this] { return fTaken < fMessages.size(); }))
            return std::nullopt;
        return fMessages[fTaken++];
    }

private:
    TestLooper* fLooper = new TestLooper;
    std::mutex fLock;
    std::condition_variable fArrived;
    std::vector<BMessage> fMessages;
    size_t fTaken = 0;
};

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless display must be chosen before Start(). There is no application in these
        // tests, so the fixture starts the server itself.
        platform::DisplayServer::UseHeadless();
        ASSERT_EQ(platform::DisplayServer::Start(nullptr), B_OK);
        memory = &platform::HeadlessServer::Get()->ClipboardInMemory();
    }

    // The desktop's side of the clipboard: tests read here what Commit() handed over, and set here
    // what RequestData() will find.
    platform::MemoryClipboard* memory = nullptr;
    Watchdog watchdog{20};
};

TEST_F(ClipboardTest, WritingTakesTheLockAndReachesTheDesktop) {
    // Without the lock both calls are refused, and the desktop's clipboard stays without a text.
    EXPECT_EQ(be_clipboard->Clear(), B_NOT_ALLOWED);
    EXPECT_EQ(be_clipboard->Commit(), B_NOT_ALLOWED);
    EXPECT_FALSE(memory->Text().has_value());

    struct Case {
        const char* what;
        std::optional<std::string> added;
        std::string committed;
    } cases[] = {
        {"a pattern", "x = 3, y = 1\n3o!\n", "x = 3, y = 1\n3o!\n"},
        {"nothing added: an empty text", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(be_clipboard->Lock());
        EXPECT_TRUE(be_clipboard->IsLocked());
        EXPECT_EQ(be_clipboard->Clear(), B_OK);
        // When nothing is added, Commit() still replaces the desktop's text, with an empty string
        // and not with no text at all. The second case would otherwise still see the first one's
        // pattern.
        if (c.added)
            be_clipboard->Data()->AddString("text/plain", *c.added);
        EXPECT_EQ(be_clipboard->Commit(), B_OK);
        be_clipboard->Unlock();
        EXPECT_FALSE(be_clipboard->IsLocked());
        EXPECT_EQ(memory->Text(), std::optional<std::string>(c.committed));
    }
}

TEST_F(ClipboardTest, TheLockNestsAndBelongsToOneThread) {
    be_clipboard->Lock();
    be_clipboard->Lock();
    be_clipboard->Unlock();
    EXPECT_TRUE(be_clipboard->IsLocked());
    bool lockedElsewhere = true;
    // IsLocked() answers for the calling thread: it is false here although the test's thread still
    // holds one level.
    std::thread([&] { lockedElsewhere = be_clipboard->IsLocked(); }).join();
    EXPECT_FALSE(lockedElsewhere);
    // Another thread's Lock() waits for the last Unlock().
    std::atomic<bool> taken{false};
    std::thread other([&] {
        be_clipboard->Lock();
        taken = true;
        be_clipboard->Unlock();
    });
    // Gives the other thread time to reach Lock(). If one level did not keep it out, taken would
    // be true by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken);
    be_clipboard->Unlock();
    other.join();
    EXPECT_TRUE(taken);
}

TEST_F(ClipboardTest, TheAnswerComesToTheTargetWithTheTextOrWhyNot) {
    Inbox inbox;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        status_t status;
        const char* text;
    } cases[] = {
        {"nothing copied", [] {}, B_NAME_NOT_FOUND, nullptr},
        {"a text", [&] { memory->SetText("bo$2bo$3o!"); }, B_OK, "bo$2bo$3o!"},
        {"a holder that refuses", [&] { memory->SetUnreadable("no"); }, B_ERROR, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // The request serves as the template of the answer: its code and its "where" point must
        // return with the status and the text added.
        BMessage reply(kPasted);
        reply.AddPoint("where", BPoint(12, 34));
        ASSERT_EQ(be_clipboard->RequestData(reply, inbox.Messenger()), B_OK);
        std::optional<BMessage> answer = inbox.Next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->what, kPasted);
        // The caller's own fields come back with it.
        EXPECT_EQ(answer->GetPoint("where", BPoint()), BPoint(12, 34));
        // The default of 1 is none of the expected statuses, so an answer without a status fails
        // too.
        EXPECT_EQ(answer->GetInt32("status", 1), c.status);
        if (c.text != nullptr) {
            EXPECT_STREQ(answer->GetString("text/plain", "(none)"), c.text);
            EXPECT_FALSE(answer->HasString("error"));
        } else {
            EXPECT_FALSE(answer->HasString("text/plain"));
            EXPECT_STRNE(answer->GetString("error", ""), "");
        }
    }
}

// A window's hook asks with its looper locked, while the clipboard's holder takes its time:
// the hook goes on at once, and the answer comes to the looper once the holder answers.
TEST_F(ClipboardTest, AReadFromALockedLooperReturnsAtOnce) {
    Inbox inbox;
    memory->SetText("3o!");
    memory->HoldAnswers(true);
    std::mutex lock;
    std::condition_variable changed;
    bool hookReturned = false;
    bool wasLocked = false;
    // The capture copies the inbox's own hook before the assignment replaces it, so the answer to
    // the request still lands in the inbox. The swap is made before anything is posted to this
    // looper.
    inbox.Looper()->onMessage = [&, previous = inbox.Looper()->onMessage](BMessage* message) {
        if (message->what != 'ask ') {
            previous(message);
            return;
        }
        wasLocked = inbox.Looper()->IsLocked();
        be_clipboard->RequestData(BMessage(kPasted), inbox.Messenger());
        std::lock_guard guard(lock);
        hookReturned = true;
        changed.notify_all();
    };
    inbox.Looper()->PostMessage('ask ');
    {
        std::unique_lock guard(lock);
        // The holder is still keeping its answer back here, so a RequestData() that waited for it
        // would let the five seconds run out.
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(5), [&] { return hookReturned; }));
    }
    EXPECT_TRUE(wasLocked);
    // Only now may the holder answer, and the text must still reach the looper.
    memory->HoldAnswers(false);
    std::optional<BMessage> answer = inbox.Next();
    ASSERT_TRUE(answer);
    EXPECT_STREQ(answer->GetString("text/plain", ""), "3o!");
}

// This test does without the fixture, whose SetUp() would start a server. The lock is taken so
// that Commit() fails for want of a display and not for want of the lock.
TEST(ClipboardWithoutDisplay, CommitAndRequestNeedADisplayServer) {
    be_clipboard->Lock();
    EXPECT_EQ(be_clipboard->Commit(), B_NO_INIT);
    be_clipboard->Unlock();
    EXPECT_EQ(be_clipboard->RequestData(BMessage(kPasted), BMessenger()), B_NO_INIT);
}

} // namespace
