#pragma once

// What a person does with the mouse and the keyboard, sent with xdotool to the X display that
// DISPLAY names, at screen coordinates. Each call returns when xdotool has sent everything;
// false when xdotool failed. The test's thread only.

#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ScreenPoint {
    int x;
    int y;
};

// Moves there, waits 100 ms as a hand would before pressing, and holds the button 50 ms.
bool click(ScreenPoint where, int button = 1);

// Presses at the first point, moves through the others 60 ms apart and releases at the last.
bool drag(const std::vector<ScreenPoint>& path, int button = 1);

// Moves the pointer into the window at `where` (which gives it the keyboard), waits, and
// presses the keys, such as "ctrl+w".
bool pressKeys(ScreenPoint where, const std::string& keys);

} // namespace e2e
