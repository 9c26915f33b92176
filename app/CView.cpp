// SPDX-License-Identifier: MIT
#include "app/CView.h"

namespace {

constexpr rgb_color kRidgeLight = {239, 239, 239, 255};
constexpr rgb_color kRidgeDark = {162, 162, 162, 255};
// Between the speed slider and the colours, and between the colours and the buttons.
constexpr float kRidges[] = {134, 429};

} // namespace

CView::CView(BRect frame, const char* name) : BView(frame, name, B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {}

CView::~CView() = default;

void CView::Draw(BRect) {
    SetHighColor(kRidgeLight);
    for (float y : kRidges)
        StrokeLine(BPoint(0, y), BPoint(200, y), B_SOLID_HIGH);
    SetHighColor(kRidgeDark);
    for (float y : kRidges)
        StrokeLine(BPoint(0, y + 1), BPoint(200, y + 1), B_SOLID_HIGH);
}
