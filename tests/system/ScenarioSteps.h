// SPDX-License-Identifier: MIT
#pragma once

// Steps shared by the scenario programs, which drive the real application on the headless
// display from a thread of their own while its loop runs. A step that cannot be done ends the
// program with status 3 and a line on standard error.

#include "app/Moxcel.h"
#include "platform/testing/HeadlessDisplay.h"

#include <functional>
#include <optional>
#include <string>

class BView;

namespace scenario {

// The screen point at the middle of the view.
BPoint centreOf(BView* view);
// Waits until that many windows are open and have caught up.
void waitForWindows(platform::testing::HeadlessDisplay& display, size_t count);
// Starts the simulation at its fastest pace, on a board with a glider gun to keep it busy.
void runFast(platform::testing::HeadlessDisplay& display);
// Clicks the middle of the view and waits until the windows have caught up.
void click(platform::testing::HeadlessDisplay& display, BView* view);

using Drive = std::function<void(platform::testing::HeadlessDisplay&)>;
// What main does, with `drive` (if any) run on a thread of its own once both windows are open:
// builds the application (with the FILE argument, if one is given), runs its loop, deletes it,
// and returns main's exit status.
int runAsMain(platform::testing::HeadlessDisplay& display, const Drive& drive,
              std::optional<std::string> filePath = std::nullopt);

} // namespace scenario
