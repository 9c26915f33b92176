// SPDX-License-Identifier: MIT
#pragma once

// The interface kit's tests: each runs in a process of its own with the headless display, an
// application whose loop runs on a thread of its own, and a watchdog.

#include "platform/app/Application.h"
#include "platform/interface/Window.h"
#include "platform/testing/HeadlessDisplay.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace interface_test {

inline constexpr const char* kSignature = "application/x-vnd.Moxcel";

// An application that tells the test when it was asked to quit, and lets it look around then.
class TestApplication : public BApplication {
public:
    // Counted when handled: everything posted before it has been handled too.
    static constexpr uint32 kSync = 'sync';

    TestApplication() : BApplication(kSignature) {}

    void MessageReceived(BMessage* message) override {
        if (message->what == kSync)
            syncsHandled++;
    }

    std::atomic<int> syncsHandled{0};

    bool QuitRequested() override {
        if (onQuitRequested)
            onQuitRequested();
        quitRequests++;
        return allowQuit;
    }

    std::function<void()> onQuitRequested;
    std::atomic<int> quitRequests{0};
    // False: the application refuses to quit, and its loop goes on.
    std::atomic<bool> allowQuit{true};
};

class InterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = new TestApplication;
        appThread = std::thread([this] {
            app->Run();
            appEnded = true;
        });
    }

    void TearDown() override { EndApplication(); }

    // Ends the application's loop, if it still runs, which closes the windows still open, and
    // deletes it.
    void EndApplication() {
        if (app == nullptr)
            return;
        app->Quit();
        appThread.join();
        delete app;
        app = nullptr;
    }

    bool Settle() { return display.Settle(); }

    Watchdog watchdog{30};
    platform::testing::HeadlessDisplay display;
    TestApplication* app = nullptr;
    std::thread appThread;
    std::atomic<bool> appEnded{false};
};

} // namespace interface_test
