// SPDX-License-Identifier: MIT
#pragma once

// The SDL2 backend's tests' fixture: each test runs in a process of its own, with an Xvfb of
// its own (and openbox on it, for a fixture that asks for a window manager) and the SDL2
// backend started on it. The test's thread only.

#include "platform/server/DisplayServer.h"
#include "platform/values/InputDefs.h"
#include "tests/platform/server/RecordingSink.h"
#include "tests/support/Watchdog.h"
#include "tests/support/XvfbDisplay.h"

#include <chrono>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace platform {

using std::chrono::seconds;
using test_support::Desktop;
using test_support::desktop_label;
using test_support::run_command;
using test_support::XvfbDisplay;

inline constexpr const char* kWindowClass = "application/x-vnd.Moxcel";

inline NativeWindowSettings settings(IntRect frame, const char* title) {
    NativeWindowSettings result;
    result.frame = frame;
    result.title = title;
    result.windowClass = kWindowClass;
    return result;
}

inline PixelBuffer filled(const IntRect& frame, uint32 pixel) {
    return PixelBuffer(frame.Width(), frame.Height(), pixel);
}

class SdlServerUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::IsInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); skipping SDL2 tests";
        if (WithWindowManager() && !XvfbDisplay::HasWindowManager())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox); skipping";
        std::string reason;
        xvfb.reset(XvfbDisplay::Start(&reason));
        ASSERT_TRUE(xvfb) << reason;
        if (WithWindowManager()) {
            ASSERT_TRUE(xvfb->StartWindowManager(&reason)) << reason;
        }
        if (const char* layout = KeyboardLayout()) {
            ASSERT_EQ(run_command(std::string("setxkbmap -layout ") + layout).status, 0);
        }
        PrepareDesktop();
        ASSERT_EQ(DisplayServer::Start(&reason), B_OK) << reason;
        server = DisplayServer::Get();
        ASSERT_NE(server, nullptr);
    }

    // Whether openbox manages the screen before the server starts.
    virtual bool WithWindowManager() const { return false; }
    // The keyboard layout set before the server starts (setxkbmap's name), or the Xvfb's own.
    virtual const char* KeyboardLayout() const { return nullptr; }
    // Anything else the desktop holds before the server starts.
    virtual void PrepareDesktop() {}

    // A sink that outlives the test's body: the display thread may still hand a window's sink
    // an event (a hover, a window manager's change) until the window is closed after the test.
    RecordingSink& NewSink() { return sinks.emplace_back(); }

    // Every window opened here is closed after the test, before the sinks go.
    NativeWindowId Open(const NativeWindowSettings& windowSpec, RecordingSink& sink) {
        NativeWindowId id = server->OpenWindow(windowSpec, &sink);
        EXPECT_GT(id, 0) << windowSpec.title;
        if (id > 0)
            openedWindows.push_back(id);
        return id;
    }

    RecordingSink& OpenKept(const NativeWindowSettings& windowSpec) {
        RecordingSink& sink = NewSink();
        Open(windowSpec, sink);
        return sink;
    }

    // Closing a window closed already does nothing.
    void TearDown() override {
        for (NativeWindowId id : openedWindows)
            server->CloseWindow(id);
    }

    unsigned long XWindow(const char* title) {
        unsigned long window = xvfb->FindWindow(title);
        EXPECT_NE(window, 0u) << "no X window titled " << title;
        return window;
    }

    // A window manager applies a move or a resize in its own time: waits until the window
    // stands at the frame (a wide bound), then checks it.
    void ExpectGeometrySoon(const char* title, const IntRect& frame) {
        const unsigned long window = XWindow(title);
        const auto deadline = std::chrono::steady_clock::now() + seconds(5);
        for (;;) {
            auto geometry = xvfb->WindowGeometry(window);
            if (geometry && geometry->x == frame.left && geometry->y == frame.top &&
                geometry->width == frame.Width() && geometry->height == frame.Height())
                break;
            if (std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ExpectGeometry(title, frame);
    }

    void ExpectGeometry(const char* title, const IntRect& frame) {
        auto geometry = xvfb->WindowGeometry(XWindow(title));
        ASSERT_TRUE(geometry) << title;
        EXPECT_EQ(geometry->x, frame.left) << title;
        EXPECT_EQ(geometry->y, frame.top) << title;
        EXPECT_EQ(geometry->width, frame.Width()) << title;
        EXPECT_EQ(geometry->height, frame.Height()) << title;
    }

    void Xdotool(const std::string& arguments) {
        ASSERT_EQ(run_command("xdotool " + arguments).status, 0) << arguments;
    }

    // Keys typed with xdotool ("ctrl+c"), and the key code, modifiers and text the sink should
    // get (no text unless the window takes it).
    struct TypedKey {
        const char* keys;
        uint32 key;
        uint32 modifiers;
        // The digit of the key's place on the top row or the keypad, or -1.
        int32 positionDigit = -1;
        const char* typed = "";
    };
    void ExpectKeysReach(RecordingSink& sink, std::initializer_list<TypedKey> cases) {
        for (const TypedKey& c : cases) {
            SCOPED_TRACE(c.keys);
            sink.Clear();
            Xdotool(std::string("key ") + c.keys);
            ASSERT_TRUE(sink.WaitFor(NativeEventKind::KeyDown));
            auto keys = sink.Of(NativeEventKind::KeyDown);
            ASSERT_EQ(keys.size(), 1u);
            EXPECT_EQ(keys[0].key, c.key);
            EXPECT_EQ(keys[0].modifiers, c.modifiers);
            EXPECT_EQ(keys[0].positionDigit, c.positionDigit);
            EXPECT_EQ(keys[0].typed, c.typed);
        }
    }

    // Moves the pointer first and waits, as a user's hand would, then clicks.
    void Click(int x, int y, int button = 1) {
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1");
        Xdotool("mousedown " + std::to_string(button) + " sleep 0.05 mouseup " +
                std::to_string(button));
    }

    void SaveScreenshot(const char* name) {
        if (const char* folder = std::getenv("MOXCEL_SCREENSHOTS"))
            run_command(std::string("import -window root ") + folder + "/" + name + ".png");
    }

    static void ExpectMouse(const NativeEvent& event, NativeEventKind kind, BPoint where,
                            uint32 buttons) {
        EXPECT_EQ(event.kind, kind);
        EXPECT_EQ(event.screenPoint, where);
        EXPECT_EQ(event.buttons, buttons);
    }

    Watchdog watchdog{seconds(60)};
    std::unique_ptr<XvfbDisplay> xvfb;
    DisplayServer* server = nullptr;
    std::deque<RecordingSink> sinks;
    std::vector<NativeWindowId> openedWindows;
};

inline std::string desktop_name(const ::testing::TestParamInfo<Desktop>& info) {
    return desktop_label(info.param);
}

class SdlServerOnDesktop : public SdlServerUnderXvfb,
                           public ::testing::WithParamInterface<Desktop> {
protected:
    bool WithWindowManager() const override { return GetParam() == Desktop::Openbox; }
};

inline bool has_release(const RecordingSink::Events& events) {
    for (const NativeEvent& event : events) {
        if (event.kind == NativeEventKind::MouseUp && event.buttons == 0)
            return true;
    }
    return false;
}

} // namespace platform
