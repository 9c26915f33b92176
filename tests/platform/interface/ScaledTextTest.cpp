// SPDX-License-Identifier: MIT
// Text at device scale 2: drawn anew by FreeType at twice its size where the scale 1 text
// stands, twice as far from the window's edges, not enlarged from the scale 1 pixels; and what
// depends on the screen's size and the text's metrics (the alert's lines, size and place) kept
// in logical pixels.

#include "platform/interface/Alert.h"
#include "platform/interface/StringView.h"
#include "platform/render/DeviceScale.h"
#include "tests/platform/interface/ScaledPictures.h"

#include <algorithm>

namespace interface_test {
namespace {

constexpr uint32 kPanelPixel = 0xd8d8d8;

struct InkBox {
    int32 left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};

InkBox ink_of(const platform::PixelBuffer& pixels) {
    InkBox box;
    for (int32 y = 0; y < pixels.Height(); ++y) {
        for (int32 x = 0; x < pixels.Width(); ++x) {
            if (pixels.Pixel(x, y) == kPanelPixel)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The 2 x 2 blocks of a picture that are not one colour: none in a picture enlarged by 2.
int32 mixed_blocks(const platform::PixelBuffer& pixels) {
    int32 mixed = 0;
    for (int32 y = 0; y + 1 < pixels.Height(); y += 2) {
        for (int32 x = 0; x + 1 < pixels.Width(); x += 2) {
            const uint32 first = pixels.Pixel(x, y);
            mixed += pixels.Pixel(x + 1, y) != first || pixels.Pixel(x, y + 1) != first ||
                     pixels.Pixel(x + 1, y + 1) != first;
        }
    }
    return mixed;
}

const ViewCase kLabel = {"a label", B_TITLED_WINDOW_LOOK, 200, 30, [](BWindow* window) {
                             auto* label = new BStringView(window->Bounds().InsetByCopy(5, 5),
                                                           "label", "Moxcel Controls");
                             label->SetViewColor({216, 216, 216, 255});
                             window->AddChild(label);
                         }};

using ScaledTextTest = ScaledPictures;

TEST_F(ScaledTextTest, ALabelsInkIsTwiceAsLargeWithinAPixel) {
    const InkBox once = ink_of(Picture(kLabel, 1));
    const InkBox twice = ink_of(Picture(kLabel, 2));
    ASSERT_GE(once.right, 0) << "no text at scale 1";
    ASSERT_GE(twice.right, 0) << "no text at scale 2";
    // Each edge where the enlarged scale 1 box has it, give or take a logical pixel: the
    // glyphs are shaped anew for the larger size.
    EXPECT_NEAR(twice.left, 2 * once.left, 2);
    EXPECT_NEAR(twice.top, 2 * once.top, 2);
    EXPECT_NEAR(twice.right, 2 * once.right + 1, 2);
    EXPECT_NEAR(twice.bottom, 2 * once.bottom + 1, 2);
}

TEST_F(ScaledTextTest, TextIsDrawnAtTheLargerSizeNotEnlarged) {
    const platform::PixelBuffer twice = Picture(kLabel, 2);
    const InkBox ink = ink_of(twice);
    ASSERT_GE(ink.right, 0);
    // Glyphs of a size of their own have edges on every device pixel, not on every other one.
    EXPECT_GT(mixed_blocks(twice), (ink.right - ink.left) / 2);
}

// The alert measures its message and the screen in logical pixels: at scale 2 on a screen
// twice as large it has the same lines and size, and stands where it stood, each twice over.
TEST_F(ScaledTextTest, TheAlertBreaksItsLinesAndCentresItselfInLogicalPixels) {
    const char* text = "RLE line 3, column 7: unexpected 'q', and a few more words so that "
                       "the message needs more than one line of the alert's width";
    platform::IntRect frames[2];
    for (int32 scale : {1, 2}) {
        ASSERT_TRUE(display.Server().SetScale(scale));
        display.Server().SetScreenFrame({0, 0, 1024 * scale - 1, 768 * scale - 1});
        (new BAlert("alert", text))->Go(nullptr);
        ASSERT_TRUE(Settle());
        std::vector<platform::HeadlessServer::WindowInfo> windows = display.Server().Windows();
        ASSERT_EQ(windows.size(), 1u);
        frames[scale - 1] = windows[0].frame;
        ASSERT_TRUE(display.TypeKey(B_ESCAPE));
        ASSERT_TRUE(platform::testing::HeadlessDisplay::WaitUntil(
            [this] { return display.Server().Windows().empty(); }));
    }
    EXPECT_GT(frames[0].Height(), 80) << "more than one line";
    EXPECT_EQ(frames[1], platform::device_rect_of(frames[0], 2));
}

} // namespace
} // namespace interface_test
