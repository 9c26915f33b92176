// SPDX-License-Identifier: MIT
#pragma once

// The fixture of the interface kit's tests on the real display: an Xvfb of the test's own (with
// openbox on it when asked), and an application whose loop runs on a thread of the test's.
// The test's thread only; the application is quit and deleted after the test.

#include "platform/app/Application.h"
#include "platform/interface/private/RoundTrips.h"
#include "platform/interface/private/WindowList.h"
#include "tests/support/Watchdog.h"
#include "tests/support/XvfbDisplay.h"

#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace interface_test {

class ApplicationOnXvfb : public ::testing::Test {
protected:
    // Skips the test when Xvfb (or openbox, when asked for) is not installed.
    void StartApplication(test_support::Desktop desktop = test_support::Desktop::Bare) {
        if (!test_support::XvfbDisplay::IsInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        if (desktop == test_support::Desktop::Openbox &&
            !test_support::XvfbDisplay::HasWindowManager())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox)";
        std::string reason;
        xvfb.reset(test_support::XvfbDisplay::Start(&reason));
        ASSERT_TRUE(xvfb) << reason;
        if (desktop == test_support::Desktop::Openbox) {
            ASSERT_TRUE(xvfb->StartWindowManager(&reason)) << reason;
        }
        app = new BApplication("application/x-vnd.Moxcel");
        loop = std::thread([this] { app->Run(); });
    }

    void TearDown() override {
        if (app == nullptr)
            return;
        app->Quit();
        loop.join();
        delete app;
    }

    // Every window has drawn and presented what it was asked to.
    bool Settle() {
        return platform::RoundTrips::Get().Run(platform::WindowList::Windows(), 5'000'000).answered;
    }

    Watchdog watchdog{60};
    std::unique_ptr<test_support::XvfbDisplay> xvfb;
    BApplication* app = nullptr;
    std::thread loop;
};

} // namespace interface_test
