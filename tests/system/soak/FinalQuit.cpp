// SPDX-License-Identifier: MIT
#include "tests/system/soak/FinalQuit.h"

#include "platform/interface/InterfaceDefs.h"

#include <algorithm>
#include <csignal>

#include <unistd.h>

namespace soak {

namespace {

// In microseconds: 10 s.
constexpr bigtime_t kCloseBound = 10'000'000;

} // namespace

FinalQuit::Plan FinalQuit::Draw() {
    // Request() and ReachMoment() compare these texts, so a changed word must change there too. A
    // way that matches no comparison is taken as the two close boxes, a moment that matches none
    // as rest.
    static const std::string kWays[] = {"close box", "ctrl-q", "sigterm", "controls then board"};
    static const std::string kMoments[] = {"at rest", "after an action", "during a drag",
                                           "after a pause", "during a large paste"};
    fSession.NextAction();
    Plan plan;
    plan.way = fSession.OneOf(kWays);
    plan.moment = fSession.OneOf(kMoments);
    plan.keyToBoard = fSession.Chance(0.5);
    plan.pause = fSession.Between(0, 400);
    plan.panelGone = fSession.Between(0, 300);
    plan.held = fSession.Between(20, 150);
    plan.answersAfterRequest = fSession.Chance(0.5);
    return plan;
}

std::string FinalQuit::Begin() {
    const Plan plan = Draw();
    BPoint heldAt;
    const bool held = ReachMoment(plan, &heldAt);
    // Noted after the moment's own action, so the log keeps the order of events, and before the
    // request, after which the application may be going down.
    fSession.Log().Note("quit", plan.way + ", " + plan.moment);
    Request(plan);
    if (plan.answersAfterRequest)
        fUser.Patterns().LetHeldAnswersGo();
    // `heldAt` is set only when ReachMoment() returned true.
    if (held) {
        fSession.Pause(plan.held);
        fSession.Display().Release(heldAt);
    }
    return plan.way + ", " + plan.moment;
}

bool FinalQuit::ReachMoment(const Plan& plan, BPoint* heldAt) {
    if (plan.moment == "after an action") {
        fUser.Act();
    } else if (plan.moment == "during a drag") {
        *heldAt = fUser.Board().PressAndHold();
        return true;
    } else if (plan.moment == "after a pause") {
        fSession.Pause(plan.pause);
    } else if (plan.moment == "during a large paste") {
        fUser.Patterns().PasteLarge();
    }
    // "at rest" matches no branch above and comes here with nothing done.
    return false;
}

void FinalQuit::Request(const Plan& plan) {
    auto& server = fSession.Display().Server();
    if (plan.way == "close box") {
        server.RequestClose(fSession.BoardWindowId());
    } else if (plan.way == "ctrl-q") {
        server.InjectKey('q', B_CONTROL_KEY,
                         plan.keyToBoard ? fSession.BoardWindowId() : fSession.ControlsWindowId());
    } else if (plan.way == "sigterm") {
        // The signal goes to this very process, as the application runs inside the soak.
        kill(getpid(), SIGTERM);
    } else {
        server.RequestClose(fSession.ControlsWindowId());
        const platform::NativeWindowId controls = fSession.ControlsWindowId();
        // The board's close box must wait until the panel is really gone. The server's window list
        // tells that by id, without touching a window object that may already be deleted.
        const bool closed = platform::testing::HeadlessDisplay::WaitUntil(
            [&] {
                const auto windows = server.Windows();
                return std::none_of(windows.begin(), windows.end(),
                                    [&](const auto& window) { return window.id == controls; });
            },
            kCloseBound);
        if (!closed)
            fSession.Fail("the controls window did not close within 10 s");
        // The simulation runs on without its panel for a moment.
        fSession.Pause(plan.panelGone);
        server.RequestClose(fSession.BoardWindowId());
    }
}

} // namespace soak
