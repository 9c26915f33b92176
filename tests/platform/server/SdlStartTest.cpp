// SPDX-License-Identifier: MIT
#include "tests/platform/server/SdlTestFixture.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Starts the SDL2 backend with the given environment and writes on standard error what Start()
// said and whether a window could then be opened and presented to. Run in a child process.
[[noreturn]] void report_start(const char* display, const char* driver) {
    display ? setenv("DISPLAY", display, 1) : unsetenv("DISPLAY");
    driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    std::string reason;
    status_t status = DisplayServer::Start(&reason);
    bool opened = false;
    if (status == B_OK) {
        RecordingSink sink;
        DisplayServer* server = DisplayServer::Get();
        NativeWindowId id = server->OpenWindow(settings({0, 0, 99, 99}, "child"), &sink);
        opened = id > 0;
        if (opened) {
            server->Present(id, PixelBuffer(100, 100, 1), {0, 0, 99, 99});
            server->CloseWindow(id);
        }
    }
    std::fprintf(stderr, "status=%d opened=%d reason=[%s]\n", int(status), opened ? 1 : 0,
                 reason.c_str());
    std::_Exit(0);
}

class SdlServerStart : public ::testing::Test {
protected:
    // The child process is a fresh run of this program, so the parent's threads do not matter.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    Watchdog watchdog{seconds(30)};
};

TEST_F(SdlServerStart, FailsWithAOneLineReasonWithoutADisplay) {
    EXPECT_EXIT(report_start(nullptr, nullptr), ::testing::ExitedWithCode(0),
                "status=-1 opened=0 reason=\\[cannot open the display: DISPLAY is not set\\]");
    EXPECT_EXIT(report_start(":4999", nullptr), ::testing::ExitedWithCode(0),
                "status=-1 opened=0 reason=\\[cannot open the display: [^]\n]+\\]");
}

TEST_F(SdlServerStart, DummyDriverRunsWithoutAnyDisplay) {
    EXPECT_EXIT(report_start(nullptr, "dummy"), ::testing::ExitedWithCode(0),
                "status=0 opened=1 reason=\\[\\]");
}

} // namespace
} // namespace platform
