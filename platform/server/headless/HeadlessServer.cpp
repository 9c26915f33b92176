// SPDX-License-Identifier: MIT
#include "platform/server/headless/HeadlessServer.h"

#include "platform/server/DeviceScaleChoice.h"

#include <utility>

namespace platform {

HeadlessServer::HeadlessServer() = default;

HeadlessServer* HeadlessServer::Get() {
    return dynamic_cast<HeadlessServer*>(DisplayServer::Get());
}

IntRect HeadlessServer::ScreenFrame() {
    WaitForAnswer();
    std::lock_guard lock(fLock);
    return fScreen;
}

void HeadlessServer::SetWindowIcons(std::vector<WindowIcon> icons) {
    std::lock_guard lock(fLock);
    fIcons = std::move(icons);
}

std::vector<WindowIcon> HeadlessServer::WindowIcons() {
    std::lock_guard lock(fLock);
    return fIcons;
}

NativeWindowId HeadlessServer::OpenWindow(const NativeWindowSettings& settings,
                                          NativeEventSink* sink) {
    if (settings.frame.IsEmpty() || !sink)
        return B_BAD_VALUE;
    WaitForAnswer();
    NativeWindowId id;
    {
        std::lock_guard lock(fLock);
        id = fNextId++;
        PixelBuffer pixels(settings.frame.Width(), settings.frame.Height(), B_UNPRESENTED_PIXEL);
        fWindows.emplace(id, Window{settings, std::move(pixels)});
    }
    fRouter.AddWindow(id, settings.frame, sink);
    return id;
}

void HeadlessServer::CloseWindow(NativeWindowId window) {
    fRouter.RemoveWindow(window);
    WaitForAnswer();
    std::lock_guard lock(fLock);
    fWindows.erase(window);
}

void HeadlessServer::SetTitle(NativeWindowId window, const std::string& title) {
    WaitForAnswer();
    std::lock_guard lock(fLock);
    auto it = fWindows.find(window);
    if (it != fWindows.end())
        it->second.settings.title = title;
}

void HeadlessServer::SetFrame(NativeWindowId window, const IntRect& frame) {
    WaitForAnswer();
    if (frame.IsEmpty() || !fRouter.SetFrame(window, frame))
        return;
    ResizePixels(window, frame);
}

void HeadlessServer::Raise(NativeWindowId window) {
    WaitForAnswer();
    fRouter.Raise(window);
}

void HeadlessServer::Present(NativeWindowId window, const PixelBuffer& pixels,
                             const IntRect& area) {
    std::lock_guard lock(fLock);
    auto it = fWindows.find(window);
    if (it != fWindows.end())
        it->second.pixels.CopyFrom(pixels, area, area.left, area.top);
}

PointerState HeadlessServer::CurrentPointer() {
    return fRouter.Pointer();
}

void HeadlessServer::SetTakesText(NativeWindowId window, bool takes) {
    std::lock_guard lock(fLock);
    if (auto it = fWindows.find(window); it != fWindows.end())
        it->second.takesText = takes;
}

bool HeadlessServer::TakesText(NativeWindowId window) {
    std::lock_guard lock(fLock);
    auto it = fWindows.find(window);
    return it != fWindows.end() && it->second.takesText;
}

void HeadlessServer::SetStalled(bool stalled) {
    fAnswers.Give([&] { fStalled = stalled; });
}

void HeadlessServer::SetAnswerBound(std::chrono::steady_clock::duration bound) {
    fAnswers.SetBound(bound);
}

void HeadlessServer::WaitForAnswer() {
    if (!fAnswers.Wait([this] { return !fStalled; }))
        EndWithoutAnswer();
}

bool HeadlessServer::SetScale(int32 scale) {
    std::lock_guard lock(fLock);
    if (!fWindows.empty() || scale < 1 || scale > B_LARGEST_DEVICE_SCALE)
        return false;
    fScale = scale;
    return true;
}

void HeadlessServer::SetScreenFrame(const IntRect& frame) {
    std::lock_guard lock(fLock);
    fScreen = frame;
}

std::vector<HeadlessServer::WindowInfo> HeadlessServer::Windows() {
    std::vector<StackedWindow> stack = fRouter.Stack();
    std::lock_guard lock(fLock);
    std::vector<WindowInfo> windows;
    for (const StackedWindow& stacked : stack) {
        auto it = fWindows.find(stacked.id);
        if (it == fWindows.end())
            continue;
        NativeWindowSettings settings = it->second.settings;
        settings.frame = stacked.frame;
        windows.push_back({stacked.id, settings.title, stacked.frame, settings});
    }
    return windows;
}

NativeWindowId HeadlessServer::FocusedWindow() {
    return fRouter.Focus();
}

void HeadlessServer::InjectMouseDown(BPoint where, uint32 buttons, uint32 modifiers) {
    fRouter.MouseDown(where, buttons, modifiers);
}

void HeadlessServer::InjectMouseMoved(BPoint where, uint32 modifiers) {
    fRouter.MouseMoved(where, modifiers);
}

void HeadlessServer::InjectMouseUp(BPoint where, uint32 buttons, uint32 modifiers) {
    fRouter.MouseUp(where, buttons, modifiers);
}

void HeadlessServer::InjectMouseWheel(BPoint where, BPoint notches, uint32 modifiers) {
    fRouter.MouseWheel(where, notches, modifiers);
}

bool HeadlessServer::InjectKey(uint32 key, uint32 modifiers, NativeWindowId window,
                               int32 positionDigit, std::string typed) {
    return fRouter.KeyDown(key, modifiers, window, positionDigit, std::move(typed));
}

bool HeadlessServer::InjectDrop(BPoint where, DroppedItems items) {
    return fRouter.Drop(where, std::move(items));
}

bool HeadlessServer::RequestClose(NativeWindowId window) {
    return fRouter.RequestClose(window);
}

bool HeadlessServer::ChangeFrameAsUser(NativeWindowId window, const IntRect& frame) {
    if (frame.IsEmpty() || !fRouter.Frame(window))
        return false;
    // The pixels follow first, so the sink's redraw after FrameChanged lands at the new size.
    ResizePixels(window, frame);
    return fRouter.ChangeFrameFromOutside(window, frame);
}

bool HeadlessServer::DestroyFromOutside(NativeWindowId window) {
    if (!fRouter.LoseWindow(window))
        return false;
    std::lock_guard lock(fLock);
    fWindows.erase(window);
    return true;
}

std::optional<PixelBuffer> HeadlessServer::WindowPixels(NativeWindowId window) {
    std::lock_guard lock(fLock);
    auto it = fWindows.find(window);
    if (it == fWindows.end())
        return std::nullopt;
    return it->second.pixels;
}

PixelBuffer HeadlessServer::ScreenPixels() {
    std::vector<StackedWindow> stack = fRouter.Stack();
    std::lock_guard lock(fLock);
    PixelBuffer screen(fScreen.Width(), fScreen.Height(), B_SCREEN_BACKGROUND);
    for (const StackedWindow& stacked : stack) {
        auto it = fWindows.find(stacked.id);
        if (it == fWindows.end())
            continue;
        const PixelBuffer& pixels = it->second.pixels;
        screen.CopyFrom(pixels, pixels.Bounds(), stacked.frame.left - fScreen.left,
                        stacked.frame.top - fScreen.top);
    }
    return screen;
}

void HeadlessServer::ResizePixels(NativeWindowId window, const IntRect& frame) {
    std::lock_guard lock(fLock);
    auto it = fWindows.find(window);
    if (it != fWindows.end())
        it->second.pixels.Resize(frame.Width(), frame.Height(), B_UNPRESENTED_PIXEL);
}

} // namespace platform
