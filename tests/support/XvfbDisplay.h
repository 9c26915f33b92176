// SPDX-License-Identifier: MIT
#pragma once

// An Xvfb server of the test's own, optionally with a window manager on it, and the few X
// requests the tests make of it.
//
// Start() runs Xvfb on a free display (it picks the number itself) and points DISPLAY at it;
// Xvfb ends with the test process, after the display server's thread, which never lets go of
// its connection. StartWindowManager() runs openbox on it and returns once openbox manages the
// screen and has put a window of its own into a frame; openbox ends with the display object or
// the test process. Single-threaded: the
// test's thread only.

#include "platform/server/WindowIcon.h"
#include "platform/support/SupportDefs.h"
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test_support {

// What runs on the X server besides the program: nothing, or a window manager.
enum class Desktop { Bare, Openbox };

inline const char* desktop_label(Desktop desktop) {
    return desktop == Desktop::Openbox ? "Openbox" : "NoWindowManager";
}

struct CommandResult {
    int status;
    std::string output;
};

// Runs a shell command, with its standard output captured.
CommandResult run_command(const std::string& command);

class XvfbDisplay {
public:
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay();

    static bool IsInstalled();
    // Null, with the reason, when Xvfb does not start. The screen is 1024 x 768 unless given.
    static XvfbDisplay* Start(std::string* reason, int width = 1024, int height = 768);

    const std::string& Name() const { return fName; }

    // Freezes the server as a hung X server (SIGSTOP), and lets it go on (SIGCONT). A frozen
    // server answers nothing, this object's requests included.
    bool Freeze();
    bool Thaw();
    // Kills the server, as a lost display; this object then makes no more requests.
    bool Kill();
    static bool HasWindowManager();
    // Starts openbox and waits until it has taken the screen (it names its check window on the
    // root) and manages windows; false, with the reason, when it does not within ten seconds.
    bool StartWindowManager(std::string* reason);

    // The X window whose title is exactly `title`, or 0.
    unsigned long FindWindow(const std::string& title);
    struct Geometry {
        int x, y, width, height;
    };
    // The window's content area in screen coordinates.
    std::optional<Geometry> WindowGeometry(unsigned long window);
    // The screen's pixel at (x, y) as 0x00RRGGBB, read from the server.
    uint32 ScreenPixel(int x, int y);
    // Waits (up to seconds) until the screen's pixel at (x, y) is `pixel`.
    bool WaitForScreenPixel(int x, int y, uint32 pixel);
    // Replaces the server's resource database (RESOURCE_MANAGER on the root window), as xrdb
    // does: "Xft.dpi:\t192\n". Programs read it when they connect.
    void SetResources(const std::string& resources);
    // What a window manager sends when the user clicks the close box.
    void SendDeleteWindow(unsigned long window);
    // Claims the screen as a window manager does (the WM_S0 selection) and manages nothing, so
    // that the test itself moves the focus, at the moments it chooses: a window manager that
    // has not moved it yet. Before the program starts, which asks once whether one runs.
    void ClaimScreenAsWindowManager();
    // Gives the window the keyboard focus as openbox does: when the window goes, the focus
    // reverts to the window under the pointer.
    void FocusWindow(unsigned long window);
    // From now on, notes each time the keyboard focus goes nowhere (None), where X drops every
    // key typed until a window takes the focus.
    void WatchForFocusOnNothing();
    // Waits (a wide bound) until `window` has the keyboard focus; false if it never does, or if
    // the focus went nowhere on its way there since the watch began.
    bool FocusReachesWithoutNothingBetween(unsigned long window);
    // The icons the window carries for the desktop (_NET_WM_ICON), in the order given.
    std::vector<platform::WindowIcon> WindowIcons(unsigned long window);

private:
    XvfbDisplay(std::string name, void* display, std::unique_ptr<ChildProcess> server);

    bool WindowManagerRuns();
    bool WindowManagerManagesAWindow(std::chrono::steady_clock::time_point deadline);

    std::string fName;
    void* fDisplay;
    // Never destroyed: see the constructor.
    ChildProcess* fServer;
    bool fKilled = false;
    std::unique_ptr<ChildProcess> fWindowManager;
};

} // namespace test_support
