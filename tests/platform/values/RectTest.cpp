// SPDX-License-Identifier: MIT
#include "platform/values/Rect.h"

#include "tests/support/CapturedOutput.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

TEST(RectTest, EdgesAreIncluded) {
    BRect cell(0, 0, 15, 15);
    // Width is right minus left, so a cell of 16 pixels spans 0 to 15 and reports 15.
    EXPECT_EQ(cell.IntegerWidth() + 1, 16);
    EXPECT_TRUE(cell.Contains(BPoint(15, 15)));
    EXPECT_FALSE(cell.Contains(BPoint(15.5f, 0)));
    EXPECT_TRUE(cell.Intersects(BRect(15, 15, 20, 20)));
    EXPECT_FALSE(cell.Intersects(BRect(16, 0, 20, 20)));
}

TEST(RectTest, DefaultIsInvalidAndMeetsNothing) {
    BRect none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.Intersects(BRect(-10, -10, 10, 10)));
}

TEST(RectTest, IntersectionAndUnion) {
    BRect a(0, 0, 10, 10), b(5, -5, 20, 8);
    EXPECT_EQ(a & b, BRect(5, 0, 10, 8));
    EXPECT_EQ(a | b, BRect(0, -5, 20, 10));
    // The overlap would run from left 11 to right 10, which makes it invalid.
    EXPECT_FALSE((a & BRect(11, 0, 12, 1)).IsValid());
}

TEST(RectTest, PixelOfRoundsHalfwayUp) {
    struct Case {
        float coordinate;
        int32 pixel;
    };
    // Halves go up, not away from zero: 361.5 gives 362, while -0.5 gives 0 and -0.51 gives -1.
    for (Case c : {Case{0.0f, 0},
                   {15.0f, 15},
                   {361.5f, 362},
                   {361.49f, 361},
                   {-0.5f, 0},
                   {-0.51f, -1},
                   {-13.0f, -13}}) {
        EXPECT_EQ(pixel_of(c.coordinate), c.pixel) << c.coordinate;
    }
}

TEST(RectTest, PrintToStreamWritesOneLineWithTheFourEdges) {
    captureOutput();
    BRect(0, 0, 585, 585).PrintToStream();
    std::string line = capturedOutput();
    EXPECT_EQ(line, "BRect(left 0.0, top 0.0, right 585.0, bottom 585.0)\n");
}
