// SPDX-License-Identifier: MIT
// Every way a user ends the program ends it with status 0, promptly, also while the simulation
// runs at its fastest; closing the controls window alone leaves it running.

#include "tests/e2e/LifeRule.h"
#include "tests/e2e/MoxcelE2eTest.h"

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace e2e {
namespace {

const ScreenPoint kRandomButton = panelMiddle(15, 480, 185, 510);
const Cells kGlider = {{11, 10}, {12, 11}, {10, 12}, {11, 12}, {12, 12}};

enum class Way { CloseBox, CtrlW, CtrlQ, Sigterm, Sigint };

struct QuitCase {
    const char* name;
    Way way;
    bool running;
};

// Names the case in the test's listing instead of its bytes.
void PrintTo(const QuitCase& quitCase, std::ostream* out) {
    *out << quitCase.name;
}

class QuitE2eTest : public MoxcelE2eTest, public ::testing::WithParamInterface<QuitCase> {
protected:
    // A random board, run at speed 9 until the screen shows it changing.
    void RunFast() {
        Click(kRandomButton);
        platform::PixelBuffer filled;
        ASSERT_TRUE(WaitForScreen(
            "random", [](const platform::PixelBuffer& s) { return !cellsShown(s, {}).empty(); },
            &filled));
        const Cells seeded = cellsShown(filled, {});
        Click(kSpeedNine);
        Click(kStartButton);
        ASSERT_TRUE(WaitForScreen("running", [&](const platform::PixelBuffer& s) {
            return cellsShown(s, {}) != seeded;
        })) << "the simulation never ran";
    }

    void Quit(Way way) {
        switch (way) {
        case Way::CloseBox:
            SendCloseBox(kBoardTitle);
            break;
        case Way::CtrlW:
            // Into the board window over its scroll bar, where a click would draw nothing.
            ASSERT_TRUE(pressKeys({kBoardLeft + 593, kBoardTop + 300}, "ctrl+w"));
            break;
        case Way::CtrlQ:
            // Into the controls window, between its colour controls and its buttons.
            ASSERT_TRUE(pressKeys(onPanel(100, 400), "ctrl+q"));
            break;
        case Way::Sigterm:
            ASSERT_TRUE(moxcel->Signal(SIGTERM));
            break;
        case Way::Sigint:
            ASSERT_TRUE(moxcel->Signal(SIGINT));
            break;
        }
    }
};

TEST_P(QuitE2eTest, EndsWithStatusZero) {
    if (GetParam().running) {
        ASSERT_NO_FATAL_FAILURE(RunFast());
    }
    ASSERT_NO_FATAL_FAILURE(Quit(GetParam().way));
    std::optional<int> status = WaitForExit();
    ASSERT_TRUE(status) << "still running " << kQuitBound.count() << " s after the request";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, QuitE2eTest,
    ::testing::Values(QuitCase{"CloseBox", Way::CloseBox, false},
                      QuitCase{"CloseBoxWhileRunningAtSpeed9", Way::CloseBox, true},
                      QuitCase{"CtrlW", Way::CtrlW, false},
                      QuitCase{"CtrlWWhileRunningAtSpeed9", Way::CtrlW, true},
                      QuitCase{"CtrlQ", Way::CtrlQ, false},
                      QuitCase{"Sigterm", Way::Sigterm, false},
                      QuitCase{"SigtermWhileRunningAtSpeed9", Way::Sigterm, true},
                      QuitCase{"Sigint", Way::Sigint, false}),
    [](const ::testing::TestParamInfo<QuitCase>& param) { return std::string(param.param.name); });

using ControlsFirstE2eTest = MoxcelE2eTest;

TEST_F(ControlsFirstE2eTest, ClosingTheControlsLeavesTheSimulationRunningUntilTheBoardCloses) {
    ClickCells(kGlider);
    ASSERT_EQ(WaitForBoard("glider-drawn", kGlider), "");
    Click(kStartButton);
    platform::PixelBuffer shot;
    int generations = -1;
    auto flownAtLeast = [&](int least) {
        return [&, least](const platform::PixelBuffer& s) {
            generations = generationsBetween(kGlider, cellsShown(s, {}), 60);
            return generations >= least;
        };
    };
    ASSERT_TRUE(WaitForScreen("running", flownAtLeast(1), &shot))
        << "the board shows " << describe(cellsShown(shot, {}));
    SendCloseBox(kControlsTitle);
    ASSERT_TRUE(WaitUntilClosed(kControlsTitle));
    EXPECT_TRUE(moxcel->IsRunning());

    // The glider keeps flying with no way left to stop it.
    EXPECT_TRUE(WaitForScreen("still-running", flownAtLeast(generations + 4), &shot))
        << "the board shows " << describe(cellsShown(shot, {}));

    SendCloseBox(kBoardTitle);
    std::optional<int> status = WaitForExit();
    ASSERT_TRUE(status) << "still running " << kQuitBound.count() << " s after the close box";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(ErrorOutput(), "");
}

// Standard output a pipe that nobody reads, filled by the random pattern's lines: SIGTERM
// still ends the program with status 0, and the lines it could not write are counted.
class BlockedOutputQuitE2eTest : public MoxcelE2eTest {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe2(fOutput, O_CLOEXEC), 0);
        fcntl(fOutput[1], F_SETPIPE_SZ, 4096);
        MoxcelE2eTest::SetUp();
    }
    void TearDown() override {
        MoxcelE2eTest::TearDown();
        for (int fd : fOutput)
            close(fd);
    }
    int ProgramOutput() const override { return fOutput[1]; }

    int fOutput[2] = {-1, -1};
};

TEST_F(BlockedOutputQuitE2eTest, SigtermEndsTheProgramAndTheLostLinesAreCounted) {
    Click(kRandomButton);
    ASSERT_TRUE(WaitForScreen(
        "random", [](const platform::PixelBuffer& s) { return !cellsShown(s, {}).empty(); }));
    ASSERT_TRUE(moxcel->Signal(SIGTERM));
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    unsigned long long lost = 0;
    int end = -1;
    const std::string said = ErrorOutput();
    EXPECT_EQ(std::sscanf(said.c_str(), "moxcel: %llu output lines could not be written\n%n", &lost,
                          &end),
              1)
        << said;
    EXPECT_EQ(end, int(said.size())) << said;
    EXPECT_GT(lost, 0u);
}

} // namespace
} // namespace e2e
