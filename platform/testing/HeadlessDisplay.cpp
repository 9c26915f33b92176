// SPDX-License-Identifier: MIT
#include "platform/testing/HeadlessDisplay.h"

#include "platform/desktop/DesktopFileChooser.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/RoundTrips.h"
#include "platform/interface/private/WindowList.h"
#include "platform/interface/private/WindowSurface.h"
#include "platform/translation/Png.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform::testing {

namespace {

// Also what ScreenPixel returns for a point off the screen, so a pixel that really is magenta
// looks the same as a miss.
constexpr rgb_color kNoPixel = {255, 0, 255, 255};

// Microseconds on the steady clock, so that setting the wall clock cannot stretch or cut a
// deadline.
bigtime_t now() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// lround takes halves away from zero: 361.5 becomes 362 and -0.5 becomes -1.
IntRect pixels_of(const BRect& rect) {
    return {int32(std::lround(rect.left)), int32(std::lround(rect.top)),
            int32(std::lround(rect.right)), int32(std::lround(rect.bottom))};
}

} // namespace

HeadlessDisplay::HeadlessDisplay(int32 width, int32 height, int32 scale) {
    DisplayServer::UseHeadless();
    // The desktop's file chooser would open on the developer's real desktop; a test that wants
    // one names its own bus afterwards.
    DesktopFileChooser::UseBus("");
    std::string reason;
    if (DisplayServer::Start(&reason) != B_OK || HeadlessServer::Get() == nullptr) {
        std::fprintf(stderr, "the headless display server did not start: %s\n", reason.c_str());
        std::abort();
    }
    fServer = HeadlessServer::Get();
    fServer->SetScreenFrame({0, 0, width - 1, height - 1});
    if (!fServer->SetScale(scale)) {
        std::fprintf(stderr, "the headless display server cannot take the scale %d\n", int(scale));
        std::abort();
    }
}

int32 HeadlessDisplay::DeviceBorder(BWindow* window) const {
    return window->BorderWidth() * fServer->Scale();
}

// The deadline is fixed once and each round gets what is left of it: after a round of 2 seconds, a
// timeout of 5 leaves 3 for the next. A timeout of zero fails without any round.
bool HeadlessDisplay::Settle(bigtime_t timeout) {
    bigtime_t deadline = now() + timeout;
    for (;;) {
        bigtime_t left = deadline - now();
        if (left <= 0)
            return false;
        std::vector<BMessenger> windows = WindowList::Windows();
        RoundTrips::Result result = RoundTrips::Get().Run(windows, left);
        if (!result.answered)
            return false;
        // An idle round is not enough: a window opened meanwhile was not in the list that was
        // asked. The list must be unchanged too, or another round runs with the new one.
        if (result.idle && WindowList::Windows() == windows)
            return true;
    }
}

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of zero. It runs on the calling thread.
bool HeadlessDisplay::WaitUntil(const std::function<bool()>& condition, bigtime_t timeout) {
    bigtime_t deadline = now() + timeout;
    while (!condition()) {
        if (now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void HeadlessDisplay::MoveMouse(BPoint where) {
    fServer->InjectMouseMoved(where);
}

void HeadlessDisplay::Press(BPoint where, uint32 buttons) {
    fServer->InjectMouseDown(where, buttons);
}

void HeadlessDisplay::Release(BPoint where, uint32 buttons) {
    fServer->InjectMouseUp(where, buttons);
}

void HeadlessDisplay::Click(BPoint where, uint32 buttons) {
    MoveMouse(where);
    Press(where, buttons);
    Release(where, buttons);
}

void HeadlessDisplay::Drag(BPoint from, BPoint to, int32 steps, uint32 buttons) {
    MoveMouse(from);
    Press(from, buttons);
    for (int32 i = 1; i <= steps; ++i) {
        // Dragging from x 0 to x 100 in 4 steps moves to 25, 50, 75 and 100. With zero steps the
        // loop is skipped, and only the release carries the end point.
        float share = float(i) / float(steps);
        MoveMouse(BPoint(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share));
    }
    Release(to, buttons);
}

void HeadlessDisplay::TurnWheel(BPoint where, BPoint notches, uint32 modifiers) {
    fServer->InjectMouseWheel(where, notches, modifiers);
}

bool HeadlessDisplay::TypeKey(uint32 key, uint32 modifiers, BWindow* window, int32 positionDigit) {
    return fServer->InjectKey(key, modifiers, window != nullptr ? window->NativeWindow() : 0,
                              positionDigit);
}

bool HeadlessDisplay::ClickCloseBox(BWindow* window) {
    return fServer->RequestClose(window->NativeWindow());
}

bool HeadlessDisplay::ResizeAsUser(BWindow* window, BRect contentFrame) {
    IntRect frame = pixels_of(contentFrame);
    int32 border = DeviceBorder(window);
    return fServer->ChangeFrameAsUser(
        window->NativeWindow(),
        {frame.left - border, frame.top - border, frame.right + border, frame.bottom + border});
}

bool HeadlessDisplay::DestroyFromOutside(BWindow* window) {
    return fServer->DestroyFromOutside(window->NativeWindow());
}

std::vector<BMessenger> HeadlessDisplay::Windows() {
    return WindowList::Windows();
}

BWindow* HeadlessDisplay::LockWindow(const BMessenger& window) {
    return WindowList::LockWindow(window);
}

BPoint HeadlessDisplay::ContentOrigin(const HeadlessServer::WindowInfo& window) {
    const int32 border = window.settings.decorated ? 0
                                                   : WindowSurface::B_WINDOW_BORDER_WIDTH *
                                                         HeadlessServer::Get()->Scale();
    return BPoint(float(window.frame.left + border), float(window.frame.top + border));
}

PixelBuffer HeadlessDisplay::ScreenPixels() {
    return fServer->ScreenPixels();
}

// Fetches the whole screen for one pixel; to look at many, call ScreenPixels once and read from
// its result.
rgb_color HeadlessDisplay::ScreenPixel(BPoint where) {
    PixelBuffer screen = ScreenPixels();
    int32 x = int32(std::lround(where.x)), y = int32(std::lround(where.y));
    if (!screen.Bounds().Contains(x, y))
        return kNoPixel;
    return unpack_color(screen.Pixel(x, y));
}

std::optional<PixelBuffer> HeadlessDisplay::WindowPixels(BWindow* window) {
    std::optional<PixelBuffer> native = fServer->WindowPixels(window->NativeWindow());
    if (!native)
        return std::nullopt;
    int32 border = DeviceBorder(window);
    PixelBuffer content(native->Width() - 2 * border, native->Height() - 2 * border);
    content.CopyFrom(*native, native->Bounds(), -border, -border);
    return content;
}

rgb_color HeadlessDisplay::WindowPixel(BWindow* window, BPoint where) {
    std::optional<PixelBuffer> pixels = WindowPixels(window);
    int32 x = int32(std::lround(where.x)), y = int32(std::lround(where.y));
    if (!pixels || !pixels->Bounds().Contains(x, y))
        return kNoPixel;
    return unpack_color(pixels->Pixel(x, y));
}

status_t HeadlessDisplay::SaveScreen(const char* path) {
    return write_png(path, ScreenPixels());
}

// Without native pixels it returns B_BAD_VALUE before touching the file.
status_t HeadlessDisplay::SaveWindow(BWindow* window, const char* path) {
    std::optional<PixelBuffer> pixels = WindowPixels(window);
    return pixels ? write_png(path, *pixels) : B_BAD_VALUE;
}

} // namespace platform::testing
