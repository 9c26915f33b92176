// SPDX-License-Identifier: MIT
#include "tests/system/ScenarioSteps.h"

#include "engine/BoardProtocol.h"
#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
#include "platform/interface/Window.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace scenario {

BPoint centreOf(BView* view) {
    view->Window()->Lock();
    const BRect frame = view->ConvertToScreen(view->Bounds());
    view->Window()->Unlock();
    return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

void waitForWindows(platform::testing::HeadlessDisplay& display, size_t count) {
    if (!platform::testing::HeadlessDisplay::WaitUntil(
            [&] { return display.Server().Windows().size() == count; })) {
        std::fprintf(stderr, "scenario: the windows did not open\n");
        // Ends the process without running destructors or exit handlers, since the application's
        // loop may still be running on another thread.
        std::_Exit(3);
    }
    display.Settle();
}

void runFast(platform::testing::HeadlessDisplay& display) {
    BSlider* slider = theApp()->speedSlider;
    const BPoint centre = centreOf(slider);
    display.Click(BPoint(centre.x + 200, centre.y)); // beyond the right end: position 9
    theApp()->Pat8();
    display.Click(centreOf(theApp()->startButton));
    display.Settle();
}

void click(platform::testing::HeadlessDisplay& display, BView* view) {
    display.Click(centreOf(view));
    display.Settle();
}

int runAsMain(platform::testing::HeadlessDisplay& display, const Drive& drive,
              std::optional<std::string> filePath) {
    new quindleApp(std::move(filePath));
    // The driver is detached and says when it is done: a program that ends inside Run() (a
    // display that no longer answers) then leaves no thread behind unjoined.
    std::promise<void> driven;
    std::future<void> drivingDone = driven.get_future();
    if (drive) {
        std::thread([&display, &drive, done = std::move(driven)]() mutable {
            // Both windows; an alert about the FILE argument may follow them at once.
            if (!platform::testing::HeadlessDisplay::WaitUntil(
                    [&] { return display.Server().Windows().size() >= 2; })) {
                std::fprintf(stderr, "scenario: the windows did not open\n");
                std::_Exit(3);
            }
            display.Settle();
            drive(display);
            done.set_value();
        }).detach();
    } else {
        driven.set_value();
    }
    const status_t ran = be_app->Run();
    drivingDone.wait();
    if (be_app != nullptr)
        delete be_app;
    return (ran != B_OK || life_sem < 0 || compute_sem < 0) ? EXIT_FAILURE : 0;
}

} // namespace scenario
