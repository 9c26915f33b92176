// SPDX-License-Identifier: MIT
// The chooser as it stands on a 1024 x 768 screen: its frame, title and look, every view with
// its name, parent, frame and colour, and the pictures in its icon views.

#include "platform/app/AppDefs.h"
#include "platform/interface/Button.h"
#include "platform/interface/StringView.h"
#include "tests/system/MoxcelTest.h"

#include <optional>

namespace system_test {
namespace {

constexpr const char* kChooserTitle = "Moxcel Pattern Select";
constexpr uint32 kFollowTopLeft = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr rgb_color kPanel = {216, 216, 216, 255};
// Rows are coloured by their number, counted from the "Cancel" row, which is 0 and therefore even.
constexpr rgb_color kOddRow = {206, 206, 206, 255};
constexpr rgb_color kEvenRow = {226, 226, 226, 255};

std::string numbered(const char* prefix, int k, const char* suffix) {
    // With "Pat", 4 and "View" this gives "Pat4View".
    return prefix + std::to_string(k) + suffix;
}

// The icons' picture: a ring of eight live cells on a grid, on the background of its row.
rgb_color iconPixel(int x, int y, rgb_color background) {
    // Lines run at 3, 8, 13, 18, 23 and 28, leaving cells of four pixels between them. They are
    // tested first because 13 and 18 also lie within the ring's range.
    auto onGridLine = [](int v) { return v % 5 == 3; };
    if (onGridLine(x) || onGridLine(y))
        return {176, 176, 176, 255};
    auto inRing = [](int v) { return v >= 9 && v <= 22; };
    auto inCentre = [](int v) { return v >= 14 && v <= 17; };
    // From 9 to 22 there are three cells a side, and leaving out the middle one makes eight. Pixel
    // (10, 15) is in a live cell, (15, 15) is in the empty centre and shows the background, and
    // (13, 15) is on a line.
    if (inRing(x) && inRing(y) && !(inCentre(x) && inCentre(y)))
        return {115, 120, 184, 255};
    return background;
}

// Each test gets a chooser of its own, opened from the panel before the test body runs.
class ChooserLayoutTest : public MoxcelTest {
protected:
    void SetUp() override {
        // The base class comes first, since opening the chooser needs the program's panel.
        MoxcelTest::SetUp();
        chooser = OpenWindowWith(app->specialButton, kChooserTitle);
        // A fatal failure here keeps the test body from running without a chooser.
        ASSERT_TRUE(IsOpen(chooser));
    }

    BMessenger chooser;
};

TEST_F(ChooserLayoutTest, CentredWithItsTitleAndAModalLookWithoutCloseBox) {
    BWindow* window = LockWindow(chooser);
    ASSERT_NE(window, nullptr);
    // The centre is (511.5, 383.5), the middle of pixels 0 to 1023 across and 0 to 767 down.
    EXPECT_EQ(window->Frame(), BRect(361.5, 183.5, 661.5, 583.5));
    EXPECT_STREQ(window->Title(), kChooserTitle);
    EXPECT_EQ(window->Look(), B_MODAL_WINDOW_LOOK);
    EXPECT_EQ(window->Feel(), B_NORMAL_WINDOW_FEEL);
    EXPECT_EQ(window->Flags(),
              uint32(B_NOT_RESIZABLE | B_WILL_ACCEPT_FIRST_CLICK | B_NOT_ZOOMABLE));
    // The window's own thread needs this lock to handle the key typed next.
    window->Unlock();

    // Its buttons are its only way to close.
    ASSERT_TRUE(TypeKeyTo(chooser, 'w', B_CONTROL_KEY));
    // Without this wait, IsOpen() could answer before the key had been handled.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(IsOpen(chooser));
    // The chooser and the two windows that were there before it.
    EXPECT_EQ(display.Server().Windows().size(), 3u);
}

TEST_F(ChooserLayoutTest, EveryViewWithItsParentFrameColourAndFlags) {
    struct Expected {
        std::string name;
        std::string parent; // empty: the window's only child
        BRect frame;
        // Left empty for buttons, icons and labels, whose colour is then not compared.
        std::optional<rgb_color> color;
        uint32 flags;
    };
    // Frames are in the parent's coordinates, so only the rows' own frames depend on k: row 4
    // starts at 160, while its button stands at (235, 4) like the others. The list comes to 39
    // views: the panel, ten rows, ten buttons, nine icons and nine labels.
    std::vector<Expected> views = {{"PatternView", "", BRect(0, 0, 300, 400), kPanel, B_WILL_DRAW}};
    for (int k = 0; k <= 9; ++k) {
        const float top = 40.0f * float(k);
        views.push_back({numbered("Pat", k, "View"), "PatternView", BRect(0, top, 300, top + 40),
                         k % 2 == 1 ? kOddRow : kEvenRow, B_WILL_DRAW});
        views.push_back({numbered("Pat", k, "Button"), numbered("Pat", k, "View"),
                         BRect(235, 4, 295, 34), std::nullopt, B_WILL_DRAW | B_NAVIGABLE});
        // The "Cancel" row has neither an icon nor a label.
        if (k == 0)
            continue;
        views.push_back({numbered("Icon", k, "View"), numbered("Pat", k, "View"),
                         BRect(10, 4, 42, 36), std::nullopt, B_WILL_DRAW});
        views.push_back({numbered("Pat", k, "String"), numbered("Pat", k, "View"),
                         BRect(60, 3, 230, 33), std::nullopt, B_WILL_DRAW});
    }

    BWindow* window = LockWindow(chooser);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->CountChildren(), 1);
    for (const Expected& e : views) {
        SCOPED_TRACE(e.name);
        BView* view = window->FindView(e.name.c_str());
        ASSERT_NE(view, nullptr);
        // The panel has no parent view to name, so it is looked up as the window's child instead.
        if (e.parent.empty())
            EXPECT_EQ(window->ChildAt(0), view);
        else
            EXPECT_STREQ(view->Parent()->Name(), e.parent.c_str());
        EXPECT_EQ(view->Frame(), e.frame);
        if (e.color) {
            EXPECT_TRUE(same_color(view->ViewColor(), *e.color));
        }
        EXPECT_EQ(view->ResizingMode(), kFollowTopLeft);
        EXPECT_EQ(view->Flags(), e.flags);
    }
    window->Unlock();
}

TEST_F(ChooserLayoutTest, RowsHoldIconButtonAndLabelInThatOrder) {
    // Indexed by k - 1, as row 0 has no label; the single quotes are part of the text shown.
    const char* labels[] = {"'DROP'",    "'SQUARE'", "'EYE'",    "'BEETLE'", "'TOAD'",
                            "'BOULDER'", "'PULSAR'", "'GOSPER'", "'MOXCEL'"};
    BWindow* window = LockWindow(chooser);
    ASSERT_NE(window, nullptr);
    BView* patternView = window->FindView("PatternView");
    ASSERT_NE(patternView, nullptr);
    // The order of the rows matters to the keyboard as well: ChooserTest counts five Tabs to reach
    // row 4's button.
    ASSERT_EQ(patternView->CountChildren(), 10);
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE(k);
        BView* row = patternView->ChildAt(k);
        // Comparing with a std::string compares the text, not the pointers.
        EXPECT_EQ(row->Name(), numbered("Pat", k, "View"));
        auto* button =
            dynamic_cast<BButton*>(window->FindView(numbered("Pat", k, "Button").c_str()));
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->Label(), k == 0 ? "Cancel" : "Choose");
        // The command is the row's digit as a character, '0' for "Cancel" and '4' for row 4, which
        // works because no row number goes beyond 9.
        EXPECT_EQ(button->Command(), uint32('0' + k));
        if (k == 0) {
            ASSERT_EQ(row->CountChildren(), 1);
            EXPECT_EQ(row->ChildAt(0), button);
            continue;
        }
        ASSERT_EQ(row->CountChildren(), 3);
        EXPECT_EQ(row->ChildAt(0)->Name(), numbered("Icon", k, "View"));
        // The button was found by name anywhere in the window; this shows that it sits in its own
        // row, between icon and label.
        EXPECT_EQ(row->ChildAt(1), button);
        auto* label = dynamic_cast<BStringView*>(row->ChildAt(2));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Name(), numbered("Pat", k, "String"));
        EXPECT_STREQ(label->Text(), labels[k - 1]);
        EXPECT_EQ(label->Alignment(), B_ALIGN_LEFT);
        EXPECT_EQ(label->FontSize(), 18.0f);
    }
    window->Unlock();
}

TEST_F(ChooserLayoutTest, IconViewsShowTheirRowsPictureTiled) {
    BWindow* window = LockWindow(chooser);
    ASSERT_NE(window, nullptr);
    const std::optional<platform::PixelBuffer> pixels = display.WindowPixels(window);
    // Unlocked before the copy is checked, so that a failed assertion cannot leave the window
    // locked.
    window->Unlock();
    ASSERT_TRUE(pixels.has_value());
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const rgb_color background = k % 2 == 1 ? kOddRow : kEvenRow;
        // The icon view's corner in window coordinates: its place in the row, (10, 4), plus the
        // row's top. For row 4 that is (10, 164).
        const int left = 10, top = 40 * k + 4;
        // Counted afresh for each row, so one wrong icon does not hide the others.
        int mismatches = 0;
        // 33 pixels a side: the last column and row are the picture's first again.
        for (int y = 0; y <= 32 && mismatches < 5; ++y) {
            for (int x = 0; x <= 32 && mismatches < 5; ++x) {
                // The picture repeats every 32 pixels, so column 32 is compared with column 0.
                const rgb_color expected = iconPixel(x % 32, y % 32, background);
                const rgb_color actual = platform::unpack_color(pixels->Pixel(left + x, top + y));
                if (!same_color(actual, expected)) {
                    ADD_FAILURE() << "icon pixel " << x << ", " << y << " is " << int(actual.red)
                                  << "," << int(actual.green) << "," << int(actual.blue);
                    ++mismatches;
                }
            }
        }
    }
}

} // namespace
} // namespace system_test
