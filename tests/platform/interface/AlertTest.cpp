// SPDX-License-Identifier: MIT
// The alert: where it opens, its keys and its button, and that it holds nothing up.

#include "platform/interface/Alert.h"

#include "platform/interface/Button.h"
#include "platform/interface/Invoker.h"
#include "platform/interface/private/TextWrapping.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <mutex>
#include <optional>

namespace interface_test {
namespace {

constexpr uint32 kClosed = 'clsd';
// AlertWindow() finds the alert by this title, so no other window of a test may bear it.
constexpr const char* kTitle = "Moxcel alert";

// The board's hook runs on the board's thread and the checks on the test's, so what the board was
// sent passes between them under fLock.
class AlertTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // The places expected of an alert are worked out from this frame, 100 to 700 both ways.
        board = new TestWindow(BRect(100, 100, 700, 700), "board", B_DOCUMENT_WINDOW);
        board->onMessage = [this](BMessage* message) {
            std::lock_guard lock(fLock);
            // A copy is kept, so that the test can read the message after the hook has returned.
            received.push_back(*message);
        };
        board->Show();
        ASSERT_TRUE(Settle());
    }

    // Opens an alert near the board, as the board's thread would, and returns it.
    BAlert* OpenAlert(const char* text) {
        auto* alert = new BAlert(kTitle, text);
        alert->PlaceNear(board->Frame());
        // The invoker has the board told of the closing with kClosed. Go() returns while the alert
        // is open, and the pointer serves only until it closes.
        alert->Go(new BInvoker(new BMessage(kClosed), BMessenger(board)));
        EXPECT_TRUE(Settle());
        return alert;
    }

    // Tells both whether an alert is open and where: a copy of the server's record, or nullopt
    // when no window bears the title.
    std::optional<platform::HeadlessServer::WindowInfo> AlertWindow() {
        for (const auto& info : display.Server().Windows()) {
            if (info.title == kTitle)
                return info;
        }
        return std::nullopt;
    }

    std::vector<BMessage> Received() {
        std::lock_guard lock(fLock);
        return received;
    }

    TestWindow* board = nullptr;
    std::vector<BMessage> received;

private:
    // Held by the hook while it appends and by Received() while it copies.
    std::mutex fLock;
};

TEST_F(AlertTest, OpensNearTheWindowWithTheFocusAndClosesByItsButtonEnterOrEscape) {
    struct Case {
        const char* how;
        // Takes the alert and its frame for the sake of the click, which has to find the button;
        // the keys ignore both.
        std::function<void(BAlert*, const platform::IntRect&)> close;
    } cases[] = {
        {"Enter", [this](BAlert*, const platform::IntRect&) { display.TypeKey(B_ENTER); }},
        {"Escape", [this](BAlert*, const platform::IntRect&) { display.TypeKey(B_ESCAPE); }},
        {"Space on the focused button",
         [this](BAlert*, const platform::IntRect&) { display.TypeKey(B_SPACE); }},
        {"a click on the button",
         [this](BAlert* alert, const platform::IntRect&) {
             // The views belong to the alert's thread, so they are read under its lock, which is
             // given back before the click that this thread must handle. The button's bounds
             // become screen coordinates, as Click() wants.
             ASSERT_TRUE(alert->Lock());
             const BRect button = alert->ButtonAt(0)->ConvertToScreen(alert->ButtonAt(0)->Bounds());
             alert->Unlock();
             display.Click(
                 BPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        BAlert* alert = OpenAlert("RLE line 3, column 7: unexpected 'q'");
        std::optional<platform::HeadlessServer::WindowInfo> info = AlertWindow();
        ASSERT_TRUE(info);
        // The keys are typed without naming a window, so they reach the alert only if it has the
        // focus.
        EXPECT_EQ(display.Server().FocusedWindow(), info->id);
        // Centred across the board window, a quarter of the way down.
        const platform::IntRect& frame = info->frame;
        // The board's middle is (100 + 700) / 2 = 400; the slack allows for rounding to whole
        // pixels.
        EXPECT_NEAR((frame.left + frame.right) / 2.0, 400, 1.5);
        // A quarter of the board's height of 600 below its top at 100 gives 250, and the window
        // begins one border width above that.
        EXPECT_NEAR(frame.top, 250 - alert->BorderWidth(), 1);
        EXPECT_FALSE(info->settings.decorated);
        c.close(alert, frame);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(AlertWindow().has_value());
        const std::vector<BMessage> got = Received();
        // One closing sends one message, however it was done.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].what, kClosed);
        // The only button has index 0; the default of -1 tells a missing field from it.
        EXPECT_EQ(got[0].GetInt32("which", -1), 0);
        // Emptied so that the next way of closing is again counted from nothing.
        received.clear();
    }
}

TEST_F(AlertTest, StaysOnTheScreenAndSizesItselfToItsMessage) {
    struct Case {
        const char* what;
        // The first case's centre across is 1100 and a quarter down is 775, both past the screen's
        // last pixel at (1023, 767), so the alert has to be moved back.
        BRect near;
        const char* text;
    } cases[] = {
        {"one line, near a window at the screen's corner", BRect(900, 700, 1300, 1000), "OK?"},
        {"a long message, wrapped", BRect(100, 100, 700, 700),
         "Only the first file was placed; these were not: glider.rle, blinker.cells, "
         "a-very-long-file-name-that-cannot-be-broken-between-words.lif"},
    };
    std::vector<int32> heights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* alert = new BAlert(kTitle, c.text);
        alert->PlaceNear(c.near);
        alert->Go();
        ASSERT_TRUE(Settle());
        std::optional<platform::HeadlessServer::WindowInfo> info = AlertWindow();
        ASSERT_TRUE(info);
        EXPECT_GE(info->frame.left, 0);
        EXPECT_GE(info->frame.top, 0);
        EXPECT_LE(info->frame.right, 1023);
        EXPECT_LE(info->frame.bottom, 767);
        EXPECT_LE(info->frame.Width(), int32(BAlert::B_ALERT_TEXT_WIDTH + 2 * 16 + 2 * 8));
        // Kept in the order of the cases: the one-line alert first, the wrapped one second.
        heights.push_back(info->frame.Height());
        // The picture is chosen by the start of the case's name, so renaming the case would lose
        // it.
        if (std::string(c.what).starts_with("a long"))
            display.SaveScreen(MOXCEL_SHOT_FOLDER "/alert.png");
        // Closed before the next case, since AlertWindow() returns the first window with the
        // title.
        display.TypeKey(B_ESCAPE);
        ASSERT_TRUE(Settle());
    }
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_GT(heights[1], heights[0]);
}

// The caller's hook goes on at once, and its window goes on handling input while the alert is
// open.
TEST_F(AlertTest, BlocksNothing) {
    // Atomic, as the board's thread sets it and the test's reads it.
    std::atomic<bool> hookReturned{false};
    board->onMessage = [&](BMessage* message) {
        if (message->what != 'show')
            return;
        auto* alert = new BAlert(kTitle, "the clipboard holds no text");
        alert->PlaceNear(board->Frame());
        alert->Go();
        // Reached only once Go() has returned; had it waited for the user, the flag would still be
        // false after Settle().
        hookReturned = true;
    };
    board->PostMessage('show');
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(hookReturned);
    ASSERT_TRUE(AlertWindow().has_value());
    auto* view = new TestView(BRect(0, 0, 99, 99), "under");
    ASSERT_TRUE(board->Lock());
    board->AddChild(view);
    board->Unlock();
    // With the board's corner at (100, 100) this is (10, 10) in the view, well above the alert,
    // which opens about a quarter down the board.
    display.Click(BPoint(110, 110));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(board->Lock());
    EXPECT_EQ(view->downs.size(), 1u);
    board->Unlock();
    EXPECT_TRUE(AlertWindow().has_value());
}

TEST(TextWrapping, BreaksAtLineEndsThenBetweenWordsThenWithinAWord) {
    const BFont font = *be_plain_font;
    // The width is measured with the font in use, so the cases hold for whichever font that is:
    // two ten-letter words and their space just fit, and a third word starts a new line.
    const float space = font.StringWidth("abcdefghij abcdefghij");
    ASSERT_GT(space, 0) << "no font";
    struct Case {
        const char* text;
        // An empty text still gives one empty line, an empty line between two others is kept, and
        // a double space shrinks to one.
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"abcdefghij", {"abcdefghij"}},
        {"abcdefghij abcdefghij", {"abcdefghij abcdefghij"}},
        {"abcdefghij abcdefghij abcdefghij", {"abcdefghij abcdefghij", "abcdefghij"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"a  b", {"a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::wrap_text(font, c.text, space), c.lines);
    }
    // A word wider than the width goes in pieces, each within it, nothing lost.
    const std::string word(60, 'w');
    const std::vector<std::string> pieces = platform::wrap_text(font, word, space);
    EXPECT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_LE(font.StringWidth(piece.c_str()), space);
        joined += piece;
    }
    // Joined with nothing between, the pieces give back the word only if no hyphen or space was
    // put in at a break.
    EXPECT_EQ(joined, word);
}

TEST_F(AlertTest, AQuestionsFirstButtonIsEscapeAndItsSecondEnterAndTheFocus) {
    struct Case {
        const char* how;
        uint32 key;
        int32 which;
    } cases[] = {{"Escape gives up", B_ESCAPE, 0},
                 {"Enter takes the second", B_ENTER, 1},
                 {"Space on the focused button", B_SPACE, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto* alert =
            new BAlert(kTitle, "pattern.rle already exists. Replace it?", "Cancel", "Replace");
        alert->PlaceNear(board->Frame());
        alert->Go(new BInvoker(new BMessage(kClosed), BMessenger(board)));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(alert->Lock());
        // Side by side at the bottom right, the second rightmost.
        const BRect first = alert->ButtonAt(0)->Frame(), second = alert->ButtonAt(1)->Frame();
        EXPECT_STREQ(alert->ButtonAt(0)->Label(), "Cancel");
        EXPECT_STREQ(alert->ButtonAt(1)->Label(), "Replace");
        EXPECT_LT(first.right, second.left);
        EXPECT_EQ(first.top, second.top);
        EXPECT_TRUE(alert->ButtonAt(1)->IsFocus());
        alert->Unlock();
        display.TypeKey(c.key);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(AlertWindow().has_value());
        const std::vector<BMessage> got = Received();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].GetInt32("which", -1), c.which);
        received.clear();
    }
}

} // namespace
} // namespace interface_test
