// SPDX-License-Identifier: MIT
#include "platform/interface/StringView.h"

#include "tests/platform/interface/ControlTest.h"

namespace control_test {
namespace {

constexpr BRect kCaptionFrame(15, 140, 185, 160);
constexpr rgb_color kRowColor = {206, 206, 206, 255};

// The columns and rows where the view's pixels differ from `background`.
struct Ink {
    // Starts inside out, so the first differing pixel sets all four edges. A right edge still at
    // -1 means nothing was drawn.
    float left = 1e9, top = 1e9, right = -1, bottom = -1;
};

class StringViewTest : public ControlTest {
protected:
    Ink InkOf(BView* view, rgb_color background) {
        Ink ink;
        BRect bounds = view->Bounds();
        for (float y = bounds.top; y <= bounds.bottom; ++y) {
            for (float x = bounds.left; x <= bounds.right; ++x) {
                if (Pixel(view, BPoint(x, y)) == background)
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        return ink;
    }
};

TEST_F(StringViewTest, AlignedLeftRightOrCentredAndCentredOnItsHeight) {
    BStringView* left = Add(new BStringView(kCaptionFrame, "left", "Background color:"));
    BStringView* right = Add(new BStringView(kCaptionFrame.OffsetByCopy(0, 30), "right", "Moxcel"));
    BStringView* centre =
        Add(new BStringView(kCaptionFrame.OffsetByCopy(0, 60), "centre", "Moxcel"));
    right->SetAlignment(B_ALIGN_RIGHT);
    centre->SetAlignment(B_ALIGN_CENTER);
    Show();
    // Width is 170 and height 20, so centred text must have its middle within 2 of 85.
    float width = kCaptionFrame.Width(), height = kCaptionFrame.Height();
    Ink atLeft = InkOf(left, kPanelColor);
    Ink atRight = InkOf(right, kPanelColor);
    Ink inMiddle = InkOf(centre, kPanelColor);
    EXPECT_LE(atLeft.left, 2);
    EXPECT_GE(atRight.right, width - 2);
    EXPECT_NEAR((inMiddle.left + inMiddle.right) / 2, width / 2, 2);
    for (const Ink& ink : {atLeft, atRight, inMiddle}) {
        EXPECT_GT(ink.top, 0);
        EXPECT_LT(ink.bottom, height);
        // For example, ink from row 5 to row 15 leaves 5 above and 20 - 15 = 5 below.
        EXPECT_NEAR(ink.top, height - ink.bottom, 4) << "about as much room above as below";
    }
}

TEST_F(StringViewTest, TakesItsParentsColourAndFollowsItsText) {
    BView* row =
        Add(new BView(BRect(0, 40, 200, 80), "row", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
    // The label is given no view colour of its own, so the match checked below has to come from
    // this parent.
    row->SetViewColor(kRowColor);
    auto* label = new BStringView(BRect(10, 3, 180, 33), "Pat1String", "'DROP'");
    label->SetFontSize(18.0f);
    row->AddChild(label);
    Show();
    EXPECT_EQ(label->ViewColor(), kRowColor);
    Ink big = InkOf(label, kRowColor);
    ASSERT_GE(big.right, 0) << "text is drawn";
    EXPECT_GT(big.bottom - big.top, 10) << "at 18 points, capitals are 13 pixels tall";

    Locked([&] { label->SetText("'TOAD'"); });
    EXPECT_STREQ(label->Text(), "'TOAD'");
    Ink other = InkOf(label, kRowColor);
    // The two words differ in width, so a moved right edge shows that SetText() led to a redraw.
    EXPECT_NE(other.right, big.right);
    Locked([&] { label->SetText(nullptr); });
    EXPECT_EQ(label->Text(), nullptr);
    EXPECT_LT(InkOf(label, kRowColor).right, 0) << "nothing but the view colour";
}

} // namespace
} // namespace control_test
