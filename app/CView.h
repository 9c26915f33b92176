// SPDX-License-Identifier: MIT
#pragma once

// The control panel's background view: it draws the ridges between the panel's three groups.

#include "platform/interface/View.h"

class CView : public BView {
public:
    CView(BRect frame, const char* name);
    ~CView() override;

    void Draw(BRect updateRect) override;
};
