// SPDX-License-Identifier: MIT
// The board within reach and the board window's keys: the scroll bars over the whole board
// square at every zoom, a zoom change that keeps the top-left cell, the wheel and the
// scrolling keys, and the simulation's keys as the controls window's commands.

#include "engine/Generation.h"
#include "platform/interface/Button.h"
#include "platform/interface/ScrollView.h"
#include "platform/interface/Slider.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

class BoardKeysTest : public MoxcelTest {
protected:
    BPoint Origin() {
        app->boardWindow->Lock();
        // A view's bounds move with its scrolling, so their top-left corner is the board pixel
        // shown at the view's top-left.
        const BPoint origin = app->lifeView->Bounds().LeftTop();
        app->boardWindow->Unlock();
        return origin;
    }

    // Puts the board at a starting point directly, without going through the keys or the wheel
    // that a test is about to try.
    void ScrollTo(BPoint origin) {
        app->boardWindow->Lock();
        app->lifeView->ScrollTo(origin);
        app->boardWindow->Unlock();
    }

    // The board view's pixel that the board pixel (x, y) shows at the current scroll origin,
    // on the screen.
    BPoint OnScreen(float x, float y) { return kBoardOrigin + BPoint(x, y) - Origin(); }

    const char* StartLabel() {
        app->controlsWindow->Lock();
        const char* label = app->startButton->Label();
        app->controlsWindow->Unlock();
        return label;
    }
};

TEST_F(BoardKeysTest, TheScrollBarsReachTheBoardSquaresFarCornerAtEveryZoom) {
    // A live cell at either end of the square gives both corners a colour to look for.
    SetBoard({{0, 0}, {10000, 10000}});
    for (int32 cellSize : {5, 15, 25}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << cellSize);
        ASSERT_TRUE(SetSliderValue(app->zoomSlider, cellSize));
        ASSERT_EQ(zoom.load(), cellSize);
        ASSERT_TRUE(TypeToBoard(B_END));
        // Pixels 0 to 10001 x zoom: the last one shows at the view's bottom-right.
        const float last = float(10001 * cellSize);
        // The view is 586 pixels a side. At zoom 5 the last board pixel is 50005, so End leaves
        // the origin at 49420 and pixel 50005 in the view's last column and row.
        EXPECT_EQ(Origin(), BPoint(last - 585, last - 585));
        const float middle = float(10000 * cellSize) + float(cellSize) / 2;
        EXPECT_TRUE(same_color(display.ScreenPixel(OnScreen(middle, middle)), kCellColor));
        float min = 0, max = 0;
        app->scrollView->ScrollBar(B_VERTICAL)->GetRange(&min, &max);
        // The bar's own maximum has to agree with where End went, 49420 at zoom 5.
        EXPECT_EQ(max, last - 585);

        ASSERT_TRUE(TypeToBoard(B_HOME));
        EXPECT_EQ(Origin(), BPoint(0, 0));
        EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(0, 0)), kCellColor));
    }
}

TEST_F(BoardKeysTest, ARangeFollowsTheWindowsSize) {
    ASSERT_TRUE(display.ResizeAsUser(app->boardWindow, BRect(100, 100, 900, 650)));
    // The scroll range has to follow the new size before End makes use of it.
    ASSERT_TRUE(Settle());
    // With 150016 board pixels each way at zoom 15, End should stop at 149230 across and 149480
    // down; a range left over from the 586-pixel view would give 149430 for both.
    ASSERT_TRUE(TypeToBoard(B_END));
    // 200 pixels wider and 50 lower, the view shows 786 x 536 of them.
    EXPECT_EQ(Origin(), BPoint(150015 + 1 - 786, 150015 + 1 - 536));
}

TEST_F(BoardKeysTest, AZoomChangeKeepsTheTopLeftCell) {
    struct Case {
        BPoint origin;
        int32 from, to;
        BPoint expected;
    };
    // The expected origin is the whole cell number times the new zoom. From (607, 1064) at zoom
    // 15, 607 / 15 gives cell 40 and 1064 / 15 gives cell 70, so zoom 25 puts the origin at (1000,
    // 1750); the part of a cell scrolled past is dropped.
    const Case cases[] = {
        {{0, 0}, 15, 25, {0, 0}},
        {{600, 1050}, 15, 25, {1000, 1750}},
        {{607, 1064}, 15, 25, {1000, 1750}}, // within cell (40, 70)
        {{1000, 1750}, 25, 5, {200, 350}},
        {{75, 0}, 5, 15, {225, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.origin.x << ", " << c.origin.y << " at " << c.from << " to " << c.to);
        ASSERT_TRUE(SetSliderValue(app->zoomSlider, c.from));
        // Scrolling comes after the first zoom is set, since setting the zoom moves the origin
        // itself.
        ScrollTo(c.origin);
        ASSERT_TRUE(SetSliderValue(app->zoomSlider, c.to));
        EXPECT_EQ(Origin(), c.expected);
    }
}

TEST_F(BoardKeysTest, TheWheelAndTheScrollingKeysMoveTheBoard) {
    struct Case {
        const char* what;
        BPoint from;
        std::function<void()> act;
        BPoint to;
    };
    const BPoint onBoard(400, 400);
    // A wheel notch is 48 pixels, three arrow steps of 16, and a page is the view's 586 pixels
    // less 16, or 570. Moves towards zero start far enough out that the board's edge does not cut
    // them short: two notches up from 200 end at 104.
    const Case cases[] = {
        {"a notch down",
         {0, 0},
         [&] {
             display.TurnWheel(onBoard, {0, 1});
         },
         {0, 48}},
        {"two notches up",
         {0, 200},
         [&] {
             display.TurnWheel(onBoard, {0, -2});
         },
         {0, 104}},
        {"a notch with Shift",
         {0, 0},
         [&] {
             display.TurnWheel(onBoard, {0, 1}, B_SHIFT_KEY);
         },
         {48, 0}},
        {"the horizontal wheel",
         {0, 0},
         [&] {
             display.TurnWheel(onBoard, {1, 0});
         },
         {48, 0}},
        {"down arrow",
         {0, 0},
         [&] { display.TypeKey(B_DOWN_ARROW, 0, app->boardWindow); },
         {0, 16}},
        {"left arrow",
         {100, 0},
         [&] { display.TypeKey(B_LEFT_ARROW, 0, app->boardWindow); },
         {84, 0}},
        {"page down", {0, 0}, [&] { display.TypeKey(B_PAGE_DOWN, 0, app->boardWindow); }, {0, 570}},
        {"page up", {0, 1000}, [&] { display.TypeKey(B_PAGE_UP, 0, app->boardWindow); }, {0, 430}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollTo(c.from);
        // The actions drop what the display calls return, so it is the origin below that shows
        // whether the input arrived.
        c.act();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Origin(), c.to);
    }
}

TEST_F(BoardKeysTest, SpaceStepsOneGenerationWhileStopped) {
    // One generation turns a row of three: (6, 4) and (6, 6) have three live neighbours and are
    // born, while (5, 5) and (7, 5) have one and die. A second generation turns it back.
    const Cells lying = {{5, 5}, {6, 5}, {7, 5}};
    const Cells upright = {{6, 4}, {6, 5}, {6, 6}};
    SetBoard(lying);
    ASSERT_TRUE(Settle());
    for (const Cells& next : {upright, lying}) {
        ASSERT_TRUE(TypeToBoard(B_SPACE));
        EXPECT_EQ(cellsOf(World()), next);
        EXPECT_EQ(cellsOf(ViewWorld()), next);
        // Cell (6, 4) is alive only in the upright position, so this pixel tells the two
        // generations apart on the screen.
        EXPECT_TRUE(same_color(display.ScreenPixel(CellCentre(6, 4)),
                               next == upright ? kCellColor : kBackground));
    }
    EXPECT_EQ(ComputeThreadInfo().state, B_THREAD_SUSPENDED) << "a step starts nothing";
}

TEST_F(BoardKeysTest, SpaceWhileRunningAddsNoGeneration) {
    SetBoard({{5, 5}, {6, 5}, {7, 5}});
    ASSERT_TRUE(TypeToBoard(B_ENTER));
    // Suspended at some other point, the thread could be holding compute_sem, and whatever needs
    // that would wait for as long as it stays suspended.
    ASSERT_TRUE(WaitUntilPausing());
    // Held in its pause, the compute thread makes no generation while Space is tried.
    ASSERT_EQ(suspend_thread(ComputeThread()), B_OK);
    // Copied after the thread is suspended, so no generation can fall between this copy and the
    // key.
    const Board before = World();
    ASSERT_TRUE(TypeToBoard(B_SPACE));
    EXPECT_EQ(cellsOf(World()), cellsOf(before));
    ASSERT_EQ(resume_thread(ComputeThread()), B_OK);
    // Return stops the simulation again, so the test does not end with it running; the thread has
    // to be resumed first to be able to act on that.
    ASSERT_TRUE(TypeToBoard(B_ENTER));
}

TEST_F(BoardKeysTest, ReturnStartsAndStopsAsTheButtonDoes) {
    EXPECT_STREQ(StartLabel(), "Start");
    ASSERT_TRUE(TypeToBoard(B_ENTER));
    EXPECT_STREQ(StartLabel(), "Stop");
    EXPECT_NE(ComputeThreadInfo().state, B_THREAD_SUSPENDED);
    ASSERT_TRUE(TypeToBoard(B_ENTER));
    EXPECT_STREQ(StartLabel(), "Start");
    // The label changes with the key, but the thread suspends in its own time, so its state is
    // waited for.
    EXPECT_TRUE(display.WaitUntil([&] { return ComputeThreadInfo().state == B_THREAD_SUSPENDED; }));
}

TEST_F(BoardKeysTest, PlusAndMinusMoveTheZoomSliderWithinItsLimits) {
    struct Case {
        int32 from;
        uint32 key;
        int32 to;
    };
    const Case cases[] = {
        {15, '+', 16}, {16, '=', 17}, {17, '-', 16}, {24, '+', 25},
        {25, '+', 25}, {6, '-', 5},   {5, '-', 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << char(c.key) << "' at " << c.from);
        ASSERT_TRUE(SetSliderValue(app->zoomSlider, c.from));
        ASSERT_TRUE(TypeToBoard(c.key));
        EXPECT_EQ(app->zoomSlider->Value(), c.to);
        EXPECT_EQ(zoom.load(), c.to);
    }
    // - at 5 leaves the slider there and goes on below its range, to 4 pixels a cell: no grid
    // lines any more.
    EXPECT_EQ(ViewScale(), pixelsPerCell(4));
    EXPECT_TRUE(same_color(display.ScreenPixel(kBoardOrigin + BPoint(5, 2)), kBackground));
}

TEST_F(BoardKeysTest, WithoutTheControlsWindowOnlyTheScrollingKeysWork) {
    // A row of three changes shape with a single generation, so a step made by Space would alter
    // this board.
    SetBoard({{5, 5}, {6, 5}, {7, 5}});
    const thread_id compute = ComputeThread();
    // Made while the window still exists: closing deletes the window, and the messenger can still
    // be asked about it afterwards.
    const BMessenger controls(app->controlsWindow);
    ASSERT_TRUE(display.ClickCloseBox(app->controlsWindow));
    ASSERT_TRUE(WaitUntilGone(controls));
    for (uint32 key : {uint32(B_SPACE), uint32(B_ENTER), uint32('+'), uint32('-')})
        ASSERT_TRUE(TypeToBoard(key));
    EXPECT_EQ(cellsOf(World()), (Cells{{5, 5}, {6, 5}, {7, 5}}));
    EXPECT_EQ(zoom.load(), 15);
    thread_info info;
    ASSERT_EQ(get_thread_info(compute, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    // Scrolling belongs to the board window itself, so an arrow still moves it 16 pixels.
    ASSERT_TRUE(TypeToBoard(B_DOWN_ARROW));
    EXPECT_EQ(Origin(), BPoint(0, 16));
}

} // namespace
} // namespace system_test
