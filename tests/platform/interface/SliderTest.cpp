// SPDX-License-Identifier: MIT
#include "platform/interface/Slider.h"

#include "tests/platform/interface/ControlTest.h"

#include <climits>

namespace control_test {
namespace {

using RecordingSlider = Recording<BSlider>;

constexpr BRect kZoomFrame(15, 40, 185, 60);
constexpr BRect kSpeedFrame(15, 85, 185, 105);

// The object is a RecordingSlider behind a BSlider pointer, which is what lets the fixture cast it
// back. The caller takes ownership.
BSlider* panel_slider(BRect frame, const char* name, const char* label, uint32 code, int32 low,
                      int32 high, int32 value) {
    auto* slider = new RecordingSlider(frame, name, label, new BMessage(code), low, high,
                                       B_BLOCK_THUMB, B_FOLLOW_LEFT | B_FOLLOW_TOP,
                                       B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
    slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
    slider->SetHashMarkCount(5);
    slider->SetValue(value);
    return slider;
}

TEST(SliderSizeTest, TakesItsNaturalHeightFromTheTopOfItsFrame) {
    std::unique_ptr<BSlider> zoom(panel_slider(kZoomFrame, "zoom", "Zoom:", 'szlv', 5, 25, 15));
    std::unique_ptr<BSlider> speed(panel_slider(kSpeedFrame, "speed", "Speed:", 'sslv', 1, 9, 5));
    for (BSlider* slider : {zoom.get(), speed.get()}) {
        EXPECT_EQ(slider->Frame().Height(), slider->NaturalHeight());
        EXPECT_EQ(slider->Frame().left, 15);
        EXPECT_EQ(slider->Frame().right, 185);
    }
    EXPECT_EQ(zoom->Frame().top, 40);
    EXPECT_LT(zoom->Frame().bottom, 85) << "above the speed slider";
    EXPECT_EQ(speed->Frame().top, 85);
    EXPECT_LT(speed->Frame().bottom, 134) << "above the panel's ridge";

    // Room for each part only while it is there.
    float withHashMarks = zoom->NaturalHeight();
    zoom->SetHashMarks(B_HASH_MARKS_NONE);
    EXPECT_LT(zoom->Frame().Height(), withHashMarks);
    zoom->SetHashMarks(B_HASH_MARKS_BOTH);
    EXPECT_GT(zoom->Frame().Height(), withHashMarks);
    zoom->SetHashMarks(B_HASH_MARKS_BOTTOM);
    zoom->SetLimitLabels("5", "25");
    EXPECT_GT(zoom->Frame().Height(), withHashMarks);
    zoom->SetLimitLabels(nullptr, nullptr);
    zoom->SetLabel(nullptr);
    EXPECT_LT(zoom->Frame().Height(), withHashMarks);
}

TEST(SliderRangeTest, SetValueClampsToTheRange) {
    std::unique_ptr<BSlider> zoom(panel_slider(kZoomFrame, "zoom", "Zoom:", 'szlv', 5, 25, 15));
    // Pairs of the value given and the value kept, with both ends of the range, their neighbours
    // and the extremes of int32.
    const std::pair<int32, int32> cases[] = {{INT_MIN, 5}, {-3, 5},  {4, 5},   {5, 5},
                                             {16, 16},     {25, 25}, {26, 25}, {INT_MAX, 25}};
    for (auto [given, kept] : cases) {
        zoom->SetValue(given);
        EXPECT_EQ(zoom->Value(), kept) << "given " << given;
    }
    // The loop leaves the value at 25, so narrowing the limits must itself clamp it to 12.
    zoom->SetLimits(10, 12);
    EXPECT_EQ(zoom->Value(), 12);
    // Limits given the wrong way round, 9 down to 1, leave the value at the low limit, 9.
    BSlider upsideDown(kZoomFrame, "odd", nullptr, nullptr, 9, 1);
    upsideDown.SetValue(5);
    EXPECT_EQ(upsideDown.Value(), 9);
}

class SliderTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        zoom = static_cast<RecordingSlider*>(
            Add(panel_slider(kZoomFrame, "zoom", "Zoom:", 'szlv', 5, 25, 15)));
        speed = static_cast<RecordingSlider*>(
            Add(panel_slider(kSpeedFrame, "speed", "Speed:", 'sslv', 1, 9, 5)));
        Show();
    }

    // A point on the bar's height at `x`.
    BPoint OnBar(BSlider* slider, float x) { return BPoint(x, BarY(slider)); }

    // The bar's height: the middle of the rows below the label where the bar's border runs
    // the slider's whole width.
    float BarY(BSlider* slider) {
        float last = slider->Bounds().bottom;
        for (float y = 0; y <= last; ++y) {
            // Both ends must differ from the panel colour, so a row marked at one end alone, as by
            // label text, is passed over. The two rows added step from the border into the bar.
            if (Pixel(slider, BPoint(2, y)) != kPanelColor &&
                Pixel(slider, BPoint(slider->Bounds().right - 2, y)) != kPanelColor)
                return y + 2;
        }
        // Reports without ASSERT, which cannot be used in a function that returns a value.
        ADD_FAILURE() << "no bar found";
        return 0;
    }

    RecordingSlider* zoom = nullptr;
    RecordingSlider* speed = nullptr;
};

TEST_F(SliderTest, EveryWholeValueIsReachedByDraggingAcross) {
    for (RecordingSlider* slider : {zoom, speed}) {
        int32 low = 0, high = 0;
        slider->GetLimits(&low, &high);
        float right = slider->Bounds().right;
        // The press at the left end is away from the thumb, which stands mid-range, yet the lowest
        // value must come first. Each value must be sent once, in order: 25 - 5 + 1 = 21 messages
        // for zoom and 9 for speed.
        Drag(slider, OnBar(slider, 0), OnBar(slider, right), int32(right));
        std::vector<int32> expected;
        for (int32 value = low; value <= high; ++value)
            expected.push_back(value);
        EXPECT_EQ(slider->SentValues(), expected) << slider->Name();
    }
    std::vector<uint32> codes = window->Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), uint32('szlv')), 21);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), uint32('sslv')), 9);
}

TEST_F(SliderTest, DragsFarOutsideStopAtTheEnds) {
    BPoint start = OnBar(zoom, zoom->Bounds().Width() / 2);
    Drag(zoom, start, start + BPoint(900, 400));
    EXPECT_EQ(zoom->Value(), 25);
    // The thumb now stands at the right end, so this drag starts on the bare bar near the left.
    Drag(zoom, OnBar(zoom, 20), OnBar(zoom, -900) + BPoint(0, -300));
    EXPECT_EQ(zoom->Value(), 5);
    for (int32 value : zoom->SentValues()) {
        EXPECT_GE(value, 5);
        EXPECT_LE(value, 25);
    }
    EXPECT_EQ(zoom->SentValues().back(), 5);
    EXPECT_EQ(speed->Value(), 5) << "the other slider is untouched";
}

TEST_F(SliderTest, TheThumbTakenOffCentreDoesNotJump) {
    // The thumb stands at 15, in the middle; one value is 8 pixels wide here, so a thumb that
    // jumped to the pointer would move by one.
    BPoint onThumbsEdge(zoom->Bounds().Width() / 2 + 5, BarY(zoom));
    Click(zoom, onThumbsEdge);
    EXPECT_EQ(zoom->Value(), 15);
    EXPECT_TRUE(zoom->SentValues().empty());
    Drag(zoom, onThumbsEdge, onThumbsEdge + BPoint(8, 0));
    EXPECT_EQ(zoom->Value(), 16);
}

TEST_F(SliderTest, SetValueDrawsTheThumbElsewhereAndSendsNothing) {
    float y = BarY(zoom);
    // BarY() is two rows below the bar's top border, so this point is three rows above the bar. It
    // shows the panel until the block thumb, which is taller than the bar, stands there.
    rgb_color atStart = Pixel(zoom, BPoint(zoom->Bounds().left + 5, y - 5));
    Locked([&] { zoom->SetValue(5); });
    EXPECT_NE(Pixel(zoom, BPoint(zoom->Bounds().left + 5, y - 5)), atStart)
        << "the thumb now stands at the left end";
    EXPECT_TRUE(window->Codes().empty());
}

TEST_F(SliderTest, FiveHashMarksUnderTheBar) {
    float y = zoom->Bounds().bottom - 1;
    int32 marks = 0;
    bool inMark = false;
    for (float x = 0; x <= zoom->Bounds().right; ++x) {
        bool marked = Pixel(zoom, BPoint(x, y)) != kPanelColor;
        // Counts the first pixel of each run, so a mark several pixels wide counts once.
        marks += marked && !inMark;
        inMark = marked;
    }
    EXPECT_EQ(marks, 5);
}

TEST_F(SliderTest, ArrowKeysMoveTheFocusedSliderByOneWithinTheRange) {
    Locked([&] { speed->MakeFocus(); });
    const std::pair<uint32, int32> keys[] = {
        {B_RIGHT_ARROW, 6}, {B_UP_ARROW, 7}, {B_LEFT_ARROW, 6}, {B_DOWN_ARROW, 5}};
    for (auto [key, expected] : keys) {
        Type(key);
        EXPECT_EQ(speed->Value(), expected);
    }
    Locked([&] { speed->SetValue(9); });
    Type(B_RIGHT_ARROW);
    EXPECT_EQ(speed->Value(), 9);
    // Neither SetValue(9) nor the key pressed at the upper limit sent anything.
    EXPECT_EQ(speed->SentValues(), (std::vector<int32>{6, 7, 6, 5}));
}

} // namespace
} // namespace control_test
