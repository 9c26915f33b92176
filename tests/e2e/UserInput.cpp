#include "tests/e2e/UserInput.h"

#include "tests/platform/server/XvfbDisplay.h"

namespace e2e {

namespace {

bool xdotool(const std::string& arguments) {
    return platform::run_command("xdotool " + arguments + " 2>&1").status == 0;
}

std::string moveTo(ScreenPoint where) {
    return "mousemove " + std::to_string(where.x) + " " + std::to_string(where.y);
}

} // namespace

bool click(ScreenPoint where, int button) {
    const std::string b = std::to_string(button);
    return xdotool(moveTo(where) + " sleep 0.1 mousedown " + b + " sleep 0.05 mouseup " + b);
}

bool drag(const std::vector<ScreenPoint>& path, int button) {
    if (path.empty())
        return false;
    const std::string b = std::to_string(button);
    std::string steps = moveTo(path.front()) + " sleep 0.1 mousedown " + b;
    for (size_t i = 1; i < path.size(); ++i)
        steps += " sleep 0.06 " + moveTo(path[i]);
    steps += " sleep 0.05 mouseup " + b;
    return xdotool(steps);
}

bool pressKeys(ScreenPoint where, const std::string& keys) {
    return xdotool(moveTo(where) + " sleep 0.1 key " + keys);
}

} // namespace e2e
