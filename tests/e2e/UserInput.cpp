// SPDX-License-Identifier: MIT
#include "tests/e2e/UserInput.h"

#include "tests/support/XvfbDisplay.h"

namespace e2e {

namespace {

bool xdotool(const std::string& arguments) {
    return test_support::run_command("xdotool " + arguments + " 2>&1").status == 0;
}

std::string moveTo(ScreenPoint where) {
    return "mousemove " + std::to_string(where.x) + " " + std::to_string(where.y);
}

// Without a pause it still gives a space, which keeps the commands on either side apart.
std::string pause(double seconds) {
    return seconds > 0 ? " sleep " + std::to_string(seconds) + " " : " ";
}

} // namespace

bool click(ScreenPoint where, int button) {
    const std::string b = std::to_string(button);
    return xdotool(moveTo(where) + " sleep 0.1 mousedown " + b + " sleep 0.05 mouseup " + b);
}

bool drag(const std::vector<ScreenPoint>& path, int button, DragPace pace) {
    // There is no first point to press at; a path of one point presses and releases in place.
    if (path.empty())
        return false;
    const std::string b = std::to_string(button);
    std::string steps = moveTo(path.front()) + pause(pace.restBeforePress) + "mousedown " + b;
    // The first move has its own pause: kQuickDrag leaves at once, then waits 0.1 s before each
    // further move.
    for (size_t i = 1; i < path.size(); ++i)
        steps += pause(i == 1 ? pace.firstMove : pace.betweenMoves) + moveTo(path[i]);
    steps += " sleep 0.05 mouseup " + b;
    return xdotool(steps);
}

bool press(ScreenPoint where, int button) {
    return xdotool(moveTo(where) + " sleep 0.1 mousedown " + std::to_string(button));
}

bool moveThrough(const std::vector<ScreenPoint>& path) {
    std::string steps;
    for (ScreenPoint where : path)
        steps += moveTo(where) + " sleep 0.06 ";
    return !steps.empty() && xdotool(steps);
}

bool release(int button) {
    return xdotool("mouseup " + std::to_string(button));
}

bool pressKeys(ScreenPoint where, const std::string& keys) {
    return xdotool(moveTo(where) + " sleep 0.1 key " + keys);
}

bool typeKeys(const std::string& keys) {
    return xdotool("key " + keys);
}

unsigned long focusedWindow() {
    const test_support::CommandResult result = test_support::run_command("xdotool getwindowfocus");
    return result.status == 0 ? std::stoul(result.output) : 0;
}

bool holdKeys(const std::string& keys) {
    return xdotool("keydown " + keys);
}

bool releaseKeys(const std::string& keys) {
    return xdotool("keyup " + keys);
}

} // namespace e2e
