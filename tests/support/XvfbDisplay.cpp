// SPDX-License-Identifier: MIT
#include "tests/support/XvfbDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace test_support {

namespace {

Display* as_display(void* display) {
    return static_cast<Display*>(display);
}

// Reads the display number Xvfb writes when it is ready; empty after ten seconds without one.
std::string read_display_number(int fd) {
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // Waits in steps of 200 ms so that the deadline is checked even if nothing is ever
        // written.
        if (poll(&ready, 1, 200) <= 0)
            continue;
        char c;
        // End of file means that Xvfb has exited without a number, so there is no need to sit out
        // the ten seconds. Start must have closed its own writing end for this to be seen.
        if (read(fd, &c, 1) != 1)
            break;
        // Only the newline makes the number complete: "1" may be the start of "12\n".
        if (c == '\n')
            return number;
        number += c;
    }
    return {};
}

// The window with that title at or below `window`; a window manager puts the program's
// windows inside frames of its own.
Window find_titled(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        bool same = title == name;
        XFree(name);
        if (same)
            return window;
    }
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    // Goes depth first and stops at the first exact match. The list of children is freed either
    // way.
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = find_titled(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

} // namespace

// `status` is what pclose returns, a wait status and not the plain exit code: 0 means success, an
// exit code of 1 shows as 256 on Linux, and -1 means that the command could not be run. Only
// standard output is collected.
CommandResult run_command(const std::string& command) {
    CommandResult result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char chunk[256];
    size_t count;
    // Reads to the end before pclose, as a command with much output would otherwise block on a
    // full pipe.
    while ((count = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        result.output.append(chunk, count);
    result.status = pclose(pipe);
    return result;
}

bool XvfbDisplay::IsInstalled() {
    return run_command("command -v Xvfb >/dev/null 2>&1").status == 0;
}

XvfbDisplay* XvfbDisplay::Start(std::string* reason, int width, int height) {
    // The reading end only is closed in the child; Xvfb writes its number to the other.
    int fds[2];
    if (pipe(fds) != 0 || fcntl(fds[0], F_SETFD, FD_CLOEXEC) != 0) {
        *reason = "no pipe for Xvfb";
        return nullptr;
    }
    ChildProcess::Options options;
    options.program = "Xvfb";
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    options.arguments = {"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                         "tcp"};
    options.stopSignal = SIGTERM;
    std::unique_ptr<ChildProcess> server = ChildProcess::Start(options, reason);
    close(fds[1]);
    if (!server) {
        close(fds[0]);
        return nullptr;
    }
    std::string number = read_display_number(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        *reason = "Xvfb did not start";
        return nullptr;
    }
    std::string name = ":" + number;
    setenv("DISPLAY", name.c_str(), 1);
    Display* display = XOpenDisplay(name.c_str());
    if (!display) {
        *reason = "cannot connect to Xvfb at " + name;
        return nullptr;
    }
    return new XvfbDisplay(name, display, std::move(server));
}

XvfbDisplay::XvfbDisplay(std::string name, void* display, std::unique_ptr<ChildProcess> server)
    : fName(std::move(name)), fDisplay(display), fServer(server.get()) {
    // The display server's thread never lets go of its connection, so the server ends with the
    // test process; kept here, it stays in the leak checker's sight.
    static auto* const servers = new std::vector<std::unique_ptr<ChildProcess>>;
    // The list takes ownership and is never destroyed, so fServer, a plain pointer, stays valid
    // for the whole life of this object.
    servers->push_back(std::move(server));
}

XvfbDisplay::~XvfbDisplay() {
    fWindowManager.reset();
    // A dead server's connection is left alone: closing it would end this process.
    if (!fKilled)
        XCloseDisplay(as_display(fDisplay));
}

// A stopped server keeps its connections open but answers nothing, so a call that needs a reply
// blocks until Thaw, calls through this object included.
bool XvfbDisplay::Freeze() {
    return fServer->Signal(SIGSTOP);
}

bool XvfbDisplay::Thaw() {
    return fServer->Signal(SIGCONT);
}

bool XvfbDisplay::Kill() {
    if (!fServer->Signal(SIGKILL))
        return false;
    // Set only once the signal was sent; it makes the destructor leave the connection alone.
    fKilled = true;
    fServer->WaitForExit(std::chrono::seconds(10));
    return true;
}

bool XvfbDisplay::HasWindowManager() {
    return run_command("command -v openbox >/dev/null 2>&1").status == 0;
}

bool XvfbDisplay::StartWindowManager(std::string* reason) {
    // On this display: Start() pointed DISPLAY at it.
    ChildProcess::Options options;
    options.program = "openbox";
    options.arguments = {"--sm-disable"};
    options.stopSignal = SIGTERM;
    fWindowManager = ChildProcess::Start(options, reason);
    if (!fWindowManager)
        return false;
    // One deadline covers both waits below: if the check window takes four seconds to appear, six
    // are left for the probe.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!WindowManagerRuns()) {
        if (std::chrono::steady_clock::now() > deadline) {
            *reason = "openbox did not take the screen " + fName;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WindowManagerManagesAWindow(deadline)) {
        *reason = "openbox took the screen " + fName + " but manages no window";
        return false;
    }
    return true;
}

// Once it has named its check window, openbox is still starting up, and a window mapped then
// may never be managed (nor mapped, which SDL would wait for for ever). So a probe window is
// mapped, again now and then, until openbox has put it into a frame.
bool XvfbDisplay::WindowManagerManagesAWindow(std::chrono::steady_clock::time_point deadline) {
    Display* display = as_display(fDisplay);
    Window root = DefaultRootWindow(display);
    Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    bool managed = false;
    while (!managed && std::chrono::steady_clock::now() < deadline) {
        XMapWindow(display, probe);
        XSync(display, False);
        // 25 looks of 10 ms each, so the window is asked to be mapped again about every 250 ms.
        for (int i = 0; i < 25 && !managed; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Window rootReturn = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            // A window manager puts a window into a frame by giving it a new parent, so a parent
            // other than the root shows that it is managed.
            if (XQueryTree(display, probe, &rootReturn, &parent, &children, &count))
                managed = parent != root;
            if (children)
                XFree(children);
        }
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return managed;
}

// A window manager that follows the desktop's conventions names a check window of its own on
// the root window once it manages the screen.
bool XvfbDisplay::WindowManagerRuns() {
    Display* display = as_display(fDisplay);
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data);
    // A missing property also gives Success, but with type None and no items, so all three are
    // tested.
    bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

unsigned long XvfbDisplay::FindWindow(const std::string& title) {
    return find_titled(as_display(fDisplay), DefaultRootWindow(as_display(fDisplay)), title);
}

std::optional<XvfbDisplay::Geometry> XvfbDisplay::WindowGeometry(unsigned long window) {
    Display* display = as_display(fDisplay);
    Window root, child;
    int x, y, screenX, screenY;
    unsigned int width, height, border, depth;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        return std::nullopt;
    // XGetGeometry gives a position relative to the parent, which is the frame once a window
    // manager runs. Translating the window's own (0, 0) to the root gives the place on the screen:
    // a window at (1, 20) in a frame at (100, 80) is at (101, 100).
    if (!XTranslateCoordinates(display, window, root, 0, 0, &screenX, &screenY, &child))
        return std::nullopt;
    return Geometry{screenX, screenY, int(width), int(height)};
}

uint32 XvfbDisplay::ScreenPixel(int x, int y) {
    Display* display = as_display(fDisplay);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    // This value cannot be mistaken for a colour, since the mask below clears the top byte of
    // every real pixel.
    if (!image)
        return 0xffffffff;
    uint32 pixel = uint32(XGetPixel(image, 0, 0)) & 0x00ffffff;
    XDestroyImage(image);
    return pixel;
}

// `pixel` must have a top byte of zero, as ScreenPixel returns it. The first look comes before any
// sleep, so a colour already there returns at once.
bool XvfbDisplay::WaitForScreenPixel(int x, int y, uint32 pixel) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ScreenPixel(x, y) != pixel) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<platform::WindowIcon> XvfbDisplay::WindowIcons(unsigned long window) {
    Display* display = as_display(fDisplay);
    Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<platform::WindowIcon> icons;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) != Success)
        return icons;
    // 32-bit items come as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    // The property is a row of icons, each a width, a height and then width times height pixels. A
    // 16x16 and a 32x32 icon make 2 + 256 + 2 + 1024 = 1284 items, the second starting at 258. A
    // missing property has format 0, so `items` is then never read.
    for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
        platform::WindowIcon icon;
        icon.width = int32(items[at]);
        icon.height = int32(items[at + 1]);
        at += 2;
        const auto size =
            static_cast<unsigned long>(icon.width) * static_cast<unsigned long>(icon.height);
        // Stops at an icon with no size or with fewer pixels than it claims, and keeps the whole
        // ones before it.
        if (icon.width <= 0 || icon.height <= 0 || at + size > count)
            break;
        for (unsigned long i = 0; i < size; ++i)
            icon.pixels.push_back(uint32(items[at + i]));
        at += size;
        icons.push_back(std::move(icon));
    }
    if (data)
        XFree(data);
    return icons;
}

void XvfbDisplay::SetResources(const std::string& resources) {
    Display* display = as_display(fDisplay);
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    int(resources.size()));
    XSync(display, False);
}

// Sends what a window manager sends when the user closes a window. It is only a request: the
// program decides what to do, and this returns without waiting for it.
void XvfbDisplay::SendDeleteWindow(unsigned long window) {
    Display* display = as_display(fDisplay);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void XvfbDisplay::ClaimScreenAsWindowManager() {
    Display* display = as_display(fDisplay);
    // Lives as long as this connection, and the claim with it.
    const Window owner =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    XSetSelectionOwner(display, XInternAtom(display, selection.c_str(), False), owner, CurrentTime);
    XSync(display, False);
}

void XvfbDisplay::FocusWindow(unsigned long window) {
    Display* display = as_display(fDisplay);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

void XvfbDisplay::WatchForFocusOnNothing() {
    Display* display = as_display(fDisplay);
    // X tells the root window of each screen when the focus becomes None.
    XSelectInput(display, DefaultRootWindow(display), FocusChangeMask);
    XSync(display, False);
}

bool XvfbDisplay::FocusReachesWithoutNothingBetween(unsigned long window) {
    Display* display = as_display(fDisplay);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Window focus = None;
    int revert = 0;
    for (;;) {
        XGetInputFocus(display, &focus, &revert);
        if (focus == window || std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Every focus event from before the answer came before it.
    bool nothing = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == FocusIn && event.xfocus.detail == NotifyDetailNone)
            nothing = true;
    }
    return focus == window && !nothing;
}

} // namespace test_support
