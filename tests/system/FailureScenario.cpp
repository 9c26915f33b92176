// SPDX-License-Identifier: MIT
// A stand-in for the program's main on the headless display, in which something fails: the
// output, the display, a thread, memory, or a quit signal comes before the application. Built
// and ended as main does; FailureTest runs it as a child process and checks how it ends.

#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "engine/BlockSupply.h"
#include "engine/BoardProtocol.h"
#include "engine/World.h"
#include "platform/interface/Button.h"
#include "platform/kernel/Kernel.h"
#include "platform/testing/HeadlessDisplay.h"
#include "tests/system/FailingAllocation.h"
#include "tests/system/ScenarioSteps.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include <unistd.h>

namespace {

using platform::testing::HeadlessDisplay;
using scenario::click;

struct Scenario {
    // Runs on the main thread before the application is built.
    std::function<void()> beforeTheApplication;
    // Runs on a thread of its own once both windows are open.
    std::function<void(HeadlessDisplay&)> drive;
};

size_t cellsInWorld() {
    acquire_sem(compute_sem);
    const size_t cells = world.size();
    release_sem(compute_sem);
    return cells;
}

void closeTheBoard(HeadlessDisplay& display) {
    display.ClickCloseBox(theApp()->boardWindow);
}

// Edits that each write a line per cell and board: a random fill and the nine patterns.
void editAtSpeedNine(HeadlessDisplay& display) {
    scenario::runFast(display);
    for (int fill = 0; fill < 3; ++fill)
        click(display, theApp()->randomButton);
    quindleApp* app = theApp();
    for (void (quindleApp::*pattern)() :
         {&quindleApp::Pat1, &quindleApp::Pat2, &quindleApp::Pat3, &quindleApp::Pat4,
          &quindleApp::Pat5, &quindleApp::Pat6, &quindleApp::Pat7, &quindleApp::Pat9})
        (app->*pattern)();
    click(display, theApp()->killButton);
    click(display, theApp()->randomButton);
}

const std::map<std::string, Scenario> kScenarios = {
    {"closed-output",
     {nullptr,
      [](HeadlessDisplay& d) {
          click(d, theApp()->randomButton);
          closeTheBoard(d);
      }}},
    {"blocked-output",
     {nullptr,
      [](HeadlessDisplay& d) {
          editAtSpeedNine(d);
          closeTheBoard(d);
      }}},
    {"stalled-display",
     {nullptr,
      [](HeadlessDisplay& d) {
          scenario::runFast(d);
          d.Server().SetStalled(true);
          kill(getpid(), SIGTERM);
      }}},
    {"refused-chooser",
     {[] { platform::Kernel::Get().LimitSpawns(0, "Moxcel Pattern Select"); },
      [](HeadlessDisplay& d) {
          click(d, theApp()->specialButton);
          if (d.Server().Windows().size() != 2)
              std::_Exit(5); // the chooser stayed
          click(d, theApp()->randomButton);
          if (cellsInWorld() == 0)
              std::_Exit(6); // the program did not go on
          closeTheBoard(d);
      }}},
    {"refused-board-window", {[] { platform::Kernel::Get().LimitSpawns(0, "Moxcel"); }, nullptr}},
    {"out-of-memory-in-an-edit",
     {nullptr,
      [](HeadlessDisplay& d) {
          // The board's first nodes need the first slab of node blocks.
          scenario::failAllocationsOf(engine::BlockSupply::kSlabBytes);
          click(d, theApp()->randomButton);
          closeTheBoard(d);
      }}},
    // Nothing closes the board: memory running out ends the program, and a program that goes
    // on is the test's to end at its bound.
    {"out-of-memory-while-running",
     {nullptr,
      [](HeadlessDisplay& d) {
          scenario::runFast(d);
          scenario::failAllocationsAfter(10);
      }}},
    {"early-sigterm", {[] { kill(getpid(), SIGTERM); }, nullptr}},
    {"early-sigint", {[] { kill(getpid(), SIGINT); }, nullptr}},
};

} // namespace

// usage: failure_scenario <scenario>
int main(int argc, char** argv) {
    BApplication::PrepareProcess();
    const auto found = argc == 2 ? kScenarios.find(argv[1]) : kScenarios.end();
    if (found == kScenarios.end()) {
        std::fprintf(stderr, "usage: %s <scenario>\n", argv[0]);
        return 2;
    }
    const Scenario& chosen = found->second;
    HeadlessDisplay display;
    if (chosen.beforeTheApplication)
        chosen.beforeTheApplication();

    return scenario::runAsMain(display, chosen.drive);
}
