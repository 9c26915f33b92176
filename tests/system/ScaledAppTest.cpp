// SPDX-License-Identifier: MIT
// The application at device scale 2 on a 2048 x 1536 screen: its windows twice their frames on
// the screen, the board and the panel drawn as at scale 1 with every pixel twice across and
// down, and mouse editing making the cell under the device pixel. What the application sees,
// and the lines it writes, stay as at scale 1.

#include "app/CView.h"
#include "tests/system/MouseEditing.h"

#include <optional>

namespace system_test {
namespace {

constexpr int32 kScale = 2;

class ScaledAppTest : public MouseEditingTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.Server().SetScale(kScale));
        display.Server().SetScreenFrame({0, 0, 2047, 1535});
        MouseEditingTest::SetUp();
    }

    std::optional<platform::IntRect> NativeFrame(const char* title) {
        for (const auto& window : display.Server().Windows()) {
            if (window.title == title)
                return window.frame;
        }
        return std::nullopt;
    }

    // The device point of a pixel of the board view, given in logical pixels from its
    // left-top.
    static BPoint DeviceBoardPixel(float x, float y) {
        return BPoint((kBoardOrigin.x + x) * kScale, (kBoardOrigin.y + y) * kScale);
    }
};

// What the board view shows at a logical pixel of its left-top corner: grid lines every
// `cellSize` pixels, cells inside them.
rgb_color boardModel(const Cells& cells, int x, int y) {
    const int cellSize = 15;
    rgb_color expected = (x % cellSize == 0 || y % cellSize == 0) ? kGridColor : kBackground;
    for (auto [cx, cy] : cells) {
        if (x > cx * cellSize && x < (cx + 1) * cellSize && y > cy * cellSize &&
            y < (cy + 1) * cellSize)
            expected = kCellColor;
    }
    return expected;
}

TEST_F(ScaledAppTest, TheWindowsStandAtTwiceTheirFramesWhichStayLogical) {
    EXPECT_EQ(NativeFrame("Moxcel"), (platform::IntRect{200, 200, 1401, 1401}));
    EXPECT_EQ(NativeFrame("Moxcel Controls"), (platform::IntRect{1500, 200, 1901, 1401}));
    app->boardWindow->Lock();
    EXPECT_EQ(app->boardWindow->Frame(), BRect(100, 100, 700, 700));
    EXPECT_EQ(app->lifeView->Bounds(), BRect(0, 0, 585, 585));
    app->boardWindow->Unlock();
}

TEST_F(ScaledAppTest, EveryBoardPixelIsTheLogicalPixelTwiceAcrossAndDown) {
    const Cells cells = {{0, 0}, {2, 3}, {3, 3}, {5, 1}};
    SetBoard(cells);
    ASSERT_TRUE(Settle());
    std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->boardWindow);
    ASSERT_TRUE(pixels.has_value());
    int mismatches = 0;
    for (int y = 0; y < 8 * 15 * kScale && mismatches < 5; ++y) {
        for (int x = 0; x < 8 * 15 * kScale && mismatches < 5; ++x) {
            const rgb_color expected = boardModel(cells, x / kScale, y / kScale);
            const rgb_color actual = platform::unpack_color(pixels->Pixel(x, y));
            if (!same_color(actual, expected)) {
                ADD_FAILURE() << "device pixel " << x << ", " << y << " is " << int(actual.red)
                              << "," << int(actual.green) << "," << int(actual.blue);
                ++mismatches;
            }
        }
    }
}

TEST_F(ScaledAppTest, OutsideItsControlsThePanelShowsItsColourAndRidgesTwiceOver) {
    std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->controlsWindow);
    ASSERT_TRUE(pixels.has_value());
    ASSERT_EQ(pixels->Width(), 201 * kScale);
    std::vector<BRect> frames;
    app->controlsWindow->Lock();
    for (int32 i = 0; i < app->controlView->CountChildren(); ++i)
        frames.push_back(app->controlView->ChildAt(i)->Frame());
    app->controlsWindow->Unlock();
    for (int32 y = 0; y < pixels->Height(); ++y) {
        for (int32 x = 0; x < pixels->Width(); ++x) {
            const BPoint logical(float(x / kScale), float(y / kScale));
            if (std::any_of(frames.begin(), frames.end(),
                            [&](const BRect& frame) { return frame.Contains(logical); }))
                continue;
            const uint32 expected = logical.y == 134 || logical.y == 429   ? 0xefefef
                                    : logical.y == 135 || logical.y == 430 ? 0xa2a2a2
                                                                           : 0xd8d8d8;
            ASSERT_EQ(pixels->Pixel(x, y), expected) << "at device " << x << ", " << y;
        }
    }
}

// Board cells are 15 logical pixels, 30 device pixels; cell 1 starts at the view's logical pixel
// 16, device 32 and 33 from the view's edge. The rectangles written are the logical ones.
TEST_F(ScaledAppTest, AClickMakesTheCellUnderTheDevicePixel) {
    struct Click {
        BPoint device;
        std::pair<int, int> cell;
    };
    const Click clicks[] = {
        {BPoint(276, 306), {2, 3}},         {DeviceBoardPixel(15, 15) + BPoint(1, 1), {0, 0}},
        {DeviceBoardPixel(16, 16), {1, 1}}, {DeviceBoardPixel(45, 60) + BPoint(1, 1), {2, 3}},
        {DeviceBoardPixel(46, 61), {3, 4}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(testing::Message() << click.device.x << ", " << click.device.y);
        SetBoard({});
        ASSERT_TRUE(Settle());
        captureOutput();
        display.Click(click.device);
        ASSERT_TRUE(Settle());
        const std::string output = capturedOutput();
        ExpectBoards({click.cell});
        EXPECT_NE(output.find(cellRectLine(click.cell.first, click.cell.second) + "\n"),
                  std::string::npos)
            << output;
    }
}

// Each move is waited for until the gesture has sampled it, as a slow hand would.
TEST_F(ScaledAppTest, ADragDrawsTheCellsAlongItsDevicePath) {
    auto centre = [](int x, int y) { return DeviceBoardPixel(15 * x + 8, 15 * y + 8); };
    display.MoveMouse(centre(1, 2));
    display.Press(centre(1, 2));
    for (int x = 1; x <= 5; ++x) {
        display.MoveMouse(centre(x, 2));
        ASSERT_TRUE(WaitUntilViewHolds(x, 2)) << x;
    }
    display.Release(centre(5, 2));
    ASSERT_TRUE(Settle());
    ExpectBoards({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
    std::optional<platform::PixelBuffer> pixels = display.WindowPixels(app->boardWindow);
    ASSERT_TRUE(pixels.has_value());
    for (int x = 1; x <= 5; ++x) {
        const BPoint at = centre(x, 2) - DeviceBoardPixel(0, 0);
        EXPECT_TRUE(
            same_color(platform::unpack_color(pixels->Pixel(int32(at.x), int32(at.y))), kCellColor))
            << "cell " << x << " drawn during the drag";
    }
}

} // namespace
} // namespace system_test
