// SPDX-License-Identifier: MIT
#include "platform/render/Painter.h"
#include "tests/platform/render/RenderCanvas.h"

#include <limits>

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::kInk;
using test::make_canvas;
using test::mismatches;

TEST(PainterFillTest, EdgesAreIncluded) {
    PixelBuffer canvas = make_canvas(40, 40);
    Painter(canvas).FillRect(BRect(0, 0, 15, 15), kInk);
    EXPECT_EQ(mismatches(canvas, Region(IntRect{0, 0, 15, 15})), "");
}

TEST(PainterFillTest, EachEdgeCoversThePixelItNames) {
    struct Case {
        BRect rect;
        IntRect pixels;
    };
    // Each edge is rounded to the nearest whole number, halves upwards, and both resulting pixels
    // belong to the rectangle. So 361.5 to 362.4 is pixel 362 alone, while 361.49 to 361.51,
    // though far narrower, covers 361 and 362. Halves go up below zero too: -0.5 becomes 0, but
    // -0.51 becomes -1.
    const Case cases[] = {
        {BRect(361.5f, 0, 362.4f, 0), {362, 0, 362, 0}},
        {BRect(361.49f, 1, 361.51f, 1), {361, 1, 362, 1}},
        {BRect(0.5f, 2.5f, 3.49f, 4.5f), {1, 3, 3, 5}},
        {BRect(10.2f, 10.7f, 10.4f, 11.2f), {10, 11, 10, 11}},
        {BRect(-0.5f, 20, 2, 20), {0, 20, 2, 20}},
        {BRect(-0.51f, 21, 0.49f, 21), {0, 21, 0, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top << ", " << c.rect.right
                                        << ", " << c.rect.bottom);
        PixelBuffer canvas = make_canvas(400, 30);
        Painter(canvas).FillRect(c.rect, kInk);
        EXPECT_EQ(mismatches(canvas, Region(c.pixels)), "");
    }
}

TEST(PainterFillTest, PartsOffTheBufferAreDropped) {
    const float huge = 1e30f, infinity = std::numeric_limits<float>::infinity();
    struct Case {
        BRect rect;
        IntRect pixels;
    };
    // The last pixel of a 30 by 20 buffer is (29, 19). Values such as 1e30 and infinity do not fit
    // an int32, and converting them directly is undefined in C++, so they have to be limited
    // first.
    const Case cases[] = {
        {BRect(-10, -10, 3, 4), {0, 0, 3, 4}},
        {BRect(-30, -30, -1, -1), {}},
        {BRect(25, 15, 100, 100), {25, 15, 29, 19}},
        {BRect(-huge, -huge, huge, huge), {0, 0, 29, 19}},
        {BRect(-infinity, 5, infinity, 5), {0, 5, 29, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top);
        PixelBuffer canvas = make_canvas(30, 20);
        Painter(canvas).FillRect(c.rect, kInk);
        EXPECT_EQ(mismatches(canvas, Region(c.pixels)), "");
    }
}

TEST(PainterFillTest, InvalidRectanglesDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A default BRect is invalid, with its right edge left of its left edge. Comparisons with NaN
    // are false, so a plain check for right < left would let the last two through.
    for (BRect rect : {BRect(), BRect(5, 5, 4, 10), BRect(5, 5, 10, 4), BRect(nan, 0, 5, 5),
                       BRect(0, 0, 5, nan)}) {
        PixelBuffer canvas = make_canvas(20, 20);
        Painter(canvas).FillRect(rect, kInk);
        EXPECT_EQ(mismatches(canvas, Region()), "");
    }
}

TEST(PainterFillTest, ClipOfSeveralRectangles) {
    Region clip;
    clip.Include(IntRect{0, 0, 9, 9});
    clip.Include(IntRect{20, 0, 29, 9});
    clip.Include(IntRect{0, 20, 9, 29});
    PixelBuffer canvas = make_canvas(40, 40);
    Painter painter(canvas);
    painter.SetClip(clip);
    painter.FillRect(BRect(5, 5, 24, 24), kInk);

    // The rectangle spans the gaps between the three parts of the clip. Only (5, 5, 9, 9), (20, 5,
    // 24, 9) and (5, 20, 9, 24) may be inked.
    Region expected = clip;
    expected.IntersectWith(IntRect{5, 5, 24, 24});
    EXPECT_EQ(mismatches(canvas, expected), "");
}

TEST(PainterFillTest, RectanglesJustReachingTheClipAreDrawn) {
    // The clip is (10, 10, 19, 19) in the buffer, (7, 5, 16, 14) in view coordinates.
    struct Case {
        BRect rect;
        IntRect pixels;
    };
    // Pairs on either side of each limit. A right edge of 6.5 rounds to 7 and moves by 3 to column
    // 10, the first in the clip; 6.49 rounds to 6 and ends in column 9, outside. At the other side
    // 16.49 gives column 19, and 16.5 gives 20.
    const Case cases[] = {
        {BRect(0, 8, 6.5f, 9), {10, 13, 10, 14}},        {BRect(0, 8, 6.49f, 9), {}},
        {BRect(16.49f, 8, 30, 9), {19, 13, 19, 14}},     {BRect(16.5f, 8, 30, 9), {}},
        {BRect(8, 0, 9, 4.5f), {11, 10, 12, 10}},        {BRect(8, 0, 9, 4.49f), {}},
        {BRect(8, 14.49f, 9, 40), {11, 19, 12, 19}},     {BRect(8, 14.5f, 9, 40), {}},
        {BRect(-100, -100, 100, 100), {10, 10, 19, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top << ", " << c.rect.right
                                        << ", " << c.rect.bottom);
        PixelBuffer canvas = make_canvas(30, 30);
        Painter painter(canvas);
        painter.SetOrigin(3, 5);
        painter.SetClip(Region(IntRect{10, 10, 19, 19}));
        painter.FillRect(c.rect, kInk);
        EXPECT_EQ(mismatches(canvas, Region(c.pixels)), "");
    }
}

TEST(PainterFillTest, ClipBeyondTheBufferIsCut) {
    PixelBuffer canvas = make_canvas(10, 10);
    Painter painter(canvas);
    painter.SetClip(Region(IntRect{-50, -50, 50, 50}));
    // The clip is cut when it is set, so Clip never reports pixels that the buffer lacks.
    EXPECT_EQ(painter.Clip().Bounds(), (IntRect{0, 0, 9, 9}));
    painter.FillRect(BRect(-5, -5, 100, 100), kInk);
    EXPECT_EQ(mismatches(canvas, Region(IntRect{0, 0, 9, 9})), "");
}

TEST(PainterFillTest, OriginMovesViewCoordinatesIntoTheBuffer) {
    PixelBuffer canvas = make_canvas(50, 50);
    Painter painter(canvas);
    painter.SetOrigin(10, 20);
    painter.SetClip(Region(IntRect{10, 20, 29, 39})); // the view's visible area
    painter.FillRect(BRect(0, 0, 3, 3), kInk);
    painter.FillRect(BRect(-5, 18, 2, 30), kInk); // partly outside the view
    Region expected(IntRect{10, 20, 13, 23});
    // The second rectangle lands on columns 5 to 12 and rows 38 to 50 of the buffer. The clip
    // leaves columns 10 to 12 and rows 38 and 39.
    expected.Include(IntRect{10, 38, 12, 39});
    EXPECT_EQ(mismatches(canvas, expected), "");
}

TEST(PainterFillTest, AnEmptyClipDrawsNothing) {
    PixelBuffer canvas = make_canvas(10, 10);
    Painter painter(canvas);
    // An empty region means that nothing is visible, which is not the same as having set no clip.
    painter.SetClip(Region());
    for (BRect rect : {BRect(0, 0, 9, 9), BRect(-5, -5, 5, 5), BRect(-1e30f, -1e30f, 1e30f, 1e30f)})
        painter.FillRect(rect, kInk);
    // One slanted and one level line, since a level line could be drawn as a rectangle.
    painter.StrokeLine(BPoint(0, 0), BPoint(9, 9), kInk);
    painter.StrokeLine(BPoint(0, 3), BPoint(9, 3), kInk);
    painter.FillClip(kInk);
    EXPECT_EQ(mismatches(canvas, Region()), "");
}

TEST(PainterFillTest, FillClipPaintsExactlyTheClip) {
    Region clip(IntRect{2, 2, 5, 5});
    clip.Include(IntRect{8, 1, 9, 12});
    PixelBuffer canvas = make_canvas(15, 15);
    Painter painter(canvas);
    painter.SetClip(clip);
    painter.FillClip(kInk);
    EXPECT_EQ(mismatches(canvas, clip), "");
}

TEST(PainterFillTest, AlphaIsIgnored) {
    PixelBuffer canvas = make_canvas(4, 4);
    // With an alpha of 0 a blending fill would leave the background as it was. The same colour
    // goes to mismatches as the ink to expect.
    rgb_color clear = {100, 100, 100, 0};
    Painter(canvas).FillRect(BRect(0, 0, 3, 3), clear);
    EXPECT_EQ(mismatches(canvas, Region(IntRect{0, 0, 3, 3}), clear), "");
}

} // namespace
} // namespace platform
