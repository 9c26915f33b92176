// SPDX-License-Identifier: MIT
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

namespace interface_test {
namespace {

class FocusView : public TestView {
public:
    FocusView(BRect frame, const char* name, uint32 flags)
        : TestView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags) {}
    void MakeFocus(bool focus) override {
        // Noted before the base acts, so gains and losses of the focus are recorded in the order
        // they are asked for.
        calls.push_back(focus);
        TestView::MakeFocus(focus);
    }
    std::vector<bool> calls;
};

TEST_F(InterfaceTest, TabMovesTheFocusAmongNavigableViewsInTreeOrder) {
    auto* window = new TestWindow(BRect(100, 100, 299, 299), "focus", B_TITLED_WINDOW);
    auto* first = new FocusView(BRect(0, 0, 49, 49), "first", B_WILL_DRAW | B_NAVIGABLE);
    auto* plain = new FocusView(BRect(50, 0, 99, 49), "plain", B_WILL_DRAW);
    auto* second = new FocusView(BRect(0, 50, 99, 99), "second", B_WILL_DRAW | B_NAVIGABLE);
    auto* inner = new FocusView(BRect(5, 5, 20, 20), "inner", B_WILL_DRAW | B_NAVIGABLE);
    // Nested to show the order of the walk: a parent comes before its children, so the stops are
    // first, second, inner.
    second->AddChild(inner);
    window->AddChild(first);
    window->AddChild(plain);
    window->AddChild(second);
    window->Show();
    ASSERT_TRUE(Settle());

    // Presses Tab once and returns the view then focused, read under the lock as it is the
    // window's state.
    auto focusAfter = [&](uint32 modifiers) {
        display.TypeKey(B_TAB, modifiers, window);
        EXPECT_TRUE(Settle());
        window->Lock();
        BView* focus = window->CurrentFocus();
        window->Unlock();
        return focus;
    };
    EXPECT_EQ(focusAfter(0), first);
    EXPECT_EQ(focusAfter(0), second);
    EXPECT_EQ(focusAfter(0), inner);
    EXPECT_EQ(focusAfter(0), first) << "wraps around";
    EXPECT_EQ(focusAfter(B_SHIFT_KEY), inner) << "Shift+Tab goes back";
    // Gained at the first Tab, lost at the second, regained when the fourth wraps around, and lost
    // again to Shift+Tab, with no repeated calls between.
    EXPECT_EQ(first->calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(plain->calls.empty());

    // Keys go to the focused view; shortcuts do not.
    display.TypeKey('x', 0, window);
    display.TypeKey(B_SPACE, 0, window);
    display.TypeKey(B_ENTER, 0, window);
    // This reaches the focused view as a plain "q", since the test gave the window no shortcut for
    // it.
    display.TypeKey('q', B_COMMAND_KEY, window);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(inner->keys, (std::vector<std::string>{"x", " ", "\n", "q"}));
    EXPECT_TRUE(first->keys.empty());

    window->Lock();
    first->MakeFocus(true);
    EXPECT_TRUE(first->IsFocus());
    EXPECT_FALSE(inner->IsFocus());
    // Giving up the focus leaves the window with none; it does not pass to the next view.
    first->MakeFocus(false);
    EXPECT_EQ(window->CurrentFocus(), nullptr);
    window->Unlock();
}

TEST_F(InterfaceTest, AKeyTheFocusedViewLeavesGoesUpToItsParents) {
    auto* window = new TestWindow(BRect(100, 100, 299, 299), "keys", B_TITLED_WINDOW);
    auto* outer = new TestView(BRect(0, 0, 149, 149), "outer");
    auto* middle = new TestView(BRect(10, 10, 99, 99), "middle");
    auto* inner = new TestView(BRect(10, 10, 49, 49), "inner");
    middle->AddChild(inner);
    outer->AddChild(middle);
    window->AddChild(outer);
    // Inner leaves its keys and middle does not, so the climb should end one level up.
    inner->leavesKeys = true;
    window->Lock();
    inner->MakeFocus();
    window->Unlock();
    window->Show();
    ASSERT_TRUE(Settle());

    display.TypeKey('x', 0, window);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(inner->keys, (std::vector<std::string>{"x"}));
    EXPECT_EQ(middle->keys, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(outer->keys.empty()) << "a view that takes the key keeps it";
}

// A window with shortcuts, whose one view has the focus and gets the keys no shortcut takes;
// `received` holds the codes of the messages the window got.
class ShortcutTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        window = new TestWindow(BRect(100, 100, 299, 299), "shortcuts", B_MODAL_WINDOW_LOOK);
        focus = new TestView(BRect(0, 0, 49, 49), "focus", B_FOLLOW_LEFT | B_FOLLOW_TOP,
                             B_WILL_DRAW | B_NAVIGABLE);
        window->AddChild(focus);
        window->onMessage = [this](BMessage* message) { received.push_back(message->what); };
    }
    // Once the shortcuts are added.
    void Show() {
        window->Lock();
        focus->MakeFocus();
        window->Unlock();
        window->Show();
        ASSERT_TRUE(Settle());
    }

    TestWindow* window = nullptr;
    TestView* focus = nullptr;
    std::vector<uint32> received;
};

TEST_F(ShortcutTest, AShortcutPostsItsMessageBeforeAnyViewSeesTheKey) {
    window->AddShortcut(B_ESCAPE, 0, new BMessage('esc0'));
    window->AddShortcut(B_ENTER, 0, new BMessage('ent0'));
    window->AddShortcut(B_ENTER, 0, new BMessage('ent1')); // replaces the one before
    window->AddShortcut('x', B_SHIFT_KEY, new BMessage('shx0'));
    Show();

    struct Case {
        uint32 key;
        uint32 modifiers;
    };
    const Case typed[] = {{B_ESCAPE, 0}, {B_ESCAPE, B_SHIFT_KEY}, {B_ENTER, 0},
                          {'x', 0},      {'x', B_SHIFT_KEY},      {B_ESCAPE, 0}};
    for (const Case& c : typed)
        display.TypeKey(c.key, c.modifiers, window);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(received, (std::vector<uint32>{'esc0', 'ent1', 'shx0', 'esc0'}));
    // The keys no shortcut took went to the focused view.
    EXPECT_EQ(focus->keys, (std::vector<std::string>{"\x1b", "x"}));
}

TEST_F(ShortcutTest, LettersMatchWhateverTheirCaseWithShiftAsAModifier) {
    window->AddShortcut('z', B_CONTROL_KEY, new BMessage('undo'));
    window->AddShortcut('z', B_CONTROL_KEY | B_SHIFT_KEY, new BMessage('redo'));
    // Given in upper case, the letter still names the one key.
    window->AddShortcut('C', B_CONTROL_KEY, new BMessage('copy'));
    Show();

    struct Case {
        const char* what;
        uint32 key;
        uint32 modifiers;
        uint32 posted; // 0: no shortcut, the focused view gets the key
    };
    const Case cases[] = {
        {"Ctrl+Z", 'z', B_CONTROL_KEY, 'undo'},
        {"Ctrl+Z with Caps Lock", 'Z', B_CONTROL_KEY, 'undo'},
        {"Ctrl+Shift+Z", 'Z', B_CONTROL_KEY | B_SHIFT_KEY, 'redo'},
        {"Ctrl+Shift+Z with Caps Lock", 'z', B_CONTROL_KEY | B_SHIFT_KEY, 'redo'},
        {"Ctrl+C", 'c', B_CONTROL_KEY, 'copy'},
        {"Ctrl+C with Caps Lock", 'C', B_CONTROL_KEY, 'copy'},
        {"Ctrl+Shift+C", 'C', B_CONTROL_KEY | B_SHIFT_KEY, 0},
        {"Z alone", 'Z', B_SHIFT_KEY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        focus->keys.clear();
        display.TypeKey(c.key, c.modifiers, window);
        ASSERT_TRUE(Settle());
        if (c.posted != 0) {
            EXPECT_EQ(received, std::vector<uint32>{c.posted});
            EXPECT_TRUE(focus->keys.empty());
        } else {
            EXPECT_TRUE(received.empty());
            EXPECT_EQ(focus->keys, std::vector<std::string>{std::string(1, char(c.key))});
        }
    }
}

// A digit's shortcut takes the key on the digit's place whatever it types, with Shift or not,
// as on layouts that type digits with Shift; other modifiers still count.
TEST_F(InterfaceTest, ADigitsShortcutTakesTheKeyOnItsPlace) {
    auto* window = new TestWindow(BRect(100, 100, 299, 299), "digits", B_MODAL_WINDOW_LOOK);
    auto* focus = new TestView(BRect(0, 0, 49, 49), "focus", B_FOLLOW_LEFT | B_FOLLOW_TOP,
                               B_WILL_DRAW | B_NAVIGABLE);
    window->AddChild(focus);
    std::vector<uint32> received;
    window->onMessage = [&](BMessage* message) { received.push_back(message->what); };
    window->AddShortcut('1', 0, new BMessage('one0'));
    window->AddShortcut('2', B_CONTROL_KEY, new BMessage('two0'));
    window->Lock();
    focus->MakeFocus();
    window->Unlock();
    window->Show();
    ASSERT_TRUE(Settle());

    struct Case {
        uint32 key;
        uint32 modifiers;
        int32 positionDigit;
        uint32 posted; // 0: none, the view gets the key
    };
    const Case typed[] = {
        {'1', 0, 1, 'one0'},
        {'1', 0, -1, 'one0'},
        {'&', 0, 1, 'one0'},
        {'1', B_SHIFT_KEY, 1, 'one0'},
        {'!', B_SHIFT_KEY, 1, 'one0'},
        {0, 0, 1, 'one0'},
        {'1', B_CONTROL_KEY, 1, 0},
        {'&', 0, 2, 0},
        {'q', 0, -1, 0},
        {0xe9, 0, 2, 0},
        {0xe9, B_CONTROL_KEY, 2, 'two0'},
        {'2', B_CONTROL_KEY, -1, 'two0'},
    };
    for (const Case& c : typed) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << ", place " << c.positionDigit);
        received.clear();
        focus->keys.clear();
        display.TypeKey(c.key, c.modifiers, window, c.positionDigit);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(received, c.posted != 0 ? std::vector<uint32>{c.posted} : std::vector<uint32>{});
        EXPECT_EQ(focus->keys.size(), c.posted != 0 ? 0u : 1u);
    }
}

} // namespace
} // namespace interface_test
