// SPDX-License-Identifier: MIT
#pragma once

// A sink that keeps every event it gets, for tests; any thread may read it and wait on it.

#include "platform/server/DisplayServer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class RecordingSink final : public NativeEventSink {
public:
    using Events = std::vector<NativeEvent>;

    void HandleNativeEvent(const NativeEvent& event) override {
        std::lock_guard lock(fLock);
        fEvents.push_back(event);
        fChanged.notify_all();
    }

    Events All() {
        std::lock_guard lock(fLock);
        return fEvents;
    }

    // The mouse events only, in order.
    Events Mouse() {
        std::lock_guard lock(fLock);
        Events mouse;
        for (const NativeEvent& event : fEvents) {
            if (event.kind == NativeEventKind::MouseDown ||
                event.kind == NativeEventKind::MouseUp || event.kind == NativeEventKind::MouseMoved)
                mouse.push_back(event);
        }
        return mouse;
    }

    Events Of(NativeEventKind kind) {
        std::lock_guard lock(fLock);
        Events matching;
        for (const NativeEvent& event : fEvents) {
            if (event.kind == kind)
                matching.push_back(event);
        }
        return matching;
    }

    void Clear() {
        std::lock_guard lock(fLock);
        fEvents.clear();
    }

    // Waits until `done` holds for the events so far; false if it still does not after `limit`.
    bool WaitUntil(const std::function<bool(const Events&)>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, limit, [&] { return done(fEvents); });
    }

    bool WaitFor(NativeEventKind kind, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return WaitUntil(
            [kind](const Events& events) {
                for (const NativeEvent& event : events) {
                    if (event.kind == kind)
                        return true;
                }
                return false;
            },
            limit);
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    Events fEvents;
};

} // namespace platform
