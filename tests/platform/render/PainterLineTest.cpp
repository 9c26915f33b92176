// SPDX-License-Identifier: MIT
#include "platform/render/Painter.h"
#include "tests/platform/render/RenderCanvas.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::kInk;
using test::make_canvas;
using test::mismatches;

struct Segment {
    int32 x0, y0, x1, y1;
};

// The pixels of a line: one per step along its longer axis, the other coordinate the exact
// one rounded half up, as an edge is.
Region line_pixels(Segment s) {
    Region pixels;
    // A line at exactly 45 degrees counts as running along x.
    bool xMajor = std::abs(s.x1 - s.x0) >= std::abs(s.y1 - s.y0);
    // The ends are swapped so that the longer axis always runs upwards. This keeps steps from
    // being negative and gives a line the same pixels in both directions.
    if ((xMajor ? s.x1 < s.x0 : s.y1 < s.y0))
        s = {s.x1, s.y1, s.x0, s.y0};
    int32 steps = xMajor ? s.x1 - s.x0 : s.y1 - s.y0;
    for (int32 k = 0; k <= steps; ++k) {
        // Whole numbers divided once, so a half-way value is exact.
        int32 from = xMajor ? s.y0 : s.x0, to = xMajor ? s.y1 : s.x1;
        // For (0, 0) to (10, 3) at k = 5 this is 15 / 10 = 1.5, which the next line rounds up to
        // row 2. A single point has no steps, and the check keeps it from dividing by zero.
        double exact = steps == 0 ? from : (double(from) * steps + double(k) * (to - from)) / steps;
        int32 minor = int32(std::floor(exact + 0.5));
        int32 x = xMajor ? s.x0 + k : minor, y = xMajor ? minor : s.y0 + k;
        pixels.Include(IntRect{x, y, x, y});
    }
    return pixels;
}

// Without a clip the painter keeps the one it was made with.
void stroke(PixelBuffer& canvas, Segment s, const Region* clip = nullptr) {
    Painter painter(canvas);
    if (clip != nullptr)
        painter.SetClip(*clip);
    painter.StrokeLine(BPoint(float(s.x0), float(s.y0)), BPoint(float(s.x1), float(s.y1)), kInk);
}

TEST(PainterLineTest, BothEndsAreIncluded) {
    struct Case {
        const char* name;
        Segment line;
        IntRect pixels; // for the straight ones
    };
    const Case straight[] = {
        {"horizontal", {2, 5, 12, 5}, {2, 5, 12, 5}},
        {"horizontal, reversed", {12, 5, 2, 5}, {2, 5, 12, 5}},
        {"vertical", {7, 1, 7, 18}, {7, 1, 7, 18}},
        {"vertical, reversed", {7, 18, 7, 1}, {7, 1, 7, 18}},
        {"a single point", {4, 4, 4, 4}, {4, 4, 4, 4}},
    };
    for (const Case& c : straight) {
        SCOPED_TRACE(c.name);
        PixelBuffer canvas = make_canvas(20, 20);
        stroke(canvas, c.line);
        EXPECT_EQ(mismatches(canvas, Region(c.pixels)), "");
    }
}

TEST(PainterLineTest, SlantedLinesFollowTheirExactCourse) {
    // Several lines appear in both directions, such as (0, 0) to (10, 3) and back, and must give
    // the same pixels.
    const Segment lines[] = {
        {0, 0, 7, 7},    {7, 7, 0, 0},  {0, 7, 7, 0},   {0, 0, 10, 3},  {10, 3, 0, 0},
        {1, 0, 4, 17},   {4, 17, 1, 0}, {19, 2, 0, 11}, {3, 19, 16, 1}, {0, 0, 19, 1},
        {0, 19, 19, 18}, {5, 0, 6, 19}, {0, 10, 10, 7}, {10, 7, 0, 10},
    };
    for (Segment s : lines) {
        SCOPED_TRACE(testing::Message() << s.x0 << ", " << s.y0 << " to " << s.x1 << ", " << s.y1);
        PixelBuffer canvas = make_canvas(20, 20);
        stroke(canvas, s);
        EXPECT_EQ(mismatches(canvas, line_pixels(s)), "");
    }
}

TEST(PainterLineTest, ClippedLinesKeepTheirCourse) {
    Region clip(IntRect{3, 0, 8, 19});
    clip.Include(IntRect{12, 10, 19, 14});
    const Segment lines[] = {
        {0, 0, 19, 19},  {0, 2, 19, 15},  {-30, -4, 40, 25}, {2, -20, 17, 40},
        {0, 12, 19, 12}, {5, -10, 5, 30}, {15, 0, 15, 19},
    };
    for (Segment s : lines) {
        SCOPED_TRACE(testing::Message() << s.x0 << ", " << s.y0 << " to " << s.x1 << ", " << s.y1);
        PixelBuffer canvas = make_canvas(20, 20);
        stroke(canvas, s, &clip);
        // The course comes from the original ends, even those off the canvas. The line from (-30,
        // -4) to (40, 25) enters the clip at column 3 in row 677 / 70, about 9.67, so row 10.
        // Starting afresh from a rounded entry point could shift later pixels.
        Region expected = line_pixels(s);
        expected.IntersectWith(clip);
        EXPECT_EQ(mismatches(canvas, expected), "");
    }
}

TEST(PainterLineTest, FarEndsOnlyCostTheVisiblePart) {
    // A walk over every step of this line would take seconds; the visible part is 50 steps.
    PixelBuffer canvas = make_canvas(50, 50);
    // The line has 200 million steps, and a product of two such lengths does not fit an int32.
    Painter(canvas).StrokeLine(BPoint(-1e8f, -1e8f), BPoint(1e8f, 1e8f), kInk);
    Region diagonal;
    for (int32 i = 0; i < 50; ++i)
        diagonal.Include(IntRect{i, i, i, i});
    EXPECT_EQ(mismatches(canvas, diagonal), "");
}

TEST(PainterLineTest, EndsAreMappedLikeEdgesAndMovedByTheOrigin) {
    PixelBuffer canvas = make_canvas(30, 30);
    Painter painter(canvas);
    painter.SetOrigin(10, 5);
    painter.StrokeLine(BPoint(-0.5f, 2.4f), BPoint(5.5f, 2.6f), kInk); // pixels 0..6, row 2..3
    // The ends round to (0, 2) and (6, 3), halves going up as for rectangles, and the origin (10,
    // 5) moves them to (10, 7) and (16, 8).
    Region expected = line_pixels({10, 7, 16, 8});
    EXPECT_EQ(mismatches(canvas, expected), "");
}

} // namespace
} // namespace platform
