// SPDX-License-Identifier: MIT
#pragma once

// A line of text, a label: drawn in the view's font and high colour (the panel's text colour to
// begin with), aligned left, right or centred, and centred on the frame's height. It draws
// nothing else: its view colour is its parent's, taken when it is attached.
//
// Threads: a view like any other; Text() and SetText() are for the window's thread or a thread
// that holds the window's lock.

#include "platform/interface/View.h"

#include <string>

class BStringView : public BView {
public:
    BStringView(BRect frame, const char* name, const char* text,
                uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
    ~BStringView() override;

    // Null text is none.
    void SetText(const char* text);
    // Null when there is no text.
    const char* Text() const { return fHasText ? fText.c_str() : nullptr; }
    void SetAlignment(alignment flag);
    alignment Alignment() const { return fAlignment; }

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    // The text's width and one line's height.
    void GetPreferredSize(float* width, float* height) override;

private:
    std::string fText;
    bool fHasText = false;
    alignment fAlignment = B_ALIGN_LEFT;
};
