// SPDX-License-Identifier: MIT
// The control panel as the application builds it: its controls cover neither one another nor
// the ridges between the groups, the panel shows its colour and its ridges everywhere else,
// each label stands where it belongs, and Tab visits the controls in the panel's order.

#include "app/CView.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/Slider.h"
#include "platform/interface/StringView.h"
#include "tests/system/MoxcelTest.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace system_test {
namespace {

constexpr rgb_color kPanelColor = {216, 216, 216, 255};
constexpr rgb_color kRidgeLight = {239, 239, 239, 255};
constexpr rgb_color kRidgeDark = {162, 162, 162, 255};
// Two ridges of two rows each, the light row above the dark one.
constexpr float kRidgeRows[] = {134, 135, 429, 430};

// The helpers hold the controls window's lock while they touch its views, because the window's own
// thread uses them too, and let go of it before they wait for the display to settle.
class PanelTest : public MoxcelTest {
protected:
    // The panel's views as the application added them.
    std::vector<BView*> PanelViews() {
        std::vector<BView*> views;
        app->controlsWindow->Lock();
        for (int32 i = 0; i < app->controlView->CountChildren(); ++i)
            views.push_back(app->controlView->ChildAt(i));
        app->controlsWindow->Unlock();
        return views;
    }

    // Leaves only `shown` on the panel (all of `views` when it is null), in their order.
    void ShowOnly(const std::vector<BView*>& views, BView* shown) {
        // Taking all the views off before adding any back keeps the children in the order of
        // `views`, whatever an earlier call left on the panel.
        app->controlsWindow->Lock();
        for (BView* view : views)
            app->controlView->RemoveChild(view);
        for (BView* view : views) {
            if (shown == nullptr || view == shown)
                app->controlView->AddChild(view);
        }
        app->controlsWindow->Unlock();
        EXPECT_TRUE(Settle());
    }

    platform::PixelBuffer Shot() {
        std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->controlsWindow);
        EXPECT_TRUE(pixels.has_value());
        // An ASSERT cannot be used in a function that returns a value, so a missing picture is
        // recorded as a failure and a one-pixel buffer stands in for it.
        return pixels ? *pixels : platform::PixelBuffer(1, 1);
    }

    static rgb_color At(const platform::PixelBuffer& shot, float x, float y) {
        return platform::unpack_color(shot.Pixel(int32(x), int32(y)));
    }

    BView* Focus() {
        app->controlsWindow->Lock();
        BView* focus = app->controlsWindow->CurrentFocus();
        app->controlsWindow->Unlock();
        return focus;
    }
};

TEST_F(PanelTest, NoControlCoversAnotherOrThePanel) {
    const std::vector<BView*> views = PanelViews();
    // The ten controls that Tab visits and the two strings above the colour controls.
    ASSERT_EQ(views.size(), 12u);
    // Taken while all the controls are on the panel; both pixel checks below compare against it.
    const platform::PixelBuffer shot = Shot();
    const std::string path = std::string(MOXCEL_SHOT_FOLDER) + "/panel.png";
    EXPECT_EQ(display.SaveWindow(app->controlsWindow, path.c_str()), B_OK) << path;

    // Names and frames are copied under the lock so that the checks can run without it. Entry i
    // belongs to views[i], which the last loop relies on.
    std::vector<std::pair<std::string, BRect>> frames;
    app->controlsWindow->Lock();
    const BRect bounds = app->controlsWindow->Bounds();
    for (BView* view : views)
        frames.emplace_back(view->Name(), view->Frame());
    app->controlsWindow->Unlock();

    // Frames meet at most along a shared edge, and keep clear of the ridges.
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& [name, frame] = frames[i];
        EXPECT_TRUE(bounds.Contains(frame)) << name;
        for (float row : kRidgeRows)
            EXPECT_FALSE(frame.top <= row && row <= frame.bottom)
                << name << " covers ridge " << row;
        for (size_t j = i + 1; j < frames.size(); ++j) {
            // A BRect includes its edges and its width is right minus left. Frames spanning 10 to
            // 50 and 50 to 90 share a strip of width 0, which is allowed; if the first reached 51,
            // the width would be 1 and the check would fail, provided they share height as well.
            // Frames that lie apart give an invalid rectangle.
            BRect shared = frame & frames[j].second;
            EXPECT_FALSE(shared.IsValid() && shared.Width() > 0 && shared.Height() > 0)
                << name << " and " << frames[j].first;
        }
    }

    // Outside every control the panel shows: its colour, and the ridges whole.
    for (float y = 0; y <= 600; ++y) {
        for (float x = 0; x <= 200; ++x) {
            // Contains counts the edges as inside, so a control's outermost pixels are skipped
            // here and left to the comparison further down.
            bool inControl = std::any_of(frames.begin(), frames.end(), [&](const auto& named) {
                return named.second.Contains(BPoint(x, y));
            });
            if (inControl)
                continue;
            rgb_color expected = y == 134 || y == 429   ? kRidgeLight
                                 : y == 135 || y == 430 ? kRidgeDark
                                                        : kPanelColor;
            // Stops at the first wrong pixel, as a misplaced ridge or colour could otherwise
            // report thousands.
            ASSERT_EQ(At(shot, x, y), expected) << "at " << x << ", " << y;
        }
    }

    // Each control draws the same on the full panel as alone on it, so none paints over another.
    for (size_t i = 0; i < views.size(); ++i) {
        // The picture of the control alone shows what it draws when no neighbour can paint over
        // it. Only the pixels in its own frame are compared, since the rest of the panel is meant
        // to differ.
        ShowOnly(views, views[i]);
        const platform::PixelBuffer aloneShot = Shot();
        const BRect& frame = frames[i].second;
        int32 differing = 0;
        for (float y = frame.top; y <= frame.bottom; ++y) {
            for (float x = frame.left; x <= frame.right; ++x)
                differing += At(aloneShot, x, y) != At(shot, x, y);
        }
        EXPECT_EQ(differing, 0) << frames[i].first;
    }
    // The loop ends with just the last control on the panel, so all of them go back in their first
    // order before the application quits.
    ShowOnly(views, nullptr);
}

// Checks that text is there by counting dark pixels in the box where each label belongs; it does
// not read the letters.
TEST_F(PanelTest, EveryLabelIsDrawnWhereItBelongs) {
    const platform::PixelBuffer shot = Shot();
    // Where each label's text goes, in the panel's coordinates.
    struct LabelBox {
        const char* text;
        BRect box;
    };
    // The top 14 rows of a slider, from top to top + 13, so that the parts below its label do not
    // count as text.
    auto labelLine = [](BView* view) {
        BRect frame = view->Frame();
        return BRect(frame.left, frame.top, frame.right, frame.top + 13);
    };
    // Trims 3 pixels from each side to keep a button's border out of the count.
    auto middle = [](BView* view) { return view->Frame().InsetByCopy(3, 3); };
    // Starts 14 pixels in, past the square of the check box.
    auto rightOfBox = [](BView* view) {
        BRect frame = view->Frame();
        return BRect(frame.left + 14, frame.top, frame.right, frame.bottom);
    };
    app->controlsWindow->Lock();
    const LabelBox boxes[] = {
        {" Show grid ", rightOfBox(app->gridBox)},
        {"Zoom:", labelLine(app->zoomSlider)},
        {"Speed:", labelLine(app->speedSlider)},
        {"Background color:", app->backString->Frame()},
        {"Foreground color:", app->frontString->Frame()},
        {" ? ", middle(app->aboutButton)},
        {"Special Patterns", middle(app->specialButton)},
        {"Random Pattern", middle(app->randomButton)},
        {"Kill All", middle(app->killButton)},
        {"Start", middle(app->startButton)},
    };
    app->controlsWindow->Unlock();
    for (const LabelBox& label : boxes) {
        int32 ink = 0;
        for (float y = label.box.top; y <= label.box.bottom; ++y) {
            // Text is told from its surroundings by a red value below 100; the panel's 216 and the
            // ridges' 239 and 162 are all well above that.
            for (float x = label.box.left; x <= label.box.right; ++x)
                ink += At(shot, x, y).red < 100;
        }
        std::string text = label.text;
        // Asks for more than 4 dark pixels per character that is not a space: over 28 for the 7
        // letters of "Kill All", over 4 for " ? ".
        EXPECT_GT(ink, 4 * std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }))
            << label.text;
    }
}

TEST_F(PanelTest, TabVisitsTheControlsInThePanelsOrderAndWraps) {
    // Nothing has the focus set by the test beforehand, so the first Tab must land on the grid
    // box. It is listed again at the end, where the eleventh Tab has to wrap round from the about
    // button.
    const std::vector<BView*> order = {app->gridBox,     app->zoomSlider,   app->speedSlider,
                                       app->startButton, app->backColor,    app->frontColor,
                                       app->killButton,  app->randomButton, app->specialButton,
                                       app->aboutButton, app->gridBox};
    for (BView* expected : order) {
        ASSERT_TRUE(TypeKeyTo(BMessenger(app->controlsWindow), B_TAB));
        // The key is handled on the window's thread, so the focus is read only after that has
        // settled.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Focus(), expected) << "expected " << expected->Name();
    }
    // The focus is back on the grid box, the first in the order, so one step backwards must wrap
    // to the last.
    ASSERT_TRUE(TypeKeyTo(BMessenger(app->controlsWindow), B_TAB, B_SHIFT_KEY));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Focus(), app->aboutButton) << "Shift+Tab goes back";
}

} // namespace
} // namespace system_test
