// SPDX-License-Identifier: MIT
// At device scale 2 every shape is its scale 1 picture enlarged, pixel for pixel: each case
// builds a window, shows it at scale 1 and again at scale 2 on the same headless display, and
// every pixel of the second, the platform's border included, is the first's pixel that holds
// it. Labels are non-breaking spaces, laid out and drawn as text but without ink, so that the
// focus lines under them are drawn too; text itself has tests of its own (ScaledTextTest).

#include "platform/interface/Bitmap.h"
#include "platform/interface/Button.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/ColorControl.h"
#include "platform/interface/ScrollView.h"
#include "platform/interface/Slider.h"
#include "tests/platform/interface/ScaledPictures.h"

namespace interface_test {
namespace {

// Text that takes room and inks nothing.
constexpr const char* kInklessLabel = "\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0";
constexpr rgb_color kPanel = {216, 216, 216, 255};

// What a board draws, and the other shapes views draw: rectangles, lines across, down and
// slanted, an outline, a mixed pattern, a line array in several colours and a bitmap.
class ShapesView : public BView {
public:
    explicit ShapesView(BRect frame)
        : BView(frame, "shapes", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {
        SetViewColor(170, 170, 170);
    }

    void Draw(BRect) override {
        SetHighColor(100, 100, 100);
        for (float at = 0; at <= 120; at += 15) {
            StrokeLine(BPoint(at, 0), BPoint(at, 120));
            StrokeLine(BPoint(0, at), BPoint(120, at));
        }
        SetHighColor(115, 120, 184);
        for (BPoint cell : {BPoint(0, 0), BPoint(2, 3), BPoint(3, 3), BPoint(5, 1)})
            FillRect(BRect(cell.x * 15 + 1, cell.y * 15 + 1, cell.x * 15 + 14, cell.y * 15 + 14));
        SetHighColor(200, 30, 30);
        StrokeLine(BPoint(130, 5), BPoint(190, 47));
        StrokeLine(BPoint(135, 110), BPoint(150, 60));
        StrokeRect(BRect(130, 60, 190, 100));
        SetLowColor(255, 255, 255);
        FillRect(BRect(155, 65, 185, 95), B_MIXED_COLORS);
        BeginLineArray(3);
        AddLine(BPoint(10, 125), BPoint(110, 125), {0, 128, 0, 255});
        AddLine(BPoint(10, 127), BPoint(110, 133), {0, 0, 160, 255});
        AddLine(BPoint(112, 122), BPoint(112, 135), {160, 0, 160, 255});
        EndLineArray();
        BBitmap bitmap(BRect(0, 0, 5, 3), B_RGBA32);
        auto* bits = static_cast<uint8*>(bitmap.Bits());
        for (int32 i = 0; i < bitmap.BitsLength(); i += 4) {
            bits[i] = uint8(i * 9);
            bits[i + 1] = uint8(255 - i * 5);
            bits[i + 2] = uint8(i * 3);
            bits[i + 3] = 255;
        }
        DrawBitmap(&bitmap, BPoint(170, 110));
    }
};

// A tiled view bitmap of 3 x 2 pixels, each of its own colour.
BView* tiled_view(BRect frame) {
    auto* view = new BView(frame, "tiled", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
    BBitmap tile(BRect(0, 0, 2, 1), B_RGBA32);
    auto* bits = static_cast<uint8*>(tile.Bits());
    for (int32 i = 0; i < tile.BitsLength(); i += 4) {
        bits[i] = uint8(40 * i);
        bits[i + 1] = uint8(200 - 30 * i);
        bits[i + 2] = 90;
        bits[i + 3] = 255;
    }
    view->SetViewBitmap(&tile);
    return view;
}

// A panel in the panel colour under the case's views.
BView* panel_of(BWindow* window) {
    auto* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    panel->SetViewColor(kPanel);
    window->AddChild(panel);
    return panel;
}

const ViewCase kCases[] = {
    {"board cells, grid lines and other shapes", B_TITLED_WINDOW_LOOK, 200, 140,
     [](BWindow* window) { window->AddChild(new ShapesView(window->Bounds())); }},
    {"a tiled view bitmap", B_TITLED_WINDOW_LOOK, 40, 30,
     [](BWindow* window) { window->AddChild(tiled_view(window->Bounds())); }},
    {"the border of a window without a title tab", B_MODAL_WINDOW_LOOK, 60, 40,
     [](BWindow* window) { panel_of(window); }},
    {"check boxes: off, on with the focus, disabled", B_TITLED_WINDOW_LOOK, 120, 70,
     [](BWindow* window) {
         BView* panel = panel_of(window);
         panel->AddChild(new BCheckBox(BRect(5, 5, 110, 20), "off", kInklessLabel, nullptr));
         auto* on = new BCheckBox(BRect(5, 25, 110, 40), "on", kInklessLabel, nullptr);
         on->SetValue(B_CONTROL_ON);
         panel->AddChild(on);
         on->MakeFocus(true);
         auto* disabled = new BCheckBox(BRect(5, 45, 110, 60), "disabled", kInklessLabel, nullptr);
         disabled->SetValue(B_CONTROL_ON);
         disabled->SetEnabled(false);
         panel->AddChild(disabled);
     }},
    {"buttons: with the focus and disabled", B_TITLED_WINDOW_LOOK, 120, 80,
     [](BWindow* window) {
         BView* panel = panel_of(window);
         auto* focused = new BButton(BRect(5, 5, 110, 35), "focused", kInklessLabel, nullptr);
         panel->AddChild(focused);
         focused->MakeFocus(true);
         auto* disabled = new BButton(BRect(5, 40, 110, 70), "disabled", kInklessLabel, nullptr);
         disabled->SetEnabled(false);
         panel->AddChild(disabled);
     }},
    {"a slider's bar, hash marks and block thumb, with the focus", B_TITLED_WINDOW_LOOK, 200, 80,
     [](BWindow* window) {
         auto* slider = new BSlider(BRect(10, 5, 190, 70), "zoom", kInklessLabel, nullptr, 5, 25);
         slider->SetHashMarks(B_HASH_MARKS_BOTH);
         slider->SetHashMarkCount(5);
         slider->SetLimitLabels(kInklessLabel, kInklessLabel);
         slider->SetValue(15);
         panel_of(window)->AddChild(slider);
         slider->MakeFocus(true);
     }},
    {"a slider's triangle thumb, its focus on the grip", B_TITLED_WINDOW_LOOK, 200, 50,
     [](BWindow* window) {
         auto* slider =
             new BSlider(BRect(10, 5, 190, 45), "speed", nullptr, nullptr, 1, 9, B_TRIANGLE_THUMB);
         slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
         slider->SetHashMarkCount(9);
         slider->SetValue(3);
         panel_of(window)->AddChild(slider);
         slider->MakeFocus(true);
     }},
    {"a colour control", B_TITLED_WINDOW_LOOK, 220, 80,
     [](BWindow* window) {
         auto* colors = new BColorControl(BPoint(5, 5), B_CELLS_32x8, 6, "colour");
         colors->SetValue(rgb_color{170, 120, 40, 255});
         panel_of(window)->AddChild(colors);
     }},
    {"a scroll view with both bars, scrolled", B_TITLED_WINDOW_LOOK, 160, 120,
     [](BWindow* window) {
         auto* target = new ShapesView(BRect(0, 0, 120, 80));
         auto* scroller =
             new BScrollView("scroller", target, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, true, true);
         panel_of(window)->AddChild(scroller);
         target->ScrollTo(30, 20);
     }},
};

class ScaledDrawingTest : public ScaledPictures, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ScaledDrawingTest, EveryPixelAtScaleTwoIsThePixelAtScaleOneThatHoldsIt) {
    const ViewCase& c = GetParam();
    const platform::PixelBuffer once = Picture(c, 1);
    const platform::PixelBuffer twice = Picture(c, 2);
    ASSERT_GT(once.Width(), 0);
    ASSERT_EQ(twice.Width(), 2 * once.Width());
    ASSERT_EQ(twice.Height(), 2 * once.Height());
    int mismatches = 0;
    for (int32 y = 0; y < twice.Height(); ++y) {
        for (int32 x = 0; x < twice.Width(); ++x) {
            if (twice.Pixel(x, y) != once.Pixel(x / 2, y / 2) && ++mismatches <= 8) {
                ADD_FAILURE() << "device pixel " << x << ", " << y << " is " << std::hex
                              << twice.Pixel(x, y) << ", not " << once.Pixel(x / 2, y / 2);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Views, ScaledDrawingTest, ::testing::ValuesIn(kCases));

} // namespace
} // namespace interface_test
