// SPDX-License-Identifier: MIT
// On a high-density screen: the scale chosen at start-up from MOXCEL_SCALE, GDK_SCALE or the X
// resources' Xft.dpi, and the program drawn that many times larger.

#include "tests/e2e/MoxcelE2eTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/OwnTempPath.h"
#include "tests/support/Watchdog.h"
#include "tests/support/XvfbDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

namespace e2e {
namespace {

// How the desktop asks for the scale.
struct ScaleSetting {
    const char* name;
    int scale;
    // MOXCEL_SCALE's value, or null; the X resources, or null.
    const char* variable;
    const char* resources;
};

void PrintTo(const ScaleSetting& setting, std::ostream* out) {
    *out << setting.name;
}

const ScaleSetting kSettings[] = {
    {"MoxcelScale2", 2, "2", nullptr},
    {"XftDpi192", 2, nullptr, "Xft.dpi:\t192\n"},
    {"MoxcelScale3", 3, "3", nullptr},
};

class ScaledOnDesktopTest
    : public MoxcelE2eTest,
      public ::testing::WithParamInterface<std::tuple<ScaleSetting, test_support::Desktop>> {
protected:
    const ScaleSetting& Setting() const { return std::get<0>(GetParam()); }
    int DeviceScale() const override { return Setting().scale; }
    bool WithWindowManager() const override {
        return std::get<1>(GetParam()) == test_support::Desktop::Openbox;
    }
    void BeforeProgramStarts() override {
        unsetenv("GDK_SCALE");
        if (Setting().variable != nullptr)
            setenv("MOXCEL_SCALE", Setting().variable, 1);
        else
            unsetenv("MOXCEL_SCALE");
        if (Setting().resources != nullptr)
            xvfb->SetResources(Setting().resources);
    }
    void TearDown() override {
        MoxcelE2eTest::TearDown();
        unsetenv("MOXCEL_SCALE");
    }

    // A screen point at `scale` times a logical one.
    ScreenPoint Device(int x, int y) const { return {x * DeviceScale(), y * DeviceScale()}; }
};

std::string
settingName(const ::testing::TestParamInfo<std::tuple<ScaleSetting, test_support::Desktop>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" +
           test_support::desktop_label(std::get<1>(info.param));
}

// The board window's content is 601 logical pixels square at (100, 100): 1202 at (200, 200) at
// scale 2; the controls window's 201 x 601 at (750, 100).
TEST_P(ScaledOnDesktopTest, TheWindowsStandAtScaleTimesTheirFrames) {
    ExpectWindowsAtTheirFrames();
    const int s = DeviceScale();
    // The board's grid lines, each logical pixel s x s screen pixels.
    const platform::PixelBuffer shot = Shot("scaled");
    for (int line : {0, 15, 30, 570}) {
        for (int dx = 0; dx < s; ++dx) {
            EXPECT_EQ(shot.Pixel((kBoardLeft + line) * s + dx, (kBoardTop + 7) * s) & 0xffffff,
                      kGridPixel)
                << "grid column " << line;
        }
        EXPECT_EQ(shot.Pixel((kBoardLeft + line + 1) * s, (kBoardTop + 7) * s) & 0xffffff,
                  kBackgroundPixel);
    }
}

// A click at device (276, 306) at scale 2 is the screen point (138, 153) at scale 1: cell (2, 3).
TEST_P(ScaledOnDesktopTest, AClickMakesTheCellUnderTheDevicePixel) {
    const ScreenPoint where = Device(138, 153);
    Click(where);
    const auto cellShown = [&](const platform::PixelBuffer& shot) {
        // Cell (2, 3) takes the board's logical pixels 31 to 44 across, 46 to 59 down.
        for (ScreenPoint logical :
             {ScreenPoint{31, 46}, ScreenPoint{44, 59}, ScreenPoint{38, 53}}) {
            const ScreenPoint device = Device(kBoardLeft + logical.x, kBoardTop + logical.y);
            if ((shot.Pixel(device.x, device.y) & 0xffffff) != kCellPixel)
                return false;
        }
        return (shot.Pixel(Device(kBoardLeft + 30, kBoardTop + 53).x,
                           Device(kBoardLeft + 30, kBoardTop + 53).y) &
                0xffffff) == kGridPixel;
    };
    EXPECT_TRUE(WaitForScreen("cell", cellShown)) << "cell (2, 3) is not drawn";
    const std::string output = test_support::file_text(artifacts + "/moxcel.stdout");
    EXPECT_NE(output.find("MAKING ALIVE\nMAKING ALIVE\nBRect(left 30.0, top 45.0, right 45.0, "
                          "bottom 60.0)\n"),
              std::string::npos)
        << output;
}

INSTANTIATE_TEST_SUITE_P(Settings, ScaledOnDesktopTest,
                         ::testing::Combine(::testing::ValuesIn(kSettings),
                                            ::testing::Values(test_support::Desktop::Bare,
                                                              test_support::Desktop::Openbox)),
                         settingName);

TEST(ScaleAtStartUp, AnUnusableScaleVariableEndsTheStartWithOneLine) {
    if (!test_support::XvfbDisplay::IsInstalled())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    Watchdog watchdog(std::chrono::seconds(60));
    std::string reason;
    std::unique_ptr<test_support::XvfbDisplay> xvfb(test_support::XvfbDisplay::Start(&reason));
    ASSERT_TRUE(xvfb) << reason;
    for (const char* value : {"0", "5", "2.0", "big", " 2"}) {
        SCOPED_TRACE(value);
        setenv("MOXCEL_SCALE", value, 1);
        test_support::ChildProcess::Options options;
        options.program = MOXCEL_PROGRAM;
        options.outputPath = test_support::own_temp_path("moxcel-scale", ".stdout");
        options.errorPath = test_support::own_temp_path("moxcel-scale", ".stderr");
        auto moxcel = test_support::ChildProcess::Start(options, &reason);
        ASSERT_TRUE(moxcel) << reason;
        std::optional<int> status = moxcel->WaitForExit(std::chrono::seconds(10));
        ASSERT_TRUE(status) << "still running with MOXCEL_SCALE=" << value;
        EXPECT_EQ(*status, 1);
        EXPECT_EQ(test_support::file_text(options.errorPath),
                  std::string("moxcel: MOXCEL_SCALE must be a whole number from 1 to 4 (got '") +
                      value + "')\n");
        EXPECT_EQ(test_support::file_text(options.outputPath), "");
        std::remove(options.outputPath.c_str());
        std::remove(options.errorPath.c_str());
    }
    unsetenv("MOXCEL_SCALE");
}

} // namespace
} // namespace e2e
