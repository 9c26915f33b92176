// SPDX-License-Identifier: MIT
// The headless backend's clipboard and drops, as the tests of the kits above use them.

#include "platform/server/headless/HeadlessServer.h"
#include "tests/platform/server/ClipboardWaiter.h"
#include "tests/platform/server/RecordingSink.h"

#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

ClipboardReading read_now(DisplayClipboard& clipboard) {
    ClipboardWaiter waiter;
    clipboard.RequestText(waiter.Answer());
    // In memory the answer comes before RequestText() returns.
    EXPECT_TRUE(waiter.Answered());
    // Silence becomes an error reading, so the caller's comparisons fail instead of reading an
    // empty optional.
    return waiter.Wait().value_or(ClipboardReading{B_ERROR, "", "no answer"});
}

TEST(HeadlessClipboard, ReadsAnswerWithWhatTheClipboardHolds) {
    HeadlessServer server;
    // The steps change the clipboard through this in-memory view and read it back through the
    // general interface, server.Clipboard().
    MemoryClipboard& clipboard = server.ClipboardInMemory();
    struct Step {
        const char* what;
        std::function<void()> change;
        status_t status;
        std::string text;
    } steps[] = {
        {"nothing copied yet", [] {}, B_NAME_NOT_FOUND, ""},
        {"a text", [&] { clipboard.SetText("bo$2bo$3o!"); }, B_OK, "bo$2bo$3o!"},
        {"an empty text", [&] { clipboard.SetText(""); }, B_OK, ""},
        {"a holder that refuses", [&] { clipboard.SetUnreadable("refused"); }, B_ERROR, ""},
        {"a text again", [&] { clipboard.SetText("3o!"); }, B_OK, "3o!"},
    };
    // The steps run in order on one clipboard, each replacing what the last one left; the final
    // step shows that a refusal doesn't outlast the next text.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const ClipboardReading reading = read_now(server.Clipboard());
        EXPECT_EQ(reading.status, step.status);
        EXPECT_EQ(reading.text, step.text);
        // An error message is present exactly when the read failed.
        EXPECT_EQ(reading.error.empty(), step.status == B_OK) << reading.error;
        // An empty text still counts as a text; an untouched clipboard or a refusing holder has
        // none.
        EXPECT_EQ(clipboard.Text().has_value(), step.status == B_OK);
    }
    // Reading doesn't use the text up.
    EXPECT_EQ(read_now(server.Clipboard()).text, "3o!");
}

TEST(HeadlessClipboard, HeldAnswersComeWhenLetGoWithWhatIsThereThen) {
    HeadlessServer server;
    MemoryClipboard& clipboard = server.ClipboardInMemory();
    clipboard.SetText("old");
    clipboard.HoldAnswers(true);
    ClipboardWaiter first, second;
    clipboard.RequestText(first.Answer());
    clipboard.RequestText(second.Answer());
    EXPECT_FALSE(first.Answered());
    // Changed between the requests and their release: an answer that had captured the text when
    // asked would say "old".
    clipboard.SetText("new");
    // Released from another thread, so the answers may arrive off the test's thread; the waiters'
    // lock covers that.
    std::thread([&] { clipboard.HoldAnswers(false); }).join();
    for (ClipboardWaiter* waiter : {&first, &second}) {
        std::optional<ClipboardReading> reading = waiter->Wait();
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->text, "new");
    }
}

TEST(HeadlessDrop, GoesToTheTopmostWindowUnderThePoint) {
    HeadlessServer server;
    RecordingSink backSink, frontSink;
    NativeWindowSettings settings;
    // The frames share 200 to 299 in both directions, and the window opened later lies on top, so
    // (250, 250) belongs to the front one.
    settings.frame = {100, 100, 299, 299};
    server.OpenWindow(settings, &backSink);
    settings.frame = {200, 200, 399, 399};
    server.OpenWindow(settings, &frontSink);
    struct Case {
        BPoint where;
        RecordingSink* receiver;
    } cases[] = {{{150, 150}, &backSink}, {{250, 250}, &frontSink}, {{50, 50}, nullptr}};
    for (const Case& c : cases) {
        // Drops the events of opening and of the previous case, so the counts below belong to this
        // drop.
        backSink.Clear();
        frontSink.Clear();
        const DroppedItems items{{"/tmp/x.rle"}, ""};
        EXPECT_EQ(server.InjectDrop(c.where, items), c.receiver != nullptr);
        for (RecordingSink* sink : {&backSink, &frontSink}) {
            const auto drops = sink->Of(NativeEventKind::Dropped);
            // With a null receiver neither sink matches, so both must have heard nothing.
            ASSERT_EQ(drops.size(), sink == c.receiver ? 1u : 0u);
            if (!drops.empty()) {
                EXPECT_EQ(drops[0].screenPoint, c.where);
                EXPECT_EQ(drops[0].dropped.paths, items.paths);
            }
        }
    }
}

} // namespace
} // namespace platform
