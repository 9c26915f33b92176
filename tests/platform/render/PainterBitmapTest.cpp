// SPDX-License-Identifier: MIT
#include "platform/render/Painter.h"
#include "tests/platform/render/RenderCanvas.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::kBackground;
using test::make_canvas;

constexpr BitmapTiling kOnce{false, false};
constexpr BitmapTiling kAcross{true, false};
constexpr BitmapTiling kDown{false, true};
constexpr BitmapTiling kBoth{true, true};

// A bitmap whose every pixel is different, in rows padded past their width, with alpha
// values that must not matter.
class TestBitmap {
public:
    TestBitmap(int32 width, int32 height) : fWidth(width), fHeight(height) {
        // The 12 spare bytes at the end of each row keep the value 0xEE. Code that stepped by
        // width * 4 instead of BytesPerRow would read them as pixels: at width 3 a row takes 24
        // bytes, of which 12 are pixels.
        fBits.assign(size_t(BytesPerRow()) * size_t(height), 0xEE);
        for (int32 y = 0; y < height; ++y) {
            for (int32 x = 0; x < width; ++x) {
                uint8* p = fBits.data() + size_t(y) * size_t(BytesPerRow()) + size_t(x) * 4;
                p[0] = uint8(x * 7 + 1), p[1] = uint8(y * 5 + 2), p[2] = uint8(x + y * 3);
                // Alpha alternates between 0 and 255 like a chessboard, while Expected always says
                // 255. Blending or copying the alpha would therefore show up in every other pixel.
                p[3] = uint8((x + y) % 2 == 0 ? 0 : 255);
            }
        }
    }
    int32 BytesPerRow() const { return fWidth * 4 + 12; }
    // The result points into fBits, so it is valid only as long as this object lives.
    RgbaPixels Pixels() const { return {fWidth, fHeight, BytesPerRow(), fBits.data()}; }
    uint32 Expected(int32 x, int32 y) const {
        return pack_color({uint8(x * 7 + 1), uint8(y * 5 + 2), uint8(x + y * 3), 255});
    }

private:
    int32 fWidth, fHeight;
    std::vector<uint8> fBits;
};

int32 wrap(int32 value, int32 period) {
    // The remainder of a negative number is negative or zero in C++, so the period is added before
    // a second remainder. For -1 and 3 this gives -1, then 2, then 2, the last column of the tile
    // to the left.
    return ((value % period) + period) % period;
}

// Compares every pixel with the bitmap laid out from (left, top), repeated as `tiling` says,
// inside `clip`, and the background elsewhere.
std::string mismatches(const PixelBuffer& canvas, const TestBitmap& bitmap, int32 width,
                       int32 height, int32 left, int32 top, BitmapTiling tiling,
                       const Region& clip) {
    std::ostringstream found;
    int count = 0;
    for (int32 y = 0; y < canvas.Height(); ++y) {
        for (int32 x = 0; x < canvas.Width(); ++x) {
            int32 bx = x - left, by = y - top;
            // An axis that is not tiled covers only the bitmap's own range, where wrap changes
            // nothing. A tiled axis has no bounds but the clip.
            bool covered = (tiling.across || (bx >= 0 && bx < width)) &&
                           (tiling.down || (by >= 0 && by < height)) && clip.Contains(x, y);
            uint32 expected = covered ? bitmap.Expected(wrap(bx, width), wrap(by, height))
                                      : pack_color(kBackground);
            // The count rises only for pixels that differ, and the first eight are listed, which
            // keeps a failure message short.
            if (canvas.Pixel(x, y) != expected && count++ < 8)
                found << "(" << x << ", " << y << ") ";
        }
    }
    return found.str();
}

TEST(PainterBitmapTest, PlacementAndTiling) {
    struct Case {
        const char* name;
        BitmapTiling tiling;
        BPoint where;
        IntRect clip;
    };
    // The far origin tests the phase of the pattern: canvas column 0 lies 301 to the right of
    // -301, and 301 % 3 is 1, so it shows bitmap column 1.
    const Case cases[] = {
        {"once", kOnce, BPoint(5, 4), {0, 0, 19, 14}},
        {"once, half off the top left", kOnce, BPoint(-2, -1), {0, 0, 19, 14}},
        {"across", kAcross, BPoint(2, 6), {0, 0, 19, 14}},
        {"down", kDown, BPoint(9, 3), {0, 0, 19, 14}},
        {"both", kBoth, BPoint(2, 1), {0, 0, 19, 14}},
        {"both, origin far off", kBoth, BPoint(-301, 1000), {0, 0, 19, 14}},
        {"both, clipped", kBoth, BPoint(0, 0), {4, 3, 12, 9}},
        {"across, clipped", kAcross, BPoint(0, 2), {3, 0, 15, 14}},
    };
    TestBitmap bitmap(3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer canvas = make_canvas(20, 15);
        Painter painter(canvas);
        painter.SetClip(Region(c.clip));
        painter.DrawBitmap(bitmap.Pixels(), c.where, c.tiling);
        EXPECT_EQ(mismatches(canvas, bitmap, 3, 2, int32(c.where.x), int32(c.where.y), c.tiling,
                             Region(c.clip)),
                  "");
    }
}

TEST(PainterBitmapTest, ClipOfSeveralRectanglesAndAnOrigin) {
    TestBitmap bitmap(4, 3);
    Region clip(IntRect{0, 0, 6, 6});
    clip.Include(IntRect{10, 8, 19, 14});
    PixelBuffer canvas = make_canvas(20, 15);
    Painter painter(canvas);
    painter.SetOrigin(3, 2);
    painter.SetClip(clip);
    painter.DrawBitmap(bitmap.Pixels(), BPoint(1, 1), kBoth);
    // The origin (3, 2) moves the requested (1, 1) to (4, 3). The clip is passed on unchanged,
    // because it is in buffer coordinates.
    EXPECT_EQ(mismatches(canvas, bitmap, 4, 3, 4, 3, kBoth, clip), "");
}

TEST(PainterBitmapTest, ATileOneShortRepeatsItsFirstColumnAndRow) {
    TestBitmap bitmap(32, 32);
    // The canvas is one pixel larger than the tile each way, so column 32 and row 32 are the start
    // of the next repeat.
    PixelBuffer canvas = make_canvas(33, 33);
    Painter(canvas).DrawBitmap(bitmap.Pixels(), B_ORIGIN, kBoth);
    for (int32 i = 0; i < 33; ++i) {
        EXPECT_EQ(canvas.Pixel(32, i), canvas.Pixel(0, i)) << "row " << i;
        EXPECT_EQ(canvas.Pixel(i, 32), canvas.Pixel(i, 0)) << "column " << i;
    }
    EXPECT_EQ(canvas.Pixel(31, 31), bitmap.Expected(31, 31));
    EXPECT_EQ(canvas.Pixel(32, 32), bitmap.Expected(0, 0));
}

TEST(PainterBitmapTest, AnEmptyBitmapDrawsNothing) {
    PixelBuffer canvas = make_canvas(8, 8);
    Painter painter(canvas);
    painter.DrawBitmap(RgbaPixels{}, B_ORIGIN, kBoth);
    uint8 pixel[4] = {1, 2, 3, 4};
    // This one has real bits and a height but no width, so tiling would have a period of 0. It
    // must draw nothing, like the bitmap without any size.
    painter.DrawBitmap(RgbaPixels{0, 1, 4, pixel}, B_ORIGIN, kBoth);
    EXPECT_EQ(test::mismatches(canvas, Region()), "");
}

} // namespace
} // namespace platform
