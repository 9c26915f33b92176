// SPDX-License-Identifier: MIT
#include "tests/platform/server/SdlTestFixture.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace platform {
namespace {

enum class Backend { Program, WithoutDisplay };

// Starts the SDL2 backend with the given environment (a user's SDL_VIDEODRIVER among it), as the
// program does or on the tests' own driver without a display, and writes on standard error what
// Start() said and whether a window could then be opened and presented to. Run in a child
// process.
[[noreturn]] void report_start(const char* display, const char* driver,
                               Backend backend = Backend::Program) {
    display ? setenv("DISPLAY", display, 1) : unsetenv("DISPLAY");
    driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    if (backend == Backend::WithoutDisplay)
        DisplayServer::UseSdlWithoutDisplay();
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

// Starts the SDL2 backend without DISPLAY, with the scale variables, and writes what Start() said
// and the scale it chose. Run in a child process.
[[noreturn]] void report_scale(Backend backend, const char* moxcelScale, const char* gdkScale) {
    moxcelScale ? setenv("MOXCEL_SCALE", moxcelScale, 1) : unsetenv("MOXCEL_SCALE");
    gdkScale ? setenv("GDK_SCALE", gdkScale, 1) : unsetenv("GDK_SCALE");
    unsetenv("DISPLAY");
    if (backend == Backend::WithoutDisplay)
        DisplayServer::UseSdlWithoutDisplay();
    std::string reason;
    status_t status = DisplayServer::Start(&reason);
    const int scale = status == B_OK ? int(DisplayServer::Get()->Scale()) : 0;
    std::fprintf(stderr, "status=%d scale=%d reason=[%s]\n", int(status), scale, reason.c_str());
    std::_Exit(0);
}

class SdlServerStart : public ::testing::Test {
protected:
    // The child process is a fresh run of this program, so the parent's threads do not matter.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    Watchdog watchdog{seconds(30)};
};

// Whatever driver the user names, the program asks for X11: without DISPLAY it says so, and with
// an X display that does not answer it names that display.
TEST_F(SdlServerStart, FailsWithAOneLineReasonWithoutADisplay) {
    for (const char* driver : {static_cast<const char*>(nullptr), "dummy", "wayland", "kmsdrm"}) {
        SCOPED_TRACE(driver ? driver : "no SDL_VIDEODRIVER");
        EXPECT_EXIT(report_start(nullptr, driver), ::testing::ExitedWithCode(0),
                    "status=-1 opened=0 reason=\\[cannot open the display: DISPLAY is not set\\]");
        EXPECT_EXIT(report_start(":4999", driver), ::testing::ExitedWithCode(0),
                    "status=-1 opened=0 reason=\\[cannot open the display: [^]\n]+ "
                    "\\(DISPLAY=:4999\\)\\]");
    }
}

TEST_F(SdlServerStart, TheTestsDummyDriverRunsWithoutAnyDisplay) {
    for (const char* driver : {static_cast<const char*>(nullptr), "x11"}) {
        SCOPED_TRACE(driver ? driver : "no SDL_VIDEODRIVER");
        EXPECT_EXIT(report_start(nullptr, driver, Backend::WithoutDisplay),
                    ::testing::ExitedWithCode(0), "status=0 opened=1 reason=\\[\\]");
    }
}

TEST_F(SdlServerStart, AnUnusableScaleVariableFailsTheStartBeforeAnyDisplayIsOpened) {
    EXPECT_EXIT(report_scale(Backend::Program, "5", nullptr), ::testing::ExitedWithCode(0),
                "status=-1 scale=0 reason=\\[MOXCEL_SCALE must be a whole number from 1 to 4 "
                "\\(got '5'\\)\\]");
    EXPECT_EXIT(report_scale(Backend::WithoutDisplay, "x2", "2"), ::testing::ExitedWithCode(0),
                "status=-1 scale=0 reason=\\[MOXCEL_SCALE must be a whole number from 1 to 4 "
                "\\(got 'x2'\\)\\]");
}

TEST_F(SdlServerStart, TheScaleVariablesChooseTheScaleWithoutX) {
    EXPECT_EXIT(report_scale(Backend::WithoutDisplay, "3", "2"), ::testing::ExitedWithCode(0),
                "status=0 scale=3 reason=\\[\\]");
    EXPECT_EXIT(report_scale(Backend::WithoutDisplay, nullptr, "2"), ::testing::ExitedWithCode(0),
                "status=0 scale=2 reason=\\[\\]");
    EXPECT_EXIT(report_scale(Backend::WithoutDisplay, nullptr, "0"), ::testing::ExitedWithCode(0),
                "status=0 scale=1 reason=\\[\\]");
}

// The resources are the X server's: set before the server starts, as a desktop sets them
// before its programs start. Each case runs in a process of its own, as the server starts once.
struct ResourcesCase {
    const char* name;
    const char* resources;
    int32 scale;
};

void PrintTo(const ResourcesCase& c, std::ostream* out) {
    *out << c.name;
}

class SdlServerScaleFromResources : public ::testing::TestWithParam<ResourcesCase> {
protected:
    Watchdog watchdog{seconds(30)};
};

TEST_P(SdlServerScaleFromResources, XftDpiAmongTheXResourcesChoosesTheScale) {
    if (!XvfbDisplay::IsInstalled())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    unsetenv("MOXCEL_SCALE");
    unsetenv("GDK_SCALE");
    unsetenv("SDL_VIDEODRIVER");
    std::string reason;
    std::unique_ptr<XvfbDisplay> xvfb(XvfbDisplay::Start(&reason));
    ASSERT_TRUE(xvfb) << reason;
    xvfb->SetResources(GetParam().resources);
    ASSERT_EQ(DisplayServer::Start(&reason), B_OK) << reason;
    EXPECT_EQ(DisplayServer::Get()->Scale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, SdlServerScaleFromResources,
    ::testing::Values(ResourcesCase{"Dpi192", "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n",
                                    2},
                      ResourcesCase{"Dpi288", "Xft.dpi: 288\n", 3},
                      ResourcesCase{"NoDpi", "Xcursor.size:\t48\n", 1}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace platform
