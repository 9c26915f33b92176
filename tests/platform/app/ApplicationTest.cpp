// SPDX-License-Identifier: MIT
#include "platform/app/Application.h"

#include "platform/app/AppDefs.h"
#include "platform/server/DisplayServer.h"
#include "tests/platform/app/TestLooper.h"
#include "tests/support/Watchdog.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr char kSignature[] = "application/x-vnd.Moxcel-test";

// An application whose hooks a test sets and counts. Run() is on the test's thread, so the
// counts are read there without a lock.
class TestApp : public BApplication {
public:
    explicit TestApp(std::function<void(TestApp*)> duringConstruction = nullptr)
        : BApplication(kSignature) {
        if (duringConstruction)
            duringConstruction(this);
    }

    std::function<void()> onReadyToRun;
    std::function<bool()> onQuitRequested;
    std::function<void(BMessage*)> onMessage;
    int readyToRun = 0;
    int quitRequested = 0;
    int aboutRequested = 0;

    void ReadyToRun() override {
        readyToRun++;
        if (onReadyToRun)
            onReadyToRun();
    }
    bool QuitRequested() override {
        quitRequested++;
        return onQuitRequested ? onQuitRequested() : true;
    }
    void AboutRequested() override { aboutRequested++; }
    void MessageReceived(BMessage* message) override {
        if (onMessage)
            onMessage(message);
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { platform::DisplayServer::UseHeadless(); }
    Watchdog fWatchdog;
};

TEST_F(ApplicationTest, ConstructionSetsTheGlobalsAndDestructionClearsThem) {
    auto* app = new TestApp;
    EXPECT_EQ(be_app, app);
    EXPECT_STREQ(be_app->Signature(), kSignature);
    EXPECT_TRUE(be_app_messenger.IsValid());
    EXPECT_NE(platform::DisplayServer::Get(), nullptr);
    delete app;
    EXPECT_EQ(be_app, nullptr);
    EXPECT_FALSE(be_app_messenger.IsValid());
}

TEST_F(ApplicationTest, ReadyToRunOnceThenQuitRequestedEndsRun) {
    TestApp app;
    app.onReadyToRun = [&] {
        // A posted B_READY_TO_RUN must not call the hook again.
        app.PostMessage(B_READY_TO_RUN);
        app.PostMessage(B_QUIT_REQUESTED);
    };
    EXPECT_EQ(app.Run(), B_OK);
    EXPECT_EQ(app.readyToRun, 1);
    EXPECT_EQ(app.quitRequested, 1);
    EXPECT_EQ(be_app_messenger.SendMessage('late'), B_BAD_PORT_ID) << "the loop has ended";
}

TEST_F(ApplicationTest, QuitRequestedFalseKeepsItRunning) {
    TestApp app;
    bool handledAfterRefusal = false;
    app.onReadyToRun = [&] { be_app_messenger.SendMessage(B_QUIT_REQUESTED); };
    app.onQuitRequested = [&] {
        if (app.quitRequested == 1) {
            app.PostMessage('next');
            return false;
        }
        return true;
    };
    app.onMessage = [&](BMessage* message) {
        if (message->what != 'next')
            return;
        handledAfterRefusal = true;
        app.PostMessage(B_QUIT_REQUESTED);
    };
    app.Run();
    EXPECT_TRUE(handledAfterRefusal);
    EXPECT_EQ(app.quitRequested, 2);
}

TEST_F(ApplicationTest, QuitDuringConstructionEndsRunAtOnce) {
    bool stillConstructing = false;
    auto* app = new TestApp([&](TestApp* self) {
        be_app->Quit();
        stillConstructing = be_app == self;
        // What the constructor goes on to do after asking to quit still works.
        EXPECT_EQ(self->PostMessage('more'), B_BAD_PORT_ID);
    });
    EXPECT_TRUE(stillConstructing);
    EXPECT_EQ(be_app, app) << "nothing destroyed while the constructor ran";
    EXPECT_EQ(app->Run(), B_OK);
    EXPECT_EQ(app->readyToRun, 0);
    EXPECT_EQ(app->quitRequested, 0);
    delete app;
    EXPECT_EQ(be_app, nullptr);
}

TEST_F(ApplicationTest, AboutRequestedOnItsMessage) {
    TestApp app;
    app.onReadyToRun = [&] {
        app.PostMessage(B_ABOUT_REQUESTED);
        app.PostMessage(B_ABOUT_REQUESTED);
        app.PostMessage(B_QUIT_REQUESTED);
    };
    app.Run();
    EXPECT_EQ(app.aboutRequested, 2);
}

TEST_F(ApplicationTest, QuitFromAnotherThreadEndsRun) {
    TestApp app;
    std::latch running(1);
    app.onReadyToRun = [&] { running.count_down(); };
    std::thread other([&] {
        running.wait();
        be_app->Quit();
    });
    app.Run();
    other.join();
    EXPECT_EQ(app.readyToRun, 1);
    EXPECT_EQ(app.quitRequested, 0) << "Quit() does not ask";
}

TEST_F(ApplicationTest, DeletingTheApplicationQuitsTheLoopersStillOpen) {
    constexpr int kLoopers = 4;
    auto* app = new TestApp;
    std::vector<std::unique_ptr<Destruction>> destructions;
    std::latch busy(1), release(1);
    std::atomic<bool> busyDispatchFinished{false};
    for (int i = 0; i < kLoopers; i++) {
        destructions.push_back(std::make_unique<Destruction>());
        auto* looper = new TestLooper(destructions.back().get());
        if (i == 0) {
            // One is busy when the application ends: its dispatch runs to its end.
            looper->onMessage = [&](BMessage*) {
                busy.count_down();
                release.wait();
                busyDispatchFinished = true;
            };
            looper->Run();
            looper->PostMessage('busy');
        } else if (i < kLoopers - 1) {
            looper->Run();
        }
        // The last one never runs.
    }
    busy.wait();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release.count_down();
    });
    delete app;
    releaser.join();

    EXPECT_TRUE(busyDispatchFinished);
    for (int i = 0; i < kLoopers; i++)
        EXPECT_EQ(destructions[i]->count, 1) << "looper " << i;
}

// Windows may close themselves while the application ends; each is destroyed exactly once,
// by whichever side gets to it first.
TEST_F(ApplicationTest, LoopersQuittingThemselvesWhileTheApplicationEnds) {
    constexpr int kLoopers = 20;
    auto* app = new TestApp;
    std::vector<std::unique_ptr<Destruction>> destructions;
    for (int i = 0; i < kLoopers; i++) {
        destructions.push_back(std::make_unique<Destruction>());
        auto* looper = new TestLooper(destructions.back().get());
        looper->Run();
        looper->PostMessage(B_QUIT_REQUESTED);
    }
    delete app;
    for (int i = 0; i < kLoopers; i++) {
        destructions[i]->done.wait();
        EXPECT_EQ(destructions[i]->count, 1) << "looper " << i;
    }
}

// Waits until the signal is no longer pending: the watcher has read it.
void waitUntilTaken(int signalNumber) {
    for (;;) {
        sigset_t pending;
        sigpending(&pending);
        if (!sigismember(&pending, signalNumber))
            return;
        usleep(1000);
    }
}

// The child process builds an application and sends itself the signal once it runs; it exits
// 0 only if Run() returned and the application was deleted in order.
void RunUntilSignalled(int signalNumber) {
    alarm(20); // the child's watchdog: SIGALRM ends it with a signal, failing the test
    platform::DisplayServer::UseHeadless();
    auto* app = new TestApp;
    app->onReadyToRun = [signalNumber] { kill(getpid(), signalNumber); };
    app->Run();
    if (app->readyToRun != 1 || app->quitRequested < 1)
        std::_Exit(3);
    delete app;
    std::exit(be_app == nullptr ? 0 : 4);
}

// The child's main loop is stuck when the signals come: the second one ends the process.
void StickAndSignalTwice(int signalNumber) {
    alarm(20);
    platform::DisplayServer::UseHeadless();
    auto* app = new TestApp;
    app->onReadyToRun = [signalNumber] {
        kill(getpid(), signalNumber);
        waitUntilTaken(signalNumber);
        kill(getpid(), signalNumber);
        for (;;)
            pause();
    };
    app->Run();
    std::_Exit(3);
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, EndsTheApplicationInOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunUntilSignalled(GetParam()), ::testing::ExitedWithCode(0), "");
}

TEST_P(QuitSignalTest, ASecondOneEndsTheProcessAtOnceWithALine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StickAndSignalTwice(GetParam()), ::testing::ExitedWithCode(1),
                "^moxcel: a second quit signal: ending at once\n$");
}

INSTANTIATE_TEST_SUITE_P(SigintAndSigterm, QuitSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& param) {
                             return param.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

TEST(ApplicationStartTest, ADisplayServerThatCannotStartEndsTheProcessWithAReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto startWithoutADisplay = [] {
        // The default backend, with nothing for it to open.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        TestApp app;
        std::exit(0);
    };
    EXPECT_EXIT(startWithoutADisplay(), ::testing::ExitedWithCode(EXIT_FAILURE), "^moxcel: .+\n$");
}

} // namespace
