// SPDX-License-Identifier: MIT
// Drops reach the view under the point, in its coordinates, and go up to its parent and the
// window when it leaves them.

#include "platform/app/AppDefs.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

namespace interface_test {
namespace {

// What one receiver found in a drop, copied out so that nothing refers to the message after its
// handler returns.
struct Received {
    std::string by;
    BPoint where;
    std::vector<std::string> paths;
    std::string text;
};

Received received_by(const std::string& by, const BMessage* message) {
    // A message without a point gives (-1, -1), which matches no expected position, so a missing
    // point fails the test.
    Received got{by, message->GetPoint("where", BPoint(-1, -1)), {}, {}};
    std::string path;
    // Paths are stored under one name by index; the first index that is not found ends the list,
    // and a drop without files leaves it empty.
    for (int32 i = 0; message->FindString("path", i, &path) == B_OK; ++i)
        got.paths.push_back(path);
    // The result is ignored on purpose: without text the string stays empty, which is what the
    // cases expect for files.
    message->FindString("text/plain", &got.text);
    return got;
}

// Records each drop it is given, and takes it or leaves it to the base.
class DropView : public TestView {
public:
    // The log belongs to the test and is shared by its views and the window, so its order is the
    // order in which they were reached.
    DropView(BRect frame, const char* name, std::vector<Received>* log, bool takes)
        : TestView(frame, name), fLog(log), fTakes(takes) {}

    void MessageReceived(BMessage* message) override {
        if (message->what != B_SIMPLE_DATA) {
            TestView::MessageReceived(message);
            return;
        }
        // Logged before the base passes the message up, so that inner stands before outer.
        fLog->push_back(received_by(Name(), message));
        if (!fTakes)
            TestView::MessageReceived(message);
    }

private:
    std::vector<Received>* fLog;
    bool fTakes;
};

// The window's content is the screen's (100, 100) to (399, 399); "outer" stands at (10, 10) in
// it, scrolled by (5, 0), and "inner" at (20, 30) in outer.
class DropTest : public InterfaceTest {
protected:
    void Open(bool innerTakes) {
        window = new TestWindow(BRect(100, 100, 399, 399), "drops", B_TITLED_WINDOW);
        window->onMessage = [this](BMessage* message) {
            if (message->what == B_SIMPLE_DATA)
                log.push_back(received_by("window", message));
        };
        // Outer takes what reaches it, so the window logs only drops that miss both views.
        auto* outer = new DropView(BRect(10, 10, 209, 209), "outer", &log, true);
        outer->AddChild(new DropView(BRect(20, 30, 119, 129), "inner", &log, innerTakes));
        window->AddChild(outer);
        outer->ScrollTo(5, 0);
        window->Show();
        ASSERT_TRUE(Settle());
    }

    std::vector<Received> log;
    TestWindow* window = nullptr;
};

TEST_F(DropTest, TheViewUnderThePointGetsItAndLeavesItToItsParents) {
    Open(false);
    const platform::DroppedItems files{{"/tmp/a.rle", "/tmp/b c.cells"}, ""};
    const platform::DroppedItems text{{}, "x = 3, y = 1\n3o!\n"};
    // A screen point is reduced step by step: (130, 147) less the window's (100, 100) and outer's
    // (10, 10) is (20, 37), the scrolling makes it (25, 37), and less inner's (20, 30) it is (5,
    // 7).
    struct Case {
        const char* what;
        BPoint screen;
        platform::DroppedItems items;
        std::vector<std::pair<std::string, BPoint>> receivers;
    } cases[] = {
        // Inner's (5, 7) is outer's (25, 37) in its scrolled bounds.
        {"over inner, which leaves it",
         BPoint(130, 147),
         files,
         {{"inner", BPoint(5, 7)}, {"outer", BPoint(25, 37)}}},
        {"over outer only", BPoint(255, 260), text, {{"outer", BPoint(150, 150)}}},
        {"over no view", BPoint(380, 390), files, {{"window", BPoint(280, 290)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        ASSERT_TRUE(display.Server().InjectDrop(c.screen, c.items));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(window->Lock());
        // Copied under the lock, so the comparisons can run with the window free.
        const std::vector<Received> got = log;
        window->Unlock();
        ASSERT_EQ(got.size(), c.receivers.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].by, c.receivers[i].first);
            EXPECT_EQ(got[i].where, c.receivers[i].second) << got[i].by;
            EXPECT_EQ(got[i].paths, c.items.paths);
            EXPECT_EQ(got[i].text, c.items.text);
        }
    }
}

TEST_F(DropTest, AViewThatTakesItKeepsItFromItsParents) {
    Open(true);
    // The same point as the first case above, where outer was reached as well; a single entry now
    // means that inner stopped it.
    ASSERT_TRUE(display.Server().InjectDrop(BPoint(130, 147), {{"/tmp/a.rle"}, ""}));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(window->Lock());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].by, "inner");
    window->Unlock();
}

} // namespace
} // namespace interface_test
