// SPDX-License-Identifier: MIT
#include "platform/server/headless/HeadlessServer.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

NativeWindowSettings settings(IntRect frame) {
    NativeWindowSettings result;
    result.frame = frame;
    result.title = "window";
    return result;
}

// Counts its calls in plain memory, so a call racing with the test's reads shows under TSan,
// and notes any call made once its window was closed.
class ClosingSink final : public NativeEventSink {
public:
    void HandleNativeEvent(const NativeEvent&) override {
        ++fCalls;
        if (fClosed.load())
            fLateCalls.fetch_add(1);
    }

    int fCalls = 0;
    std::atomic<bool> fClosed{false};
    std::atomic<int> fLateCalls{0};
};

TEST(HeadlessThreads, NoSinkCallAfterCloseWindowReturns) {
    Watchdog watchdog(std::chrono::seconds(60));
    HeadlessServer server;
    std::atomic<bool> stop{false};
    std::thread injector([&] {
        for (int i = 0; !stop.load(); ++i) {
            BPoint where(float(10 + i % 50), 10);
            server.InjectMouseDown(where);
            server.InjectMouseMoved({where.x, 20});
            server.InjectMouseUp({where.x, 20});
            server.InjectKey('a');
        }
    });

    int roundsWithCalls = 0;
    for (int round = 0; round < 300; ++round) {
        ClosingSink sink;
        NativeWindowId window = server.OpenWindow(settings({0, 0, 99, 99}), &sink);
        ASSERT_GT(window, 0);
        std::this_thread::yield();
        server.CloseWindow(window);
        sink.fClosed.store(true);
        int calls = sink.fCalls;
        roundsWithCalls += calls > 0;
        std::this_thread::yield();
        EXPECT_EQ(sink.fCalls, calls);
        ASSERT_EQ(sink.fLateCalls.load(), 0) << "round " << round;
    }
    stop.store(true);
    injector.join();
    // Otherwise the injector never met an open window and nothing was shown.
    EXPECT_GT(roundsWithCalls, 0);
}

// Records the highest press and release it has seen; slow on purpose, so that a pointer
// published before its event reached the sink would be seen by the reader.
class OrderSink final : public NativeEventSink {
public:
    void HandleNativeEvent(const NativeEvent& event) override {
        if (event.kind != NativeEventKind::MouseDown && event.kind != NativeEventKind::MouseUp)
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        auto& last = event.kind == NativeEventKind::MouseDown ? fLastPress : fLastRelease;
        last.store(int(event.screenPoint.x));
    }

    std::atomic<int> fLastPress{-1};
    std::atomic<int> fLastRelease{-1};
};

TEST(HeadlessThreads, ButtonChangeInCurrentPointerHasReachedTheSink) {
    Watchdog watchdog(std::chrono::seconds(60));
    HeadlessServer server;
    OrderSink sink;
    // Wide enough that press number k can happen at x = k inside the window.
    constexpr int kPresses = 2000;
    server.OpenWindow(settings({0, 0, kPresses + 1, 9}), &sink);

    std::atomic<bool> done{false};
    std::atomic<int> checked{0};
    std::thread reader([&] {
        while (!done.load()) {
            PointerState pointer = server.CurrentPointer();
            int k = int(pointer.screenPoint.x);
            if (k <= 0)
                continue;
            if (pointer.buttons != 0)
                EXPECT_GE(sink.fLastPress.load(), k);
            else
                EXPECT_GE(sink.fLastRelease.load(), k);
            checked.fetch_add(1);
        }
    });
    for (int k = 1; k <= kPresses; ++k) {
        server.InjectMouseDown(BPoint(float(k), 5));
        server.InjectMouseUp(BPoint(float(k), 5));
    }
    done.store(true);
    reader.join();
    EXPECT_GT(checked.load(), 0);
}

} // namespace
} // namespace platform
