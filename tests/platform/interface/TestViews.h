// SPDX-License-Identifier: MIT
#pragma once

// Views and windows whose hooks a test sets and whose calls they record. Hooks run on the
// window's thread; the test reads the records after Settle(), or under the window's lock.

#include "platform/interface/View.h"
#include "platform/interface/Window.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace interface_test {

class TestView : public BView {
public:
    explicit TestView(BRect frame, const char* name = "test view",
                      uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                      uint32 flags = B_WILL_DRAW)
        : BView(frame, name, resizingMode, flags) {}

    struct Moved {
        BPoint where;
        uint32 transit;
    };

    void Draw(BRect updateRect) override {
        updates.push_back(updateRect);
        if (onDraw)
            onDraw(updateRect);
    }
    void MouseDown(BPoint where) override {
        downs.push_back(where);
        if (onMouseDown)
            onMouseDown(where);
    }
    void MouseUp(BPoint where) override { ups.push_back(where); }
    void MouseMoved(BPoint where, uint32 transit, const BMessage*) override {
        moves.push_back({where, transit});
    }
    void KeyDown(const char* bytes, int32 numBytes) override {
        keys.emplace_back(bytes, size_t(numBytes));
        if (leavesKeys)
            BView::KeyDown(bytes, numBytes);
    }
    void FrameResized(float width, float height) override {
        resizes.push_back(BPoint(width, height));
    }
    void AttachedToWindow() override { attached++; }
    void DetachedFromWindow() override { detached++; }

    std::function<void(BRect)> onDraw;
    std::function<void(BPoint)> onMouseDown;
    // Keys are recorded, and then left to the base as a view that does not want them does.
    bool leavesKeys = false;
    std::vector<BRect> updates;
    std::vector<BPoint> downs;
    std::vector<BPoint> ups;
    std::vector<Moved> moves;
    std::vector<std::string> keys;
    std::vector<BPoint> resizes;
    int attached = 0;
    int detached = 0;
};

// Tells the test when it is destroyed.
class WatchedView : public BView {
public:
    WatchedView(BRect frame, std::atomic<bool>* destroyed)
        : BView(frame, "watched", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fDestroyed(destroyed) {}
    ~WatchedView() override { *fDestroyed = true; }

private:
    std::atomic<bool>* fDestroyed;
};

// A view that fills its update area with its high colour.
class FilledView : public TestView {
public:
    FilledView(BRect frame, rgb_color color, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP)
        : TestView(frame, "filled", resizingMode) {
        SetHighColor(color);
        onDraw = [this](BRect update) { FillRect(update); };
    }
};

// A window whose message hook, quitting and resizing a test sets or records.
class TestWindow : public BWindow {
public:
    TestWindow(BRect frame, const char* title, window_type type, uint32 flags = 0)
        : BWindow(frame, title, type, flags) {}
    TestWindow(BRect frame, const char* title, window_look look, uint32 flags = 0)
        : BWindow(frame, title, look, B_NORMAL_WINDOW_FEEL, flags) {}
    void MessageReceived(BMessage* message) override {
        if (onMessage)
            onMessage(message);
        else
            BWindow::MessageReceived(message);
    }
    bool QuitRequested() override { return allowQuit; }
    void FrameResized(float width, float height) override {
        resizes.push_back(BPoint(width, height));
    }

    std::function<void(BMessage*)> onMessage;
    std::atomic<bool> allowQuit{true};
    std::vector<BPoint> resizes;
};

} // namespace interface_test
