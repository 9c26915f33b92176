// SPDX-License-Identifier: MIT
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

namespace interface_test {
namespace {

TEST(ViewTreeTest, ChildrenKeepTheirOrderAndGoWithTheirParent) {
    std::atomic<bool> childGone{false}, grandchildGone{false};
    auto* parent = new BView(BRect(0, 0, 99, 99), "parent", B_FOLLOW_ALL_SIDES, 0);
    auto* first = new BView(BRect(0, 0, 9, 9), "first", B_FOLLOW_NONE, 0);
    auto* last = new WatchedView(BRect(0, 0, 9, 9), &childGone);
    auto* middle = new BView(BRect(0, 0, 9, 9), "middle", B_FOLLOW_NONE, 0);
    parent->AddChild(first);
    parent->AddChild(last);
    // The second argument names the sibling to insert before, so the order becomes first, middle,
    // last although last was added earlier.
    parent->AddChild(middle, last);
    last->AddChild(new WatchedView(BRect(1, 1, 2, 2), &grandchildGone));

    ASSERT_EQ(parent->CountChildren(), 3);
    EXPECT_EQ(parent->ChildAt(0), first);
    EXPECT_EQ(parent->ChildAt(1), middle);
    EXPECT_EQ(parent->ChildAt(2), last);
    EXPECT_EQ(parent->ChildAt(3), nullptr);
    EXPECT_EQ(first->NextSibling(), middle);
    EXPECT_EQ(last->PreviousSibling(), middle);
    EXPECT_EQ(middle->Parent(), parent);
    EXPECT_EQ(parent->FindView("middle"), middle);
    EXPECT_EQ(parent->FindView("nobody"), nullptr);

    // Removing a child detaches it without deleting it, so the test owns middle from here and
    // deletes it itself. A second removal finds no such child and reports false.
    EXPECT_TRUE(parent->RemoveChild(middle));
    EXPECT_FALSE(parent->RemoveChild(middle));
    EXPECT_EQ(middle->Parent(), nullptr);
    EXPECT_EQ(parent->CountChildren(), 2);
    delete middle;

    // Deletes first and last too, and through last the grandchild.
    delete parent;
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(grandchildGone);
}

TEST_F(InterfaceTest, AWindowsViewsAreAttachedFoundAndDeletedWithIt) {
    std::atomic<bool> gone{false};
    // With halves rounded up the edges become 362, 184, 662 and 584, which gives the 300 by 400
    // bounds expected below.
    auto* window =
        new TestWindow(BRect(361.5f, 183.5f, 661.5f, 583.5f), "chooser", B_MODAL_WINDOW_LOOK);
    auto* row = new TestView(BRect(0, 40, 300, 80), "Pat1View");
    auto* icon = new TestView(BRect(10, 4, 42, 36), "Icon1View");
    row->AddChild(icon);
    window->AddChild(row);
    window->AddChild(new WatchedView(BRect(0, 0, 9, 9), &gone));
    EXPECT_EQ(row->attached, 1) << "AttachedToWindow() when added, shown or not";
    EXPECT_EQ(icon->attached, 1) << "and for the views below it";
    EXPECT_EQ(row->Window(), window);
    EXPECT_EQ(row->Parent(), nullptr) << "a view added to the window has no parent view";
    EXPECT_EQ(icon->Parent(), row);
    EXPECT_EQ(window->FindView("Icon1View"), icon);
    EXPECT_EQ(window->CountChildren(), 2);
    EXPECT_EQ(window->ChildAt(0), row);
    EXPECT_EQ(row->Looper(), window) << "views are their window's handlers";

    // Half-way frame edges round up: the content starts at the screen's (362, 184).
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 300, 400));
    // The offsets add up along the tree: 362 + 0 + 10 = 372 across and 184 + 40 + 4 = 228 down.
    EXPECT_EQ(icon->ConvertToScreen(BPoint(0, 0)), BPoint(372, 228));
    EXPECT_EQ(icon->ConvertFromScreen(BPoint(372, 228)), BPoint(0, 0));
    // Window coordinates leave out the screen origin, so the icon's corner is (0 + 10, 40 + 4);
    // parent coordinates, checked next, add only the icon's own (10, 4).
    EXPECT_EQ(icon->ConvertToWindow(BRect(0, 0, 1, 1)), BRect(10, 44, 11, 45));
    EXPECT_EQ(icon->ConvertToParent(BPoint(1, 1)), BPoint(11, 5));
    window->Show();
    ASSERT_TRUE(Settle());

    window->Lock();
    // The window is running by now, so its views may be changed only under its lock. Taking the
    // icon out and putting it back must call each hook again, which brings attached to 2.
    EXPECT_TRUE(row->RemoveChild(icon));
    EXPECT_EQ(icon->Window(), nullptr);
    EXPECT_EQ(icon->detached, 1);
    row->AddChild(icon);
    EXPECT_EQ(icon->attached, 2);
    // Called with the lock held; it deletes the window and all views still in it, so window, row
    // and icon are dangling afterwards.
    window->Quit();
    EXPECT_TRUE(gone) << "the window's views were not deleted with it";
}

// One row of the table below: what to pass to a BWindow constructor, and what the window and its
// native counterpart must then report.
struct Construction {
    const char* name;
    // Selects the constructor: true passes type and ignores look, false passes look with a normal
    // feel and ignores type. The "ModalType" row thus gets a modal look although its look field
    // says titled.
    bool byType;
    window_type type;
    window_look look;
    uint32 flags;
    window_look expectedLook;
    window_type expectedType;
    bool decorated;
    bool resizable;
};

class WindowKindTest : public InterfaceTest, public ::testing::WithParamInterface<Construction> {};

TEST_P(WindowKindTest, LookTypeAndNativeWindow) {
    const Construction& kind = GetParam();
    BRect frame(750, 100, 950, 700);
    BWindow* window =
        kind.byType ? new BWindow(frame, kind.name, kind.type, kind.flags)
                    : new BWindow(frame, kind.name, kind.look, B_NORMAL_WINDOW_FEEL, kind.flags);
    EXPECT_EQ(window->Look(), kind.expectedLook);
    EXPECT_EQ(window->Type(), kind.expectedType);
    EXPECT_EQ(window->Feel(), B_NORMAL_WINDOW_FEEL);
    EXPECT_EQ(window->Flags(), kind.flags);
    EXPECT_STREQ(window->Title(), kind.name);
    EXPECT_EQ(window->Frame(), frame);
    // Bounds start at zero and keep the frame's extent: 950 - 750 = 200 and 700 - 100 = 600.
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 200, 600));
    EXPECT_TRUE(window->IsHidden());
    window->Show();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(window->IsHidden());

    auto natives = display.Server().Windows();
    ASSERT_EQ(natives.size(), 1u);
    EXPECT_EQ(natives[0].title, kind.name);
    EXPECT_EQ(natives[0].settings.decorated, kind.decorated);
    EXPECT_EQ(natives[0].settings.resizable, kind.resizable);
    int border = window->BorderWidth();
    // BWindow's frame covers the content alone, while the native frame is larger by the border on
    // all four sides.
    EXPECT_EQ(natives[0].frame,
              (platform::IntRect{750 - border, 100 - border, 950 + border, 700 + border}));

    window->Lock();
    window->SetTitle("renamed");
    window->MoveTo(BPoint(10, 20));
    // Moving keeps the size, so the right and bottom edges become 10 + 200 and 20 + 600.
    EXPECT_EQ(window->Frame(), BRect(10, 20, 210, 620));
    window->Hide();
    EXPECT_TRUE(window->IsHidden());
    // Read without settling and with the lock still held, so Hide() must have reached the server
    // by the time it returns.
    EXPECT_TRUE(display.Server().Windows().empty());
    window->Show();
    window->Unlock();
    natives = display.Server().Windows();
    ASSERT_EQ(natives.size(), 1u);
    EXPECT_EQ(natives[0].title, "renamed");
    EXPECT_EQ(natives[0].frame.left, 10 - border);
    window->Lock();
    window->Quit();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowKindTest,
    ::testing::Values(Construction{"Board", true, B_DOCUMENT_WINDOW, B_TITLED_WINDOW_LOOK,
                                   B_QUIT_ON_WINDOW_CLOSE | B_WILL_ACCEPT_FIRST_CLICK,
                                   B_DOCUMENT_WINDOW_LOOK, B_DOCUMENT_WINDOW, true, true},
                      Construction{"Controls", true, B_TITLED_WINDOW, B_TITLED_WINDOW_LOOK, 0x52,
                                   B_TITLED_WINDOW_LOOK, B_TITLED_WINDOW, true, false},
                      Construction{"Chooser", false, B_UNTYPED_WINDOW, B_MODAL_WINDOW_LOOK, 0x52,
                                   B_MODAL_WINDOW_LOOK, B_MODAL_WINDOW, false, false},
                      Construction{"ModalType", true, B_MODAL_WINDOW, B_TITLED_WINDOW_LOOK, 0,
                                   B_MODAL_WINDOW_LOOK, B_MODAL_WINDOW, false, true}),
    [](const ::testing::TestParamInfo<Construction>& param) {
        // The name doubles as the test's suffix, so it must be unique in the table and made of
        // letters, digits or underscores.
        return std::string(param.param.name);
    });

} // namespace
} // namespace interface_test
