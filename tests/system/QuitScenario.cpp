// SPDX-License-Identifier: MIT
// A stand-in for the program's main on the headless display: builds the application, drives
// one way of quitting from a second thread while the application's loop runs, and ends as
// main does. QuitTest runs it as a child process and checks how it ends.

#include "app/Commands.h"
#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "engine/BoardProtocol.h"
#include "engine/Pace.h"
#include "engine/World.h"
#include "platform/app/AppDefs.h"
#include "platform/app/MessageQueue.h"
#include "platform/interface/Button.h"
#include "platform/interface/Slider.h"
#include "platform/interface/Window.h"
#include "platform/kernel/Kernel.h"
#include "platform/testing/HeadlessDisplay.h"
#include "tests/system/ScenarioSteps.h"
#include "view/LView.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::testing::HeadlessDisplay;
using scenario::Drive;
using scenario::runFast;
using scenario::waitForWindows;

// Enough commands queued for the controls window to keep it busy while the application ends.
constexpr int kQueuedCommands = 5000;

// Runs at full speed, as the 0 key in the controls window asks.
void runAtFullSpeed(HeadlessDisplay& display) {
    runFast(display);
    display.TypeKey('0', 0, theApp()->controlsWindow, 0);
    if (!HeadlessDisplay::WaitUntil([] { return fullSpeed.load(); })) {
        std::fprintf(stderr, "scenario: full speed did not begin\n");
        std::_Exit(3);
    }
}

// A board whose generation takes a while: 300 000 cells in rows of three, 100 000 blinkers.
void setLargeBoard() {
    Board board;
    for (int y = 0; y < 1000; y += 4)
        for (int x = 0; x < 1600; ++x)
            if (x % 4 != 3)
                board[LPoint(float(x), float(y))].alive = true;
    acquire_sem(compute_sem);
    world = board;
    acquire_sem(life_sem);
    theApp()->lifeView->viewWorld.swap(board);
    release_sem(life_sem);
    release_sem(compute_sem);
}

// A press on the board, held: the gesture stays in MouseDown until the button is released.
void holdOnBoard(HeadlessDisplay& display) {
    display.MoveMouse(BPoint(200, 200));
    display.Press(BPoint(200, 200));
    display.MoveMouse(BPoint(260, 230));
}

// Waits until the window's thread has taken the press out of its queue: with the button held,
// its gesture then keeps the window locked.
void waitUntilPressTaken(BWindow* window) {
    const BMessageQueue* queue = window->MessageQueue();
    HeadlessDisplay::WaitUntil([queue] {
        queue->Lock();
        const bool queued = queue->FindMessage(uint32(B_MOUSE_DOWN)) != nullptr;
        queue->Unlock();
        return !queued;
    });
}

const std::map<std::string, std::function<void(HeadlessDisplay&)>> kScenarios = {
    {"close-box", [](HeadlessDisplay& d) { d.ClickCloseBox(theApp()->boardWindow); }},
    {"close-box-running",
     [](HeadlessDisplay& d) {
         runFast(d);
         snooze(300000);
         d.ClickCloseBox(theApp()->boardWindow);
     }},
    {"close-box-redrawing",
     [](HeadlessDisplay& d) {
         runFast(d);
         for (int i = 0; i < 20; ++i)
             theApp()->lifeView->Invalidate();
         d.ClickCloseBox(theApp()->boardWindow);
     }},
    {"close-box-after-drag",
     [](HeadlessDisplay& d) {
         runFast(d);
         holdOnBoard(d);
         d.ClickCloseBox(theApp()->boardWindow);
         snooze(100000);
         d.Release(BPoint(260, 230));
     }},
    {"ctrl-q",
     [](HeadlessDisplay& d) {
         runFast(d);
         d.TypeKey('q', B_CONTROL_KEY, theApp()->boardWindow);
     }},
    {"ctrl-q-during-drag",
     [](HeadlessDisplay& d) {
         runFast(d);
         holdOnBoard(d);
         d.TypeKey('q', B_CONTROL_KEY, theApp()->controlsWindow);
     }},
    {"sigterm",
     [](HeadlessDisplay& d) {
         runFast(d);
         kill(getpid(), SIGTERM);
     }},
    {"sigterm-during-drag",
     [](HeadlessDisplay& d) {
         runFast(d);
         holdOnBoard(d);
         kill(getpid(), SIGTERM);
     }},
    {"keys-during-quit",
     [](HeadlessDisplay& d) {
         runFast(d);
         // By its native id: once the quit has begun, the window and the application may be
         // deleted at any moment, and the keys must still find the window or nothing.
         const platform::NativeWindowId board = theApp()->boardWindow->NativeWindow();
         d.Server().InjectKey('q', B_CONTROL_KEY, board);
         for (int i = 0; i < 10; ++i) {
             for (uint32 key : {uint32(B_SPACE), uint32(B_ENTER), uint32('+'), uint32('-')})
                 d.Server().InjectKey(key, 0, board);
         }
     }},
    {"key-commands-waiting-during-quit",
     [](HeadlessDisplay& d) {
         // Stopped, with a gesture holding compute_sem and the board window: the board window's
         // key commands wait in the controls window, a step for compute_sem, when the quit
         // comes from outside.
         holdOnBoard(d);
         const BMessenger controls(theApp()->controlsWindow);
         BMessage zoomIn(kScaleCommand);
         zoomIn.AddInt32("steps", 1);
         controls.SendMessage(kStepCommand);
         controls.SendMessage(zoomIn);
         controls.SendMessage(kStartStopKeyCommand);
         controls.SendMessage(kStepCommand);
         snooze(100000);
         kill(getpid(), SIGTERM);
     }},
    {"scale-changes-during-quit",
     [](HeadlessDisplay& d) {
         // Running, with the readout shown: Fit, the scale's keys and Ctrl with the wheel send
         // their changes from the board window to the controls window, which the driver keeps
         // locked until a gesture holds the board window. The changes then wait there for the
         // board window, a Ctrl+Q typed into the controls window waits behind them, and a quit
         // signal begins the quit. (That Ctrl+Q alone would wait until the gesture ends, which
         // it never does here.)
         runFast(d);
         LWindow* controls = theApp()->controlsWindow;
         BWindow* boardWindow = theApp()->boardWindow;
         const platform::NativeWindowId board = boardWindow->NativeWindow();
         d.Server().InjectKey('i', 0, board);
         controls->Lock();
         for (int i = 0; i < 20; ++i) {
             for (uint32 key : {uint32('f'), uint32('-'), uint32('+'), uint32('-')})
                 d.Server().InjectKey(key, 0, board);
             d.Server().InjectMouseWheel(BPoint(300, 300), {0, i % 2 == 0 ? 1.0f : -1.0f},
                                         B_CONTROL_KEY);
         }
         holdOnBoard(d);
         // Should a loaded machine take longer, the quit comes all the same.
         waitUntilPressTaken(boardWindow);
         d.Server().InjectKey('f', 0, board);
         d.Server().InjectKey('q', B_CONTROL_KEY, controls->NativeWindow());
         controls->Unlock();
         kill(getpid(), SIGTERM);
         for (int i = 0; i < 10; ++i)
             d.Server().InjectMouseWheel(BPoint(300, 300), {0, -1.0f}, B_CONTROL_KEY);
     }},
    {"commands-during-teardown",
     [](HeadlessDisplay&) {
         // The controls window still has panel commands to handle, each of which calls the
         // application, as the application ends: it must handle them while the whole
         // application exists, or not at all. Its lock, held while the quit gets under way,
         // keeps it from handling them sooner.
         LWindow* controls = theApp()->controlsWindow;
         const BMessenger messenger(controls);
         controls->Lock();
         for (int i = 0; i < kQueuedCommands; ++i)
             messenger.SendMessage(kSpeedCommand);
         kill(getpid(), SIGTERM);
         snooze(100000);
         controls->Unlock();
     }},
    {"ctrl-q-at-full-speed",
     [](HeadlessDisplay& d) {
         runAtFullSpeed(d);
         d.TypeKey('q', B_CONTROL_KEY, theApp()->boardWindow);
     }},
    {"close-box-at-full-speed",
     [](HeadlessDisplay& d) {
         runAtFullSpeed(d);
         d.ClickCloseBox(theApp()->boardWindow);
     }},
    {"sigterm-during-step",
     [](HeadlessDisplay& d) {
         // Stopped: the controls window's thread makes the generation, holding compute_sem,
         // when the quit comes.
         setLargeBoard();
         d.TypeKey(B_SPACE, 0, theApp()->boardWindow);
         HeadlessDisplay::WaitUntil([] {
             int32 count = 1;
             get_sem_count(compute_sem, &count);
             return count <= 0;
         });
         kill(getpid(), SIGTERM);
     }},
    {"controls-first",
     [](HeadlessDisplay& d) {
         runFast(d);
         d.ClickCloseBox(theApp()->controlsWindow);
         waitForWindows(d, 1);
         snooze(300000); // the simulation runs on without its panel
         d.ClickCloseBox(theApp()->boardWindow);
     }},
};

// Files that never end or are no files, as the FILE argument or dropped: the quit comes while
// the first is read and just after the others were refused or asked for.
std::string fifoPath() {
    return "/tmp/moxcel-quit-scenario-" + std::to_string(getpid()) + ".fifo";
}

void dropFifo(HeadlessDisplay& d) {
    d.Server().InjectDrop(BPoint(200, 200), {{fifoPath()}, ""});
    kill(getpid(), SIGTERM);
}

struct FileScenario {
    const char* file;
    Drive drive;
};

const std::map<std::string, FileScenario> kFileScenarios = {
    {"sigterm-reading-held-input", {"-", [](HeadlessDisplay&) { kill(getpid(), SIGTERM); }}},
    {"sigterm-after-fifo-argument", {"FIFO", [](HeadlessDisplay&) { kill(getpid(), SIGTERM); }}},
    {"sigterm-after-fifo-drop", {nullptr, dropFifo}},
};

// Standard input becomes a pipe whose writer, this process, never writes or closes it.
void holdStandardInput() {
    int ends[2];
    if (pipe(ends) != 0 || dup2(ends[0], STDIN_FILENO) < 0) {
        std::fprintf(stderr, "scenario: no pipe\n");
        std::_Exit(3);
    }
}

int runFileScenario(HeadlessDisplay& display, const FileScenario& scenario) {
    holdStandardInput();
    if (mkfifo(fifoPath().c_str(), 0600) != 0) {
        std::fprintf(stderr, "scenario: no FIFO\n");
        return 3;
    }
    std::optional<std::string> file;
    if (scenario.file != nullptr)
        file = std::string(scenario.file) == "FIFO" ? fifoPath() : scenario.file;
    const int status = scenario::runAsMain(display, scenario.drive, file);
    unlink(fifoPath().c_str());
    return status;
}

} // namespace

// usage: quit_scenario <scenario> | no-semaphores
int main(int argc, char** argv) {
    BApplication::PrepareProcess();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <scenario>\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    HeadlessDisplay display;
    if (const auto file = kFileScenarios.find(name); file != kFileScenarios.end())
        return runFileScenario(display, file->second);
    if (name == "no-semaphores")
        platform::Kernel::Get().LimitSemaphores(0);
    const auto found = kScenarios.find(name);
    if (name != "no-semaphores" && found == kScenarios.end()) {
        std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
        return 2;
    }
    return scenario::runAsMain(display,
                               found != kScenarios.end() ? found->second : scenario::Drive());
}
