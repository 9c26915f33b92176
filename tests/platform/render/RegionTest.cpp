// SPDX-License-Identifier: MIT
#include "platform/render/Region.h"

#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Region operations checked pixel by pixel against plain sets on a small grid, which holds
// every rectangle the cases use.
constexpr int32 kFirst = -8;
constexpr int32 kLast = 39;
// Both ends are inclusive: 39 - (-8) + 1 = 48 pixels a side.
constexpr int32 kGrid = kLast - kFirst + 1;

// Row-major index, shifted so that (-8, -8) is 0 and (39, 39) is 2303. Nothing checks the range:
// (40, 0) would land on the entry of (-8, 1), so cases must stay on the grid.
size_t index_of(int32 x, int32 y) {
    return size_t(y - kFirst) * kGrid + size_t(x - kFirst);
}

using Pixels = std::vector<bool>;

Pixels pixels_of(const std::vector<IntRect>& rects) {
    Pixels set(kGrid * kGrid, false);
    for (const IntRect& r : rects) {
        // Edges are inclusive. A rectangle such as {5, 5, 4, 9} runs no inner step and so adds
        // nothing, which is how the model treats empty rectangles.
        for (int32 y = r.top; y <= r.bottom; ++y)
            for (int32 x = r.left; x <= r.right; ++x)
                set[index_of(x, y)] = true;
    }
    return set;
}

Region region_of(const std::vector<IntRect>& rects) {
    Region region;
    for (const IntRect& r : rects)
        region.Include(r);
    return region;
}

// The region holds exactly `expected`, as disjoint non-empty rectangles with the right bounds.
void expect_same(const Region& region, const Pixels& expected, const std::string& what) {
    SCOPED_TRACE(what);
    IntRect bounds;
    int64 count = 0;
    for (int32 y = kFirst; y <= kLast; ++y) {
        for (int32 x = kFirst; x <= kLast; ++x) {
            bool want = expected[index_of(x, y)];
            // A failed ASSERT leaves this helper alone, so one wrong pixel ends the comparison
            // instead of flooding the log, and the caller goes on.
            ASSERT_EQ(region.Contains(x, y), want) << "at (" << x << ", " << y << ")";
            if (want) {
                // Relies on a default IntRect adding nothing to a union. With no pixel wanted,
                // bounds stays at that default, and Bounds() has to equal it.
                bounds = bounds.Union({x, y, x, y});
                ++count;
            }
        }
    }
    EXPECT_EQ(region.Bounds(), bounds);
    EXPECT_EQ(region.Area(), count);
    EXPECT_EQ(region.IsEmpty(), count == 0);
    const std::vector<IntRect>& rects = region.Rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FALSE(rects[i].IsEmpty());
        // Contains() can't reveal overlap, so each pair is intersected once.
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_TRUE(rects[i].Intersect(rects[j]).IsEmpty()) << "rectangles overlap";
    }
}

// Applies op pixel by pixel; both sets must have the same size, as those from pixels_of do.
Pixels combine(const Pixels& a, const Pixels& b, const std::function<bool(bool, bool)>& op) {
    Pixels out(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = op(a[i], b[i]);
    return out;
}

void check_operations(const std::vector<IntRect>& a, const std::vector<IntRect>& b) {
    Pixels pa = pixels_of(a), pb = pixels_of(b);
    Region ra = region_of(a), rb = region_of(b);
    expect_same(ra, pa, "built from its rectangles");

    // Each operation starts from a fresh copy, so ra and rb stay as built and one result never
    // feeds the next.
    Region both = ra;
    both.Include(rb);
    expect_same(both, combine(pa, pb, std::logical_or<>()), "union");

    Region difference = ra;
    difference.Exclude(rb);
    expect_same(difference, combine(pa, pb, [](bool x, bool y) { return x && !y; }), "difference");

    Region common = ra;
    common.IntersectWith(rb);
    expect_same(common, combine(pa, pb, std::logical_and<>()), "intersection");

    for (const IntRect& r : b) {
        Region clipped = ra;
        clipped.IntersectWith(r);
        expect_same(clipped, combine(pa, pixels_of({r}), std::logical_and<>()),
                    "intersection with one rectangle");
        // The quick test must agree with the clip itself, also when r is empty.
        EXPECT_EQ(ra.Intersects(r), !clipped.IsEmpty());
    }
}

TEST(RegionTest, OperationsMatchPixelSets) {
    struct Case {
        const char* name;
        std::vector<IntRect> a, b;
    };
    const Case cases[] = {
        {"both empty", {}, {}},
        {"empty and one", {}, {{2, 2, 5, 5}}},
        {"a single pixel", {{3, 3, 3, 3}}, {{3, 3, 3, 3}}},
        {"disjoint", {{0, 0, 3, 3}}, {{10, 10, 12, 14}}},
        {"touching edges", {{0, 0, 4, 4}}, {{5, 0, 9, 4}}},
        {"overlapping corners", {{0, 0, 9, 9}}, {{5, 5, 14, 14}}},
        {"one inside the other", {{0, 0, 20, 20}}, {{4, 6, 8, 9}}},
        {"a cross", {{0, 8, 39, 11}}, {{8, 0, 11, 39}}},
        {"a hole punched", {{2, 2, 12, 12}}, {{5, 5, 7, 7}, {0, 0, 2, 2}}},
        {"empty rectangles are nothing", {{5, 5, 4, 9}, {1, 1, 2, 2}}, {{3, 3, 3, 2}}},
        {"several on several",
         {{0, 0, 5, 5}, {4, 4, 10, 10}, {15, 0, 20, 3}},
         {{3, 0, 16, 2}, {8, 8, 23, 9}, {0, 20, 23, 23}}},
        {"negative coordinates", {{-5, -5, 3, 3}}, {{2, -8, 30, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check_operations(c.a, c.b);
        // Swapped, because difference depends on the order and the single-rectangle clip takes its
        // rectangles from the second list.
        check_operations(c.b, c.a);
    }
}

TEST(RegionTest, RandomRectanglesMatchPixelSets) {
    // The fixed seed repeats the same rounds, so a failure can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int32> coordinate(kFirst, kLast);
    auto some_rects = [&] {
        // Zero to seven rectangles, so empty regions turn up too.
        std::vector<IntRect> rects(random() % 8);
        for (IntRect& r : rects) {
            int32 x0 = coordinate(random), x1 = coordinate(random);
            int32 y0 = coordinate(random), y1 = coordinate(random);
            // Sorting the corners keeps the rectangle non-empty; equal draws give a width or
            // height of one.
            r = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        }
        return rects;
    };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        check_operations(some_rects(), some_rects());
        // A fatal failure in a helper doesn't stop this test by itself; without the check the
        // remaining rounds would still run.
        if (HasFatalFailure())
            return;
    }
}

TEST(RegionTest, AbuttingRectanglesCoalesce) {
    // A drag invalidates cell after cell; the pending update stays one rectangle.
    Region row;
    // Cell n spans 16n to 16n + 15 and the next starts one pixel on, so they touch without
    // overlapping. The last ends at 99 * 16 + 15 = 1599.
    for (int32 cell = 0; cell < 100; ++cell)
        row.Include(IntRect{cell * 16, 0, cell * 16 + 15, 15});
    EXPECT_EQ(row.Rects().size(), 1u);
    EXPECT_EQ(row.Bounds(), (IntRect{0, 0, 1599, 15}));

    Region block;
    for (int32 y = 0; y < 4; ++y)
        for (int32 x = 0; x < 4; ++x)
            block.Include(IntRect{x * 10, y * 10, x * 10 + 9, y * 10 + 9});
    // Needs merging in both directions: four cells make a row 40 wide, four rows make the square.
    EXPECT_EQ(block.Rects().size(), 1u);

    Region same;
    for (int i = 0; i < 50; ++i)
        same.Include(IntRect{0, 0, 599, 599});
    EXPECT_EQ(same.Rects().size(), 1u);
}

TEST(RegionTest, OffsetMovesEveryPixel) {
    Region region = region_of({{0, 0, 3, 3}, {10, 0, 12, 1}});
    region.OffsetBy(-5, 7);
    // {10, 0, 12, 1} moved by (-5, 7) becomes {5, 7, 7, 8}.
    EXPECT_EQ(region, region_of({{-5, 7, -2, 10}, {5, 7, 7, 8}}));
    EXPECT_EQ(region.Bounds(), (IntRect{-5, 7, 7, 10}));

    Region empty;
    empty.OffsetBy(3, 3);
    EXPECT_TRUE(empty.Bounds().IsEmpty());
}

TEST(RegionTest, EqualityIgnoresHowPixelsAreCut) {
    Region whole(IntRect{0, 0, 9, 9});
    Region halves = region_of({{0, 0, 9, 4}, {0, 5, 9, 9}});
    Region quarters = region_of({{0, 0, 4, 9}, {5, 0, 9, 4}, {5, 5, 9, 9}});
    EXPECT_EQ(whole, halves);
    EXPECT_EQ(whole, quarters);
    // 90 + 9 = 99 of the 100 pixels: (9, 9) is missing, and that alone must make them differ.
    EXPECT_FALSE(whole == region_of({{0, 0, 9, 8}, {0, 9, 8, 9}}));
}

TEST(RegionTest, ARegionCombinedWithItself) {
    Region region = region_of({{0, 0, 3, 3}, {5, 5, 9, 9}});
    const Region original = region;
    // Source and target are one object, so an operation that rewrote its rectangles while still
    // reading them would fail here.
    region.Include(region);
    EXPECT_EQ(region, original);
    region.IntersectWith(region);
    EXPECT_EQ(region, original);
    region.Exclude(region);
    EXPECT_TRUE(region.IsEmpty());
}

TEST(RegionTest, MakeEmptyForgetsEverything) {
    Region region(IntRect{0, 0, 9, 9});
    region.MakeEmpty();
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_FALSE(region.Contains(0, 0));
    EXPECT_FALSE(region.Intersects({0, 0, 100, 100}));
    EXPECT_TRUE(region.Bounds().IsEmpty());
}

} // namespace
} // namespace platform
