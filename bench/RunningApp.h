// SPDX-License-Identifier: MIT
#pragma once

// The application on the headless display, started once for a whole benchmark run, and the
// boards and steps the application benchmarks share.

#include "app/Moxcel.h"
#include "engine/World.h"
#include "platform/testing/HeadlessDisplay.h"

#include <thread>

struct RunningApp {
    // A screen of 1024 x 768 logical pixels at the device scale given to useScale().
    platform::testing::HeadlessDisplay display;
    quindleApp* app = new quindleApp;
    std::thread loop{[this] { app->Run(); }};

    RunningApp();
};

// The device scale of the headless display, 1 unless set before runningApp() is first called.
void useScale(int32 scale);

RunningApp& runningApp();

// Horizontal blinkers on a coarse lattice over the square, in a fixed random order of places,
// so the population stays the same from one generation to the next and few cells fall inside
// the view.
Board blinkers(int64 liveCells);

// Makes a board of blinkers both world and the board view's copy, and waits until it is drawn.
void setBoard(int64 liveCells);
// The same with any board.
void setBoard(const Board& start);

// What the compute thread does for each generation: the step and the hand-off
// (makeGeneration), holding compute_sem; the board the view showed before goes after it.
void generationWithHandOff();

// The process's peak resident memory so far, in MiB.
double peakResidentMiB();
