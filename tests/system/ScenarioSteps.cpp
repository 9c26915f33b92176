#include "tests/system/ScenarioSteps.h"

#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
#include "platform/interface/Window.h"

#include <cstdio>
#include <cstdlib>

namespace scenario {

quindleApp* application() {
    return static_cast<quindleApp*>(be_app);
}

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
        std::_Exit(3);
    }
    display.Settle();
}

void runFast(platform::testing::HeadlessDisplay& display) {
    BSlider* slider = application()->speedSlider;
    const BPoint centre = centreOf(slider);
    display.Click(BPoint(centre.x + 200, centre.y)); // beyond the right end: position 9
    application()->Pat8();
    display.Click(centreOf(application()->startButton));
    display.Settle();
}

void click(platform::testing::HeadlessDisplay& display, BView* view) {
    display.Click(centreOf(view));
    display.Settle();
}

} // namespace scenario
