// SPDX-License-Identifier: MIT
#pragma once

// The display server on SDL2: one native window per open window, on a display thread of its
// own that owns every SDL call.
//
// What it supports, on X11 (its x11/ side, on a connection of its own): the clipboard, as owner
// and reader, with texts in pieces (INCR) both ways and the hand-over to a clipboard manager at
// exit; drops of files and text with the drop point (XDND); the windows' icons (_NET_WM_ICON);
// the wheel, both ways (X buttons 4 to 7). The program always runs on X11 (SdlVideoDriver). On
// SDL's dummy driver, which only tests choose, it lacks all of these: the clipboard is SDL's
// own, in one piece and gone at exit, nothing can be dropped, and no input arrives.
//
// Threads: every method may be called from any thread but the sinks'. OpenWindow, CloseWindow,
// SetTitle, SetFrame, Raise, ScreenFrame and SetWindowIcons wait for the display thread's answer
// (it never waits for a looper, so that wait ends unless the X server stops answering; once
// quitting has begun that wait is bounded). Present copies into the server's buffer under a
// short lock and wakes the display thread without waiting for it; SetTakesText only posts. The
// clipboard never waits (see DisplayClipboard): on X11 it is X11SelectionAgent's, which also takes
// the drops on our windows and hands them to the display thread; on SDL's other drivers it is SDL's
// own. The server and its thread live until the process ends; nothing of them is destroyed at exit.

#include "platform/server/DeviceScaleChoice.h"
#include "platform/server/DisplayServer.h"
#include "platform/server/InputRouter.h"
#include "platform/server/sdl/PresentBuffer.h"
#include "platform/server/sdl/RequestQueue.h"
#include "platform/server/sdl/SdlClipboard.h"
#include "platform/server/sdl/SdlDisplay.h"
#include "platform/server/sdl/x11/X11SelectionAgent.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class SdlServer final : public DisplayServer {
public:
    // Starts the display thread and SDL on it, on `driver`, and chooses the device scale from
    // `scale` and, on X11, the X resources. Null, with a one-line reason, on failure.
    static SdlServer* Start(const DeviceScaleSources& scale, SdlVideoDriver driver,
                            std::string* reason);

    IntRect ScreenFrame() override;
    int32 Scale() override { return fScale; }
    void SetWindowIcons(std::vector<WindowIcon> icons) override;
    NativeWindowId OpenWindow(const NativeWindowSettings& settings, NativeEventSink* sink) override;
    void CloseWindow(NativeWindowId window) override;
    void SetTitle(NativeWindowId window, const std::string& title) override;
    void SetFrame(NativeWindowId window, const IntRect& frame) override;
    void Raise(NativeWindowId window) override;
    void Present(NativeWindowId window, const PixelBuffer& pixels, const IntRect& area) override;
    PointerState CurrentPointer() override;
    void SetTakesText(NativeWindowId window, bool takes) override;
    DisplayClipboard& Clipboard() override { return *fClipboard; }
    std::string ExternalWindowHandle(NativeWindowId window) override;

protected:
    void SetAnswerBound(std::chrono::steady_clock::duration bound) override;

private:
    SdlServer();

    // Chooses the clipboard, once the display thread runs, and with it the drop target.
    void StartClipboard();

    // Runs the request on the display thread and waits for it; a display that gives no answer
    // once quitting has begun ends the process. The request owns everything it captures.
    void Answer(RequestQueue::Request request);
    template <typename Result>
    Result Answer(std::function<Result()> request) {
        std::optional<Result> result = fRequests.Ask(std::move(request));
        if (!result)
            EndWithoutAnswer();
        return *result;
    }

    std::shared_ptr<PresentBuffer> Buffer(NativeWindowId window);

    InputRouter fRouter;
    RequestQueue fRequests;
    // Touched only on the display thread, through fRequests.
    SdlDisplay fDisplay;
    std::mutex fBuffersLock;
    std::map<NativeWindowId, std::shared_ptr<PresentBuffer>> fBuffers;
    // The windows' X ids, for other programs that name them; guarded by fBuffersLock too.
    std::map<NativeWindowId, unsigned long> fXWindows;
    NativeWindowId fNextId = 1;
    // Set by Start(), then read-only.
    int32 fScale = 1;
    X11SelectionAgent* fSelections = nullptr;
    std::unique_ptr<SdlClipboard> fSdlClipboard;
    DisplayClipboard* fClipboard = nullptr;
};

} // namespace platform
