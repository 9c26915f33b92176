// SPDX-License-Identifier: MIT
#include "platform/render/Painter.h"
#include "tests/platform/render/RenderCanvas.h"

#include <chrono>
#include <cmath>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::kBackground;
using test::kInk;
using test::make_canvas;

Font& default_font() {
    std::string reason;
    Font* font = Font::Default(&reason);
    if (font == nullptr)
        ADD_FAILURE() << reason;
    return *font;
}

// The pixels that are not background.
Region inked(const PixelBuffer& canvas) {
    // A pixel that differs at all counts as ink, faint antialiased edges included.
    Region ink;
    for (int32 y = 0; y < canvas.Height(); ++y)
        for (int32 x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != pack_color(kBackground))
                ink.Include(IntRect{x, y, x, y});
    return ink;
}

TEST(FontTest, DefaultIsDejaVuSans) {
    std::string reason = "untouched";
    Font* font = Font::Default(&reason);
    ASSERT_NE(font, nullptr) << reason;
    EXPECT_EQ(font->Family(), "DejaVu Sans");
    EXPECT_EQ(Font::Default(), font) << "made once";
    Font* bold = Font::DefaultBold(&reason);
    ASSERT_NE(bold, nullptr) << reason;
    EXPECT_EQ(bold->Family(), "DejaVu Sans");
    // Both fonts report the same family, so the wider text is what tells bold from regular.
    EXPECT_GT(bold->StringWidth("Moxcel", 12), font->StringWidth("Moxcel", 12));
}

TEST(FontTest, FontsThatCannotBeHadSayWhy) {
    std::string reason;
    EXPECT_EQ(Font::Match("No Such Family Anywhere", "No Such Family Anywhere", &reason), nullptr);
    EXPECT_NE(reason.find("No Such Family Anywhere"), std::string::npos) << reason;

    reason.clear();
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", 0, &reason), nullptr);
    EXPECT_NE(reason.find("/nonexistent/font.ttf"), std::string::npos) << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line";
}

TEST(FontTest, StringWidthGrowsWithTheTextAndTheSize) {
    Font& font = default_font();
    EXPECT_EQ(font.StringWidth("", 12), 0);
    EXPECT_EQ(font.StringWidth("abc", 0), 0);
    // NaN compares equal to nothing, so this also proves that the width isn't NaN itself.
    EXPECT_EQ(font.StringWidth("abc", std::nanf("")), 0);
    float previous = 0;
    // Each text extends the one before it, so the width must rise strictly; starting from 0 also
    // requires "M" to have a width.
    for (const char* text : {"M", "Mo", "Mox", "Moxcel", "Moxcel Controls"}) {
        float width = font.StringWidth(text, 12);
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    EXPECT_GT(font.StringWidth("Moxcel", 24), font.StringWidth("Moxcel", 12));
    // The last two bytes are one letter, U+00E9, which must add width rather than be dropped.
    EXPECT_GT(font.StringWidth("caf\xC3\xA9", 12), font.StringWidth("caf", 12));
}

TEST(FontTest, MetricsScaleWithTheSize) {
    Font& font = default_font();
    FontMetrics small = font.Metrics(10), large = font.Metrics(20);
    EXPECT_GT(small.ascent, 0);
    EXPECT_GT(small.descent, 0);
    EXPECT_GE(small.leading, 0);
    // Exact doubling, up to float precision, rules out metrics rounded to whole pixels.
    EXPECT_FLOAT_EQ(large.ascent, 2 * small.ascent);
    EXPECT_FLOAT_EQ(large.descent, 2 * small.descent);
}

TEST(TextTest, InkStaysInsideTheBoxTheMetricsGive) {
    Font& font = default_font();
    struct Case {
        const char* text;
        float size;
    };
    const Case cases[] = {
        {"Hello, Moxcel", 12},      {"gjpqy|", 9},       {"Ag", 20}, {"Start", 36},
        {"Moxcel Controls", 11.5f}, {"(1, 2) [wW]", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.size);
        PixelBuffer canvas = make_canvas(400, 100);
        // Leaves 60 rows above the baseline and 40 from it down, so ink that strays from the box
        // still lands on the canvas and is seen.
        const BPoint baseline(20, 60);
        Painter(canvas).DrawString(c.text, baseline, kInk, font, c.size);

        FontMetrics metrics = font.Metrics(c.size);
        // Inclusive edges, with the baseline as the line between rows 59 and 60. An ascent of 11.2
        // and a descent of 2.8 would give rows 60 - 12 = 48 to 60 + 3 - 1 = 62; a width of 70.6
        // would end at column 20 + 70 - 1 = 89.
        IntRect box{20, 60 - int32(std::ceil(metrics.ascent)),
                    20 + int32(font.StringWidth(c.text, c.size)) - 1,
                    60 + int32(std::ceil(metrics.descent)) - 1};
        Region ink = inked(canvas);
        EXPECT_FALSE(ink.IsEmpty());
        Region outside = ink;
        outside.Exclude(box);
        EXPECT_TRUE(outside.IsEmpty())
            << "ink spans " << ink.Bounds().left << ", " << ink.Bounds().top << ", "
            << ink.Bounds().right << ", " << ink.Bounds().bottom;
        // The text reaches most of its box: it is drawn where the metrics say, not just within.
        EXPECT_LE(ink.Bounds().left - box.left, 2);
        // At most two blank columns on this side. Ink past the edge would make the difference
        // negative and pass; the check on outside is what catches that.
        EXPECT_LE(box.right - ink.Bounds().right, 2);
    }
}

TEST(TextTest, LettersStandOnTheRowAboveTheBaseline) {
    Font& font = default_font();
    for (float size : {9.0f, 12.0f, 20.0f, 30.0f}) {
        SCOPED_TRACE(size);
        PixelBuffer canvas = make_canvas(200, 80);
        Painter(canvas).DrawString("HIILxz", BPoint(20, 60), kInk, font, size);
        // These letters have flat feet and no descenders, so at any size their lowest ink is the
        // row just above y = 60.
        EXPECT_EQ(inked(canvas).Bounds().bottom, 59);
    }
}

TEST(TextTest, FullCoverageWritesTheColourAndPartialCoverageBlends) {
    Font& font = default_font();
    PixelBuffer canvas = make_canvas(200, 60);
    // At this size the stems are wide enough to cover some pixels whole, while their edges cover
    // others in part; the test needs both kinds.
    Painter(canvas).DrawString("HIIL", BPoint(10, 40), kInk, font, 30);
    bool solid = false, blended = false;
    for (int32 y = 0; y < canvas.Height(); ++y) {
        for (int32 x = 0; x < canvas.Width(); ++x) {
            rgb_color c = unpack_color(canvas.Pixel(x, y));
            solid |= c == kInk;
            // Blending moves each channel from the background towards the ink.
            if (c != kInk && c != kBackground) {
                blended = true;
                // The ink is brighter in both channels checked, 10 to 200 in red and 20 to 100 in
                // green, so a blend must lie between.
                EXPECT_GE(c.red, kBackground.red);
                EXPECT_LE(c.red, kInk.red);
                EXPECT_GE(c.green, kBackground.green);
                EXPECT_LE(c.green, kInk.green);
            }
        }
    }
    EXPECT_TRUE(solid);
    EXPECT_TRUE(blended);
}

TEST(TextTest, ClipAndOriginApplyToText) {
    Font& font = default_font();
    PixelBuffer whole = make_canvas(200, 40);
    Painter(whole).DrawString("Moxcel", BPoint(40, 30), kInk, font, 20);

    PixelBuffer shifted = make_canvas(200, 40);
    Painter moved(shifted);
    moved.SetOrigin(30, 10);
    // The clip is in canvas coordinates and doesn't move with the origin; if it did, it would span
    // columns 30 to 109 and the comparison below would fail.
    moved.SetClip(Region(IntRect{0, 0, 79, 39}));
    // The origin (30, 10) plus (10, 20) puts the baseline at (40, 30), as on the whole canvas.
    moved.DrawString("Moxcel", BPoint(10, 20), kInk, font, 20);

    for (int32 y = 0; y < 40; ++y)
        for (int32 x = 0; x < 200; ++x)
            ASSERT_EQ(shifted.Pixel(x, y), x < 80 ? whole.Pixel(x, y) : pack_color(kBackground))
                << "at (" << x << ", " << y << ")";
    // Without this, two blank canvases would pass.
    EXPECT_FALSE(inked(whole).IsEmpty());
}

// Several threads drawing text at once, each into its own buffer, through one font whose
// glyph cache starts empty, so they also race to render glyphs.
TEST(TextTest, ThreadsDrawTextAtOnce) {
    const char* texts[] = {"Moxcel", "Start", "Stop", "Grid lines", "Pattern", "caf\xC3\xA9"};
    const float sizes[] = {9, 12, 14, 20};
    // Advances by the measured width, so StringWidth() also runs at the same time as drawing on
    // other threads.
    auto draw_all = [&](Font& font) {
        PixelBuffer canvas = make_canvas(300, 200);
        Painter painter(canvas);
        float y = 20;
        for (float size : sizes) {
            float x = 2;
            for (const char* text : texts) {
                painter.DrawString(text, BPoint(x, y), kInk, font, size);
                x += font.StringWidth(text, size) + 4;
            }
            y += 40;
        }
        return canvas;
    };
    std::string reason;
    // Two fonts of one face: drawing the expected picture fills the glyph cache of reference and
    // leaves that of shared cold for the threads.
    std::unique_ptr<Font> reference = Font::Match("DejaVu Sans", "DejaVu Sans", &reason);
    std::unique_ptr<Font> shared = Font::Match("DejaVu Sans", "DejaVu Sans", &reason);
    ASSERT_TRUE(reference && shared) << reason;
    const PixelBuffer expected = draw_all(*reference);

    constexpr int kThreads = 8;
    // Sized before the threads start, and each thread writes its own slot, so the vector needs no
    // lock.
    std::vector<PixelBuffer> results(kThreads);
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    // A thread can't be joined with a time limit, so runner does the joining and the test waits on
    // the future instead.
    std::thread runner([&] {
        std::vector<std::thread> drawers;
        for (int i = 0; i < kThreads; ++i)
            drawers.emplace_back([&, i] {
                // The first round races to fill the cache, later ones mostly read it; the last
                // canvas is the one compared.
                for (int round = 0; round < 5; ++round)
                    results[i] = draw_all(*shared);
            });
        for (std::thread& drawer : drawers)
            drawer.join();
        finished.set_value();
    });
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "drawing text on several threads hung";
        // Joining would wait forever, and destroying a joinable std::thread calls std::terminate.
        // _Exit leaves without running destructors.
        std::_Exit(1);
    }
    runner.join();
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(results[i].Width(), expected.Width());
        for (int32 y = 0; y < expected.Height(); ++y)
            for (int32 x = 0; x < expected.Width(); ++x)
                ASSERT_EQ(results[i].Pixel(x, y), expected.Pixel(x, y)) << x << ", " << y;
    }
}

} // namespace
} // namespace platform
