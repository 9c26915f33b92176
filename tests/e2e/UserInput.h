// SPDX-License-Identifier: MIT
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

// How a drag is paced, in seconds: a hand usually rests before it presses, and may then move
// at once or after a moment.
struct DragPace {
    double restBeforePress = 0.1;
    double firstMove = 0.06;
    double betweenMoves = 0.06;
};
// The hand that presses the moment the pointer arrives, and moves on steadily.
inline constexpr DragPace kPressOnArrival = {0, 0.05, 0.05};
// The hand that moves away the moment it has pressed.
inline constexpr DragPace kQuickDrag = {0.1, 0, 0.1};

// Presses at the first point, moves through the others and releases at the last.
bool drag(const std::vector<ScreenPoint>& path, int button = 1, DragPace pace = {});

// Moves there, waits 100 ms, and presses the button, which stays held.
bool press(ScreenPoint where, int button = 1);
// Moves through the points 60 ms apart, with whatever buttons are held.
bool moveThrough(const std::vector<ScreenPoint>& path);
bool release(int button = 1);

// Moves the pointer into the window at `where` (which gives it the keyboard), waits, and
// presses the keys, such as "ctrl+w".
bool pressKeys(ScreenPoint where, const std::string& keys);
// Presses the keys where the keyboard focus is now, without moving the pointer.
bool typeKeys(const std::string& keys);
// The window that has the keyboard focus, as the X server says; 0 when xdotool fails.
unsigned long focusedWindow();
// Presses keys and holds them down, where the keyboard focus is now; then lets go of them.
bool holdKeys(const std::string& keys);
bool releaseKeys(const std::string& keys);

} // namespace e2e
