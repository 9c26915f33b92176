// SPDX-License-Identifier: MIT
#include "platform/interface/Bitmap.h"
#include "tests/platform/interface/InterfaceTest.h"
#include "tests/platform/interface/TestViews.h"

#include <optional>

namespace interface_test {
namespace {

using platform::testing::same_color;

constexpr rgb_color kPaper = {250, 250, 240, 255};
constexpr rgb_color kInk = {20, 40, 160, 255};
constexpr rgb_color kRed = {200, 30, 30, 255};
constexpr rgb_color kGreen = {30, 160, 60, 255};
// Both edges belong to a frame, so 100 to 199 is 100 pixels each way and the content runs from 0
// to 99.
constexpr BRect kFrame(100, 100, 199, 199);

class DrawingTest : public InterfaceTest {
protected:
    // A shown 100 x 100 window whose one view fills it with paper and draws what `draw` says.
    TestView* ShowView(std::function<void(TestView*, BRect)> draw,
                       BRect frame = BRect(0, 0, 99, 99)) {
        window = new TestWindow(kFrame, "drawing", B_TITLED_WINDOW);
        TestView* view = new TestView(frame);
        view->SetViewColor(kPaper);
        // Set before Show(), so that the first drawing already runs it. The closure holds its own
        // copy of `draw`, as redraws call it after ShowView() has returned.
        view->onDraw = [view, draw](BRect update) { draw(view, update); };
        window->AddChild(view);
        window->Show();
        // An ASSERT needs a function that returns void; here a failure is noted and the test goes
        // on.
        EXPECT_TRUE(Settle());
        return view;
    }

    // Takes window coordinates: a view at (20, 20) has its first pixel at At(20, 20), not At(0,
    // 0).
    rgb_color At(float x, float y) { return display.WindowPixel(window, BPoint(x, y)); }

    TestWindow* window = nullptr;
};

TEST_F(DrawingTest, ARectangleCoversBothOfItsEdges) {
    ShowView([](TestView* view, BRect) {
        view->SetHighColor(kInk);
        // With both edges inked, 10 to 25 is 16 pixels, not 15.
        view->FillRect(BRect(10, 10, 25, 25));
        view->SetHighColor(kRed);
        view->StrokeRect(BRect(40, 40, 50, 45));
    });
    struct Probe {
        float x, y;
        rgb_color expected;
    };
    // The corners must be inked and the pixels one step beyond them paper. (45, 42) lies within
    // the stroked rectangle and stays paper, as only the outline is drawn.
    const Probe probes[] = {
        {10, 10, kInk},   {25, 25, kInk},   {25, 10, kInk},   {10, 25, kInk},   {9, 10, kPaper},
        {26, 25, kPaper}, {10, 26, kPaper}, {10, 9, kPaper},  {40, 40, kRed},   {50, 45, kRed},
        {50, 40, kRed},   {40, 45, kRed},   {45, 42, kPaper}, {51, 45, kPaper}, {45, 46, kPaper},
    };
    for (const Probe& probe : probes)
        EXPECT_TRUE(same_color(At(probe.x, probe.y), probe.expected))
            << "at " << probe.x << ", " << probe.y;
}

TEST_F(DrawingTest, ALineArrayIsDrawnWhenClosedWithEachLinesColour) {
    ShowView([](TestView* view, BRect) {
        // Each line brings its own colour, so the high colour is not set here.
        view->BeginLineArray(3);
        view->AddLine(BPoint(5, 5), BPoint(20, 5), kRed);
        view->AddLine(BPoint(5, 10), BPoint(5, 30), kGreen);
        view->AddLine(BPoint(30, 30), BPoint(40, 40), kInk);
        view->EndLineArray();
    });
    // Lines include both end points: from x 5 to 20, pixel 20 is inked and 21 is not. The diagonal
    // is probed at its middle, at its end and one step past it.
    EXPECT_TRUE(same_color(At(5, 5), kRed));
    EXPECT_TRUE(same_color(At(20, 5), kRed));
    EXPECT_TRUE(same_color(At(21, 5), kPaper));
    EXPECT_TRUE(same_color(At(5, 10), kGreen));
    EXPECT_TRUE(same_color(At(5, 30), kGreen));
    EXPECT_TRUE(same_color(At(5, 31), kPaper));
    EXPECT_TRUE(same_color(At(35, 35), kInk));
    EXPECT_TRUE(same_color(At(40, 40), kInk));
    EXPECT_TRUE(same_color(At(41, 41), kPaper));
}

TEST_F(DrawingTest, PatternsMixTheHighAndLowColoursOnTheViewsGrid) {
    ShowView([](TestView* view, BRect) {
        view->SetHighColor(kInk);
        view->SetLowColor(kRed);
        view->FillRect(BRect(10, 10, 19, 11), B_MIXED_COLORS);
        view->FillRect(BRect(10, 20, 19, 20), B_SOLID_LOW);
    });
    // B_MIXED_COLORS: 0xaa on even rows, 0x55 on odd ones, the high bit the leftmost pixel.
    for (int x = 10; x <= 19; ++x) {
        // Pixel 10 is column 2 of its group of eight. From the left, 0xaa has a one there, which
        // gives the high colour, ink; on row 11, 0x55 has a zero there, which gives the low
        // colour, red.
        EXPECT_TRUE(same_color(At(float(x), 10), x % 2 == 0 ? kInk : kRed)) << x;
        EXPECT_TRUE(same_color(At(float(x), 11), x % 2 == 1 ? kInk : kRed)) << x;
        // The solid low pattern ignores the high colour, which is still ink.
        EXPECT_TRUE(same_color(At(float(x), 20), kRed)) << x;
    }
    EXPECT_TRUE(same_color(At(20, 10), kPaper));
}

TEST_F(DrawingTest, TextIsDrawnInTheHighColourFromItsBaseline) {
    // Written by the drawing on the window's thread and read by the test's, hence atomic.
    std::atomic<float> width{0}, ascent{0}, penX{0};
    ShowView([&](TestView* view, BRect) {
        view->SetFontSize(20);
        view->SetHighColor(kInk);
        view->DrawString("Moxcel", BPoint(10, 50));
        width = view->StringWidth("Moxcel");
        font_height height;
        view->GetFontHeight(&height);
        ascent = height.ascent;
        penX = view->PenLocation().x;
    });
    // Zeros here would mean that the drawing never ran or the font has no size; the checks below
    // rely on both measures.
    ASSERT_GT(width, 40.0f);
    ASSERT_GT(ascent, 10.0f);
    EXPECT_EQ(penX, 10 + width) << "the pen moves to the end of the text";
    // Some ink above the baseline and within the advance; none below the descent or beside.
    std::optional<platform::PixelBuffer> pixels = display.WindowPixels(window);
    ASSERT_TRUE(pixels);
    int inked = 0, strayed = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (same_color(platform::unpack_color(pixels->Pixel(x, y)), kPaper))
                continue;
            // The box allows one pixel of slack at the left, right and top, and six rows below the
            // baseline at 50. Any pixel that differs from paper counts as ink, so soft glyph edges
            // count too.
            bool inside = x >= 9 && x <= 10 + width + 1 && y >= 50 - ascent - 1 && y <= 56;
            (inside ? inked : strayed)++;
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(strayed, 0);
}

TEST_F(DrawingTest, TheViewColourIsPaintedBeforeDraw) {
    TestView* view = ShowView([](TestView* self, BRect update) {
        self->SetHighColor(kInk);
        // Only the ten left columns are inked. Pixel 9 then shows whether the ink outlived the
        // view colour, and pixel 10 whether the view colour was painted at all.
        self->FillRect(BRect(update.left, update.top, update.left + 9, update.bottom));
    });
    // Showing the window asks for one drawing of the whole view, not several partial ones.
    ASSERT_EQ(view->updates.size(), 1u);
    EXPECT_EQ(view->updates[0], BRect(0, 0, 99, 99));
    EXPECT_TRUE(same_color(At(9, 50), kInk)) << "the view colour painted over Draw()";
    EXPECT_TRUE(same_color(At(10, 50), kPaper)) << "the view colour was not painted";
}

TEST_F(DrawingTest, ATransparentViewShowsItsParent) {
    window = new TestWindow(kFrame, "transparent", B_TITLED_WINDOW);
    auto* parent = new FilledView(BRect(0, 0, 99, 99), kGreen);
    parent->SetViewColor(kGreen);
    auto* child = new TestView(BRect(10, 10, 89, 89));
    // With no colour of its own, the child leaves the parent's green in place wherever its own
    // drawing puts no ink, as at (50, 50).
    child->SetViewColor(B_TRANSPARENT_COLOR);
    child->onDraw = [child](BRect) {
        child->SetHighColor(kInk);
        child->FillRect(BRect(0, 0, 9, 9));
    };
    parent->AddChild(child);
    window->AddChild(parent);
    window->Show();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(same_color(At(10, 10), kInk));
    EXPECT_TRUE(same_color(At(50, 50), kGreen));
}

TEST_F(DrawingTest, DrawIsClippedToTheUpdateRectangleAndToTheView) {
    // Changing the colour between two drawings of the same huge rectangle makes the pixels touched
    // by the second one stand out in red.
    std::atomic<int> colour{0};
    TestView* view = ShowView(
        [&](TestView* self, BRect) {
            self->SetHighColor(colour == 0 ? kInk : kRed);
            // Far beyond the view on every side.
            self->FillRect(BRect(-500, -500, 500, 500));
        },
        BRect(20, 20, 59, 59));
    EXPECT_TRUE(same_color(At(20, 20), kInk));
    EXPECT_TRUE(same_color(At(59, 59), kInk));
    EXPECT_FALSE(same_color(At(19, 20), kInk)) << "drew outside the view";
    EXPECT_FALSE(same_color(At(60, 59), kInk)) << "drew outside the view";

    window->Lock();
    // Changed under the lock together with the invalidation, so the window's thread cannot redraw
    // between the two.
    colour = 1;
    view->Invalidate(BRect(10, 10, 19, 14));
    window->Unlock();
    ASSERT_TRUE(Settle());
    // The second update is exactly the invalidated rectangle, neither widened nor joined with the
    // first.
    ASSERT_EQ(view->updates.size(), 2u);
    EXPECT_EQ(view->updates[1], BRect(10, 10, 19, 14));
    // View (10, 10) is window (30, 30).
    EXPECT_TRUE(same_color(At(30, 30), kRed));
    // The far corner, view (19, 14), is window (39, 34); the probes after it lie one pixel outside
    // the red area and keep the first drawing's ink.
    EXPECT_TRUE(same_color(At(39, 34), kRed));
    EXPECT_TRUE(same_color(At(40, 34), kInk)) << "drew outside the update rectangle";
    EXPECT_TRUE(same_color(At(39, 35), kInk)) << "drew outside the update rectangle";
    EXPECT_TRUE(same_color(At(29, 30), kInk)) << "drew outside the update rectangle";
}

TEST_F(DrawingTest, AViewBitmapIsTiledFromTheViewsLeftTopUnderDraw) {
    // 3 x 2 pixels, each of its own colour.
    BBitmap bitmap(BRect(0, 0, 2, 1), B_RGBA32);
    auto* bits = static_cast<uint8*>(bitmap.Bits());
    // The bytes of a pixel are red, green, blue and alpha in memory, and `i` runs on from the
    // first row into the second, as a row is just 3 pixels of 4 bytes. Pixel 5 becomes (200, 50,
    // 85).
    for (int i = 0; i < 6; ++i) {
        bits[i * 4 + 0] = uint8(40 * i);
        bits[i * 4 + 1] = uint8(200 - 30 * i);
        bits[i * 4 + 2] = uint8(17 * i);
        bits[i * 4 + 3] = 255;
    }
    window = new TestWindow(kFrame, "bitmap", B_TITLED_WINDOW);
    TestView* view = new TestView(BRect(10, 20, 19, 26));
    view->onDraw = [view](BRect) {
        view->SetHighColor(kInk);
        // One pixel, the right bottom corner of the 10 x 7 view, shows that Draw() comes after the
        // bitmap.
        view->FillRect(BRect(9, 6, 9, 6));
    };
    window->AddChild(view);
    view->SetViewBitmap(&bitmap, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
    // The view keeps its own copy.
    std::fill(bits, bits + bitmap.BitsLength(), 0);
    window->Show();
    ASSERT_TRUE(Settle());

    for (int y = 0; y <= 6; ++y) {
        for (int x = 0; x <= 9; ++x) {
            // This corner holds the ink from Draw(), which is checked after the loop.
            if (x == 9 && y == 6)
                continue;
            // Tiles repeat every 3 columns and 2 rows from the view's own corner, not the
            // window's. For x 4, y 3 the index is 1 * 3 + 1 = 4, so the colour is (160, 80, 68).
            int i = (y % 2) * 3 + x % 3;
            rgb_color expected = {uint8(40 * i), uint8(200 - 30 * i), uint8(17 * i), 255};
            ASSERT_TRUE(same_color(At(float(10 + x), float(20 + y)), expected))
                << "tile pixel " << x << ", " << y;
        }
    }
    EXPECT_TRUE(same_color(At(19, 26), kInk)) << "Draw() ran before the bitmap was painted";
}

TEST_F(DrawingTest, AChildIsDrawnOverItsParent) {
    window = new TestWindow(kFrame, "children", B_TITLED_WINDOW);
    auto* parent = new FilledView(BRect(0, 0, 99, 99), kRed);
    auto* child = new FilledView(BRect(30, 30, 49, 49), kGreen);
    // Offsets add up along the tree: 30 + 5 puts the grandchild at window pixels 35 to 39.
    auto* grandchild = new FilledView(BRect(5, 5, 9, 9), kInk);
    parent->AddChild(child);
    child->AddChild(grandchild);
    window->AddChild(parent);
    window->Show();
    ASSERT_TRUE(Settle());

    EXPECT_TRUE(same_color(At(29, 29), kRed));
    EXPECT_TRUE(same_color(At(30, 30), kGreen));
    EXPECT_TRUE(same_color(At(49, 49), kGreen));
    EXPECT_TRUE(same_color(At(35, 35), kInk));
    EXPECT_TRUE(same_color(At(39, 39), kInk));
    EXPECT_TRUE(same_color(At(40, 40), kGreen));
    EXPECT_TRUE(same_color(At(50, 50), kRed));

    // Redrawing only the parent's area under the child redraws the child over it again.
    window->Lock();
    parent->Invalidate(BRect(35, 35, 45, 45));
    window->Unlock();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(same_color(At(40, 40), kGreen));
    // The child starts at (30, 30) in its parent, so the parent's 35 to 45 reaches it as 5 to 15.
    EXPECT_EQ(child->updates.back(), BRect(5, 5, 15, 15));
}

TEST_F(DrawingTest, ScrollingMovesWhatDrawPaints) {
    TestView* view = ShowView(
        [](TestView* self, BRect) {
            self->SetHighColor(kInk);
            self->FillRect(BRect(0, 0, 9, 9));
        },
        BRect(20, 20, 79, 79));
    EXPECT_TRUE(same_color(At(20, 20), kInk));
    EXPECT_TRUE(same_color(At(29, 29), kInk));

    window->Lock();
    // Scrolling moves the bounds and leaves the frame where it is: the view's left top pixel,
    // still at window (20, 20), now shows view point (5, -10). The checks under the same lock show
    // that this holds at once, before any redraw.
    view->ScrollTo(BPoint(5, -10));
    EXPECT_EQ(view->Bounds(), BRect(5, -10, 64, 49));
    EXPECT_EQ(view->ConvertToWindow(BPoint(5, -10)), BPoint(20, 20));
    window->Unlock();
    ASSERT_TRUE(Settle());
    // View (0, 0) to (9, 9) now shows at window (15, 30) to (24, 39), clipped to the frame.
    EXPECT_TRUE(same_color(At(20, 30), kInk));
    EXPECT_TRUE(same_color(At(24, 39), kInk));
    // These three lie one pixel past the moved square, to its right, above and below, where the
    // old ink must have been replaced by paper.
    EXPECT_TRUE(same_color(At(25, 39), kPaper));
    EXPECT_TRUE(same_color(At(20, 29), kPaper));
    EXPECT_TRUE(same_color(At(20, 40), kPaper));
    EXPECT_FALSE(same_color(At(19, 30), kInk)) << "drew outside the view";
}

TEST_F(DrawingTest, TheModalLookFramesAnExactContentArea) {
    auto* modal = new TestWindow(BRect(300.5f, 200.5f, 399.5f, 249.5f), "modal",
                                 B_MODAL_WINDOW_LOOK, B_NOT_RESIZABLE);
    modal->AddChild(new FilledView(modal->Bounds(), kGreen));
    modal->Show();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(modal->Bounds(), BRect(0, 0, 99, 49));

    // Half-way edges round up: the content is the pixels 301 to 400 and 201 to 250.
    platform::PixelBuffer screen = display.ScreenPixels();
    auto pixel = [&](int x, int y) { return platform::unpack_color(screen.Pixel(x, y)); };
    EXPECT_TRUE(same_color(pixel(301, 201), kGreen));
    EXPECT_TRUE(same_color(pixel(400, 250), kGreen));
    const rgb_color background =
        platform::unpack_color(platform::HeadlessServer::B_SCREEN_BACKGROUND);
    int border = modal->BorderWidth();
    EXPECT_GE(border, 2);
    EXPECT_LE(border, 3);
    // Walks outwards from the content's edges. With a border of 2, pixels 300 and 299 belong to
    // the left border and 298 must be screen background again.
    for (int i = 1; i <= border; ++i) {
        EXPECT_FALSE(same_color(pixel(301 - i, 220), kGreen)) << "left border " << i;
        EXPECT_FALSE(same_color(pixel(301 - i, 220), background)) << "left border " << i;
        EXPECT_FALSE(same_color(pixel(400 + i, 220), background)) << "right border " << i;
        EXPECT_FALSE(same_color(pixel(350, 250 + i), background)) << "bottom border " << i;
        EXPECT_FALSE(same_color(pixel(350, 201 - i), background)) << "top border " << i;
    }
    EXPECT_TRUE(same_color(pixel(301 - border - 1, 220), background));
    EXPECT_TRUE(same_color(pixel(400 + border + 1, 220), background));

    std::vector<platform::HeadlessServer::WindowInfo> natives = display.Server().Windows();
    ASSERT_EQ(natives.size(), 1u);
    // The native window has no decoration, so the border found above is drawn by the platform
    // itself.
    EXPECT_FALSE(natives[0].settings.decorated);
    EXPECT_FALSE(natives[0].settings.resizable);
    EXPECT_EQ(natives[0].settings.windowClass, kSignature);
}

} // namespace
} // namespace interface_test
