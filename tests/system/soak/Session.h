// SPDX-License-Identifier: MIT
#pragma once

// What every part of the soak shares: the display the user acts on, the application under
// test, the one random sequence that the seed fixes, the log of actions, and where things
// stand on the screen. A failure ends the process at once, saying why, with the seed, the
// latest actions and a picture of the screen, since an application that failed a check may no
// longer quit.
//
// Threads: the soak's driver thread only. The application's windows run on their own threads;
// the session reaches them only through the display's input and under the windows' locks.

#include "app/Moxcel.h"
#include "platform/server/DisplayServer.h"
#include "platform/testing/HeadlessDisplay.h"
#include "platform/values/Rect.h"
#include "tests/system/soak/ActionLog.h"

#include <cstdint>
#include <random>
#include <string>

namespace soak {

// Screen rectangles of what the user aims at; the two main windows never move.
struct ScreenLayout {
    BRect board; // the board view's visible part
    BRect horizontalBar;
    BRect verticalBar;
    BRect gridBox;
    BRect zoomSlider;
    BRect speedSlider;
    BRect backColor;
    BRect frontColor;
    BRect about;
    BRect special;
    BRect random;
    BRect kill;
    BRect start;
};

class Session {
public:
    Session(platform::testing::HeadlessDisplay& display, quindleApp* app, uint64_t seed,
            std::string reportDirectory);

    platform::testing::HeadlessDisplay& Display() { return fDisplay; }
    quindleApp* App() { return fApp; }
    ActionLog& Log() { return fLog; }
    const ScreenLayout& Layout() const { return fLayout; }
    uint64_t Seed() const { return fSeed; }
    // Where the run keeps its report and files of its own.
    const std::string& Directory() const { return fReportDirectory; }
    platform::NativeWindowId BoardWindowId() const { return fBoardWindowId; }
    platform::NativeWindowId ControlsWindowId() const { return fControlsWindowId; }

    // --- The random sequence. Each action draws from a stream of its own, seeded from the
    // seed's sequence when it begins, so that what one action finds (a window open or not,
    // a button that reads otherwise) changes no later action: a seed replays the same actions.
    void NextAction();
    int Between(int low, int high); // both included
    float Between(float low, float high);
    bool Chance(double probability);
    BPoint PointIn(const BRect& rect);
    template <typename T, size_t N>
    const T& OneOf(const T (&choices)[N]) {
        return choices[size_t(Between(0, int(N) - 1))];
    }

    void Pause(int milliseconds);

    // --- Waiting and failing
    // Waits until every window has answered; a failure if they do not within a wide bound.
    void Settle();
    // Says what went wrong, with the seed and the latest actions, and ends the process.
    [[noreturn]] void Fail(const std::string& what);

    // True while the Start/Stop button reads "Stop".
    bool SimulationRunning();

private:
    void ReadLayout();

    platform::testing::HeadlessDisplay& fDisplay;
    quindleApp* fApp;
    uint64_t fSeed;
    std::string fReportDirectory;
    std::mt19937_64 fSequence;
    std::mt19937_64 fRandom;
    ActionLog fLog;
    ScreenLayout fLayout;
    platform::NativeWindowId fBoardWindowId;
    platform::NativeWindowId fControlsWindowId;
};

} // namespace soak
