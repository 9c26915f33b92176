/*
 * Shows the controls on a panel window and reads the drawn pixels back to check the layout and the
 * labels. ShowPanel() builds and settles the window, Shot() copies its pixels and At() looks one
 * up in that copy, so the pixel loops need no window lock. The layout test compares frames first,
 * then the bare panel, then each control drawn alone with the same area of the full panel. The
 * label test counts dark pixels where each text belongs.
 */
#include "tests/platform/interface/ControlTest.h"
#include "tests/platform/interface/PanelControls.h"

#include <string>

namespace control_test {
namespace {

constexpr rgb_color kRidgeLight = {239, 239, 239, 255};
constexpr rgb_color kRidgeDark = {162, 162, 162, 255};
// Each ridge is a light row with a dark row below it. These rows must agree with those drawn in
// RidgedPanel::Draw().
constexpr float kRidgeRows[] = {134, 135, 429, 430};

// The panel's background view, with the ridges between its groups.
class RidgedPanel : public BView {
public:
    explicit RidgedPanel(BRect frame)
        : BView(frame, "controlView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {
        SetViewColor(kPanelColor);
    }
    // Draws only the ridges, since the background is filled with the view colour beforehand.
    // Column 200 is the last one the tests read.
    void Draw(BRect) override {
        SetHighColor(kRidgeLight);
        StrokeLine(BPoint(0, 134), BPoint(200, 134));
        StrokeLine(BPoint(0, 429), BPoint(200, 429));
        SetHighColor(kRidgeDark);
        StrokeLine(BPoint(0, 135), BPoint(200, 135));
        StrokeLine(BPoint(0, 430), BPoint(200, 430));
    }
};

class PanelTest : public interface_test::InterfaceTest {
protected:
    // A shown panel window holding all the controls, or `only` that one of them.
    BWindow* ShowPanel(PanelControls& controls, BView* only = nullptr) {
        auto* window = new BWindow(kPanelWindowFrame, "Moxcel Controls", B_TITLED_WINDOW,
                                   B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
        auto* panel = new RidgedPanel(window->Bounds());
        // Each control is either added or deleted here, so after a call with `only` the other
        // pointers in `controls` are no longer valid.
        for (BView* view : controls.All()) {
            if (only == nullptr || view == only)
                panel->AddChild(view);
            else
                delete view;
        }
        window->AddChild(panel);
        window->Show();
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form.
        EXPECT_TRUE(Settle());
        return window;
    }

    platform::PixelBuffer Shot(BWindow* window) {
        std::optional<platform::PixelBuffer> pixels = display.WindowPixels(window);
        EXPECT_TRUE(pixels.has_value());
        // The tiny buffer only gives the function something to return; the test has already failed
        // by then.
        return pixels ? *pixels : platform::PixelBuffer(1, 1);
    }

    static rgb_color At(const platform::PixelBuffer& shot, float x, float y) {
        return platform::unpack_color(shot.Pixel(int32(x), int32(y)));
    }

    static bool IsRidgeRow(float y) {
        return std::find(std::begin(kRidgeRows), std::end(kRidgeRows), y) != std::end(kRidgeRows);
    }
};

TEST_F(PanelTest, NoControlCoversAnotherOrThePanel) {
    PanelControls controls;
    std::vector<BView*> views = controls.All();
    BWindow* window = ShowPanel(controls);
    // This copy is still needed after the window has quit, when the controls are drawn one by one.
    platform::PixelBuffer shot = Shot(window);
    std::string path = std::string(MOXCEL_SHOT_FOLDER) + "/panel.png";
    EXPECT_EQ(display.SaveWindow(window, path.c_str()), B_OK) << path;

    // Names and frames are copied under the lock because the views themselves go away with the
    // window further down.
    std::vector<std::pair<std::string, BRect>> frames;
    window->Lock();
    for (BView* view : views)
        frames.emplace_back(view->Name(), view->Frame());
    window->Unlock();

    // Frames meet at most along a shared edge, and keep clear of the ridges.
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& [name, frame] = frames[i];
        EXPECT_TRUE(window->Bounds().Contains(frame)) << name;
        // Both ends count as covered: a frame from 140 to 160 is clear of the ridge at 134 and
        // 135, while one starting at 135 would fail.
        for (float row : kRidgeRows)
            EXPECT_FALSE(frame.top <= row && row <= frame.bottom)
                << name << " covers ridge " << row;
        for (size_t j = i + 1; j < frames.size(); ++j) {
            // A BRect's width is right minus left, so frames sharing a single row or column give 0
            // and pass. The check box is made with bottom 40 and the zoom slider with top 40: they
            // share row 40, with height 0.
            BRect shared = frame & frames[j].second;
            EXPECT_FALSE(shared.IsValid() && shared.Width() > 0 && shared.Height() > 0)
                << name << " and " << frames[j].first;
        }
    }

    // Outside every control the panel shows: its colour, and the ridges whole.
    for (float y = 0; y <= 600; ++y) {
        for (float x = 0; x <= 200; ++x) {
            bool inControl = std::any_of(frames.begin(), frames.end(), [&](const auto& named) {
                return named.second.Contains(BPoint(x, y));
            });
            // Pixels inside a control are left to the comparison at the end of this test.
            if (inControl)
                continue;
            rgb_color expected = y == 134 || y == 429   ? kRidgeLight
                                 : y == 135 || y == 430 ? kRidgeDark
                                                        : kPanelColor;
            // ASSERT stops at the first wrong pixel; otherwise a wrong background could report up
            // to 201 * 601 = 120801 failures.
            ASSERT_EQ(At(shot, x, y), expected) << "at " << x << ", " << y;
        }
    }

    // Each control draws the same on the full panel as alone on it, so none paints over another.
    window->Lock();
    // Quit() needs the lock held and deletes the window with its views. From here on only the size
    // of `views` may be used, not the pointers in it.
    window->Quit();
    for (size_t i = 0; i < views.size(); ++i) {
        // A new set for each round, because ShowPanel() deletes the controls it leaves out and the
        // window takes the remaining one with it.
        PanelControls single;
        BView* only = single.All()[i];
        BWindow* alone = ShowPanel(single, only);
        platform::PixelBuffer aloneShot = Shot(alone);
        // The frame comes from the full panel, so a control that sits elsewhere when alone shows
        // up as differing pixels.
        const BRect& frame = frames[i].second;
        int32 differing = 0;
        for (float y = frame.top; y <= frame.bottom; ++y) {
            for (float x = frame.left; x <= frame.right; ++x)
                differing += At(aloneShot, x, y) != At(shot, x, y);
        }
        EXPECT_EQ(differing, 0) << frames[i].first;
        alone->Lock();
        alone->Quit();
    }
}

TEST_F(PanelTest, EveryLabelIsDrawnWhereItBelongs) {
    PanelControls controls;
    BWindow* window = ShowPanel(controls);
    platform::PixelBuffer shot = Shot(window);
    // Where each label's text goes, in the panel's coordinates.
    struct LabelBox {
        const char* text;
        BRect box;
    };
    window->Lock();
    // The top 14 rows of a slider, such as rows 40 to 53 for one whose frame starts at 40.
    auto labelLine = [](BView* view) {
        BRect frame = view->Frame();
        return BRect(frame.left, frame.top, frame.right, frame.top + 13);
    };
    // Leaves out three pixels on each side, so that a button's edge is not counted as text.
    auto middle = [](BView* view) { return view->Frame().InsetByCopy(3, 3); };
    // Skips the first 14 columns, where the box itself is drawn, so that its lines and mark do not
    // pass for the label.
    auto rightOfBox = [](BView* view) {
        BRect frame = view->Frame();
        return BRect(frame.left + 14, frame.top, frame.right, frame.bottom);
    };
    // The frames are read while the lock is held; the boxes are plain copies and stay usable after
    // Unlock().
    const LabelBox boxes[] = {
        {" Show grid ", rightOfBox(controls.grid)},
        {"Zoom:", labelLine(controls.zoom)},
        {"Speed:", labelLine(controls.speed)},
        {"Background color:", controls.backString->Frame()},
        {"Foreground color:", controls.frontString->Frame()},
        {" ? ", middle(controls.about)},
        {"Special Patterns", middle(controls.special)},
        {"Random Pattern", middle(controls.random)},
        {"Kill All", middle(controls.kill)},
        {"Start", middle(controls.start)},
    };
    window->Unlock();
    for (const LabelBox& label : boxes) {
        int32 ink = 0;
        for (float y = label.box.top; y <= label.box.bottom; ++y) {
            for (float x = label.box.left; x <= label.box.right; ++x)
                ink += At(shot, x, y).red < 100;
        }
        std::string text = label.text;
        // Asks for more than four dark pixels per character that is not a space: "Kill All" has
        // seven, so it needs more than 28, and " ? " needs more than 4.
        EXPECT_GT(ink, 4 * std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }))
            << label.text;
    }
}

} // namespace
} // namespace control_test
