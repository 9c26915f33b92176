// Without its compute threads the application still starts: Start and Stop act on nothing,
// and the button still swaps between them.

#include "platform/interface/Button.h"
#include "platform/kernel/Kernel.h"
#include "tests/system/MoxcelTest.h"

namespace system_test {
namespace {

class SpawnFailureTest : public MoxcelTest {
protected:
    void SetUp() override {
        platform::Kernel::Get().LimitSpawns(0);
        MoxcelTest::SetUp();
    }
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

} // namespace
} // namespace system_test
