// SPDX-License-Identifier: MIT
// The kernel's test switch refuses the compute threads: the program still starts and says so
// in one line; the Start button keeps changing its label while nothing gets computed.

#include "platform/interface/Button.h"
#include "platform/kernel/Kernel.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

class SpawnFailureTest : public MoxcelTest {
protected:
    void SetUp() override {
        // Only the compute threads are refused: the windows' own threads still start.
        platform::Kernel::Get().LimitSpawns(0, "life work");
        testing::internal::CaptureStderr();
        MoxcelTest::SetUp();
        errors = testing::internal::GetCapturedStderr();
    }

    std::string errors;
};

TEST_F(SpawnFailureTest, StartAndStopActOnNothingWhileTheButtonToggles) {
    EXPECT_EQ(app->boardWindow->lifeThread, B_NO_MORE_THREADS);
    EXPECT_EQ(app->controlsWindow->lifeThread, B_NO_MORE_THREADS);
    SetBoard(Cells{{5, 5}, {6, 5}, {7, 5}});
    for (const char* label : {"Stop", "Start", "Stop"}) {
        ClickControl(app->startButton);
        ASSERT_TRUE(Settle());
        app->controlsWindow->Lock();
        EXPECT_STREQ(app->startButton->Label(), label);
        app->controlsWindow->Unlock();
    }
    EXPECT_EQ(cellsOf(World()), (Cells{{5, 5}, {6, 5}, {7, 5}})) << "nothing was computed";
}

TEST_F(SpawnFailureTest, TheStartUpSaysSoInOneLineForBothThreads) {
    EXPECT_EQ(errors, "moxcel: cannot spawn the compute thread \"life work\": no more threads "
                      "(or no memory for one)\n");
}

} // namespace
} // namespace system_test
