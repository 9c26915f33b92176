// SPDX-License-Identifier: MIT
// The program's stand-in for the soak, run by SoakTest as a child process: the application on
// the headless display, a random user driving it from a second thread for a given number of
// actions with the checks in between, then an orderly quit at a random moment by a random way,
// and the end as main ends. Its standard output goes to a file in the report's directory.
// A failed check says why on standard error and exits non-zero; a
// clean run writes its report and exits 0.
//
// usage: soak_scenario <seed> <actions> <directory for the report> <seconds allowed>

#include "app/LWindow.h"
#include "app/Moxcel.h"
#include "engine/BoardProtocol.h"
#include "platform/app/QuitSignalWatcher.h"
#include "platform/testing/HeadlessDisplay.h"
#include "tests/support/Watchdog.h"
#include "tests/system/soak/BoardChecks.h"
#include "tests/system/soak/FinalQuit.h"
#include "tests/system/soak/OutputLines.h"
#include "tests/system/soak/RandomUser.h"
#include "tests/system/soak/Session.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

using platform::testing::HeadlessDisplay;

// A wide bound on the end after the quit was asked for.
constexpr auto kEndBound = std::chrono::seconds(30);

// How far apart the user stops the simulation, in actions.
constexpr int kFewestBetweenStops = 10;
constexpr int kMostBetweenStops = 40;

// The main thread tells the driver that the application has ended.
class Ending {
public:
    void Notify() {
        std::lock_guard lock(fMutex);
        fEnded = true;
        fChanged.notify_all();
    }
    bool WaitFor(std::chrono::seconds bound) {
        std::unique_lock lock(fMutex);
        return fChanged.wait_for(lock, bound, [this] { return fEnded; });
    }

    std::atomic<bool> quitBegun{false};

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    bool fEnded = false;
};

void writeReport(soak::Session& session, const soak::BoardChecks& checks, const std::string& quit,
                 const std::string& path) {
    std::FILE* report = std::fopen(path.c_str(), "w");
    if (report == nullptr)
        session.Fail("cannot write the report " + path);
    std::fprintf(report, "seed %llu, %lld actions, %lld checks of %lld pixels, quit: %s\n",
                 static_cast<unsigned long long>(session.Seed()),
                 static_cast<long long>(session.Log().Count()),
                 static_cast<long long>(checks.Count()),
                 static_cast<long long>(checks.PixelsChecked()), quit.c_str());
    std::fprintf(report, "  %-32s %6s %8s\n", "kind", "count", "time");
    session.Log().WriteTally(report);
    std::fclose(report);
}

// The user's actions, each followed now and then by a settling, and every so often by a stop;
// the checks follow the stops and some of the settlings that find the simulation stopped.
void act(soak::Session& session, soak::RandomUser& user, soak::BoardChecks& checks, int actions) {
    session.NextAction();
    int untilStop = session.Between(kFewestBetweenStops, kMostBetweenStops);
    for (int i = 0; i < actions; ++i) {
        user.Act();
        // The driver's own choices come from a stream of their own too, drawn all at once.
        session.NextAction();
        const bool settle = session.Chance(0.4);
        const bool check = session.Chance(0.4);
        const bool restart = session.Chance(0.85);
        const bool stop = --untilStop <= 0;
        if (stop)
            untilStop = session.Between(kFewestBetweenStops, kMostBetweenStops);
        if (!settle && !stop)
            continue;
        session.Settle();
        if (stop)
            user.Panel().BringSimulationTo(false);
        if ((stop || check) && !session.SimulationRunning())
            checks.WhileStopped();
        if (stop && restart)
            user.Panel().BringSimulationTo(true);
    }
}

// A last check, then the quit; returns how it quit once the application has ended.
std::string quit(soak::Session& session, soak::RandomUser& user, soak::BoardChecks& checks,
                 Ending& ending) {
    session.NextAction();
    const bool running = session.Chance(0.7);
    session.Settle();
    user.Panel().BringSimulationTo(false);
    checks.WhileStopped();
    if (running)
        user.Panel().BringSimulationTo(true);

    ending.quitBegun = true;
    const std::string how = soak::FinalQuit(session, user).Begin();
    session.Log().Phase("the application ends");
    if (!ending.WaitFor(kEndBound))
        session.Fail("the application did not end within 30 s of the quit (" + how + ")");
    return how;
}

void drive(HeadlessDisplay& display, uint64_t seed, int actions, const std::string& directory,
           Ending& ending) {
    // A window is on the server a moment before it knows its own native id, which the session
    // reads: wait for both.
    if (!HeadlessDisplay::WaitUntil([&] {
            return display.Server().Windows().size() == 2 &&
                   theApp()->boardWindow->NativeWindow() > 0 &&
                   theApp()->controlsWindow->NativeWindow() > 0;
        })) {
        std::fprintf(stderr, "soak: the windows did not open\n");
        std::_Exit(EXIT_FAILURE);
    }
    soak::Session session(display, theApp(), seed, directory);
    soak::OutputLines output(directory + "/output.txt");
    soak::RandomUser user(session, output);
    soak::BoardChecks checks(session);
    session.Settle();
    user.Panel().Fastest();
    user.Panel().BringSimulationTo(true);
    act(session, user, checks, actions);
    const std::string how = quit(session, user, checks, ending);
    writeReport(session, checks, how, directory + "/soak-report.txt");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <seed> <actions> <report directory> <seconds allowed>\n",
                     argv[0]);
        return 2;
    }
    const uint64_t seed = std::stoull(argv[1]);
    const int actions = std::stoi(argv[2]);
    const std::string directory = argv[3];
    const int secondsAllowed = std::stoi(argv[4]);
    // The output's "MAKING ALIVE" lines are counted against the placements.
    if (!soak::OutputLines::Redirect(directory + "/output.txt")) {
        std::fprintf(stderr, "soak: cannot write %s/output.txt\n", directory.c_str());
        return 2;
    }

    // The watchdog's thread starts before the application's, which blocks SIGTERM in every
    // thread it starts; it must not take the user's SIGTERM either.
    platform::QuitSignalWatcher::BlockQuitSignals();
    Watchdog watchdog(std::chrono::seconds(secondsAllowed),
                      "the soak, seed " + std::to_string(seed));
    HeadlessDisplay display;
    new quindleApp;
    Ending ending;
    std::thread driver([&] { drive(display, seed, actions, directory, ending); });
    be_app->Run();
    if (!ending.quitBegun) {
        std::fprintf(stderr, "soak: the application quit before the user asked it to\n");
        std::_Exit(EXIT_FAILURE);
    }
    if (be_app != nullptr)
        delete be_app;
    ending.Notify();
    driver.join();
    return (life_sem < 0 || compute_sem < 0) ? EXIT_FAILURE : 0;
}
