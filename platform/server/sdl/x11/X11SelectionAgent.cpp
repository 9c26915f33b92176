// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11SelectionAgent.h"

#include "platform/server/sdl/x11/X11Atoms.h"
#include "platform/server/sdl/x11/X11ClipboardHandOver.h"
#include "platform/server/sdl/x11/X11DropTarget.h"
#include "platform/server/sdl/x11/X11SelectionOwner.h"
#include "platform/server/sdl/x11/X11SelectionRead.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <system_error>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr long kXdndVersion = 5;

Bool is_time_stamp(Display*, XEvent* event, XPointer atoms) {
    const auto* known = reinterpret_cast<const X11Atoms*>(atoms);
    return event->type == PropertyNotify && event->xproperty.atom == known->timeProperty;
}

// How long poll() may sleep before the next deadline: -1 without one.
int poll_timeout(std::optional<X11SelectionRead::Clock::time_point> deadline) {
    if (!deadline)
        return -1;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*deadline - X11SelectionRead::Clock::now());
    return int(std::max<long long>(left.count(), 0));
}

std::optional<X11SelectionRead::Clock::time_point>
earlier(std::optional<X11SelectionRead::Clock::time_point> a,
        std::optional<X11SelectionRead::Clock::time_point> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

} // namespace

struct X11SelectionAgent::State {
    State(Display* connection, Window agentWindow, DropDelivery deliver)
        : display(connection), atoms(connection), window(agentWindow),
          owner(connection, atoms, agentWindow),
          drops(connection, atoms, agentWindow, std::move(deliver)) {}

    // The server's time now: the time of a change we make to a property of our window.
    Time ServerTime() {
        XChangeProperty(display, window, atoms.timeProperty, XA_STRING, 8, PropModeAppend, nullptr,
                        0);
        XEvent event;
        XIfEvent(display, &event, is_time_stamp, reinterpret_cast<XPointer>(&atoms));
        return event.xproperty.time;
    }

    void Own(std::string text) { owner.Own(std::move(text), ServerTime()); }

    // One clipboard read at a time: a newer request takes the place of the one under way,
    // which answers B_CANCELED.
    void RequestRead(ClipboardAnswer answer) {
        waiting.push_back(std::move(answer));
        if (read) {
            read->Cancel();
            ReadMayHaveFinished();
        } else {
            StartNextRead();
        }
    }

    void StartNextRead() {
        while (!read && !waiting.empty()) {
            ClipboardAnswer answer = std::move(waiting.front());
            waiting.pop_front();
            const Window holder = XGetSelectionOwner(display, atoms.clipboard);
            if (holder == window && owner.Text()) {
                ClipboardReading ours;
                ours.text = *owner.Text();
                answer(std::move(ours));
                continue;
            }
            if (holder == None) {
                ClipboardReading empty;
                empty.status = B_NAME_NOT_FOUND;
                empty.error = "the clipboard is empty";
                answer(std::move(empty));
                continue;
            }
            // A window of the read's own: a holder whose read was given up may go on writing
            // into the window it was given, which then is gone.
            readWindow =
                XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
            XSelectInput(display, readWindow, PropertyChangeMask);
            read = std::make_unique<X11SelectionRead>(
                display, atoms, readWindow, atoms.clipboard, atoms.clipboardProperty,
                std::vector<Atom>{atoms.utf8String, XA_STRING}, CurrentTime,
                [answer = std::move(answer)](ClipboardReading reading, Atom) {
                    answer(std::move(reading));
                });
            read->Start();
        }
    }

    void ReadMayHaveFinished() {
        if (read && read->Finished()) {
            read.reset();
            XDestroyWindow(display, readWindow);
            readWindow = None;
            StartNextRead();
        }
    }

    void StartHandOver(X11ClipboardHandOver::Done done) {
        owner.HandOverStarted();
        handOver = std::make_unique<X11ClipboardHandOver>(display, atoms, window, std::move(done));
        // Asked of the server: the event that says another client took the clipboard may still
        // be unread, and the manager would then be asked for a text that is no longer ours.
        const bool ours =
            owner.Text() != nullptr && XGetSelectionOwner(display, atoms.clipboard) == window;
        handOver->Start(ours, [this] { return ServerTime(); });
        HandOverMayHaveFinished();
    }

    void HandOverMayHaveFinished() {
        if (handOver && handOver->Finished())
            handOver.reset();
    }

    void Dispatch(const XEvent& event) {
        if (read && read->Handle(event)) {
            ReadMayHaveFinished();
            return;
        }
        if (handOver && handOver->Handle(event)) {
            HandOverMayHaveFinished();
            return;
        }
        if (drops.Handle(event))
            return;
        // Whatever the owner serves during a hand-over is the manager's reading, or a last
        // reader's: either way the hand-over is not stuck.
        if (owner.Handle(event) && handOver)
            handOver->Progressed(X11SelectionRead::Clock::now());
    }

    std::optional<X11SelectionRead::Clock::time_point> CheckDeadlines() {
        const auto now = X11SelectionRead::Clock::now();
        owner.DropStale(now);
        drops.CheckDeadline(now);
        if (read) {
            read->CheckDeadline(now);
            ReadMayHaveFinished();
        }
        auto next = earlier(owner.NextDeadline(), drops.Deadline());
        if (read)
            next = earlier(next, read->Deadline());
        if (handOver) {
            handOver->CheckDeadline(now);
            HandOverMayHaveFinished();
        }
        if (handOver)
            next = earlier(next, handOver->Deadline());
        return next;
    }

    Display* display;
    X11Atoms atoms;
    Window window;
    X11SelectionOwner owner;
    X11DropTarget drops;
    std::deque<ClipboardAnswer> waiting;
    std::unique_ptr<X11SelectionRead> read;
    Window readWindow = None;
    std::unique_ptr<X11ClipboardHandOver> handOver;
};

X11SelectionAgent* X11SelectionAgent::Start(DropDelivery deliver) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    // Property changes carry the server's time, the pieces of long texts and their progress.
    XSelectInput(display, window, PropertyChangeMask);
    // The drop proxy of every window of ours names itself as its own proxy, as XDND asks.
    XChangeProperty(display, window, XInternAtom(display, "XdndAware", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&kXdndVersion), 1);
    const long self = long(window);
    XChangeProperty(display, window, XInternAtom(display, "XdndProxy", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&self), 1);
    XFlush(display);

    auto* agent = new X11SelectionAgent;
    agent->fWindow = window;
    agent->fWake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    auto state = std::make_unique<State>(display, window, std::move(deliver));
    try {
        if (agent->fWake < 0)
            throw std::system_error(errno, std::generic_category());
        // Never joined: like the display thread, it serves until the process ends.
        std::thread([agent, state = std::move(state)]() mutable {
            agent->Run(std::move(state));
        }).detach();
    } catch (const std::system_error&) {
        if (agent->fWake >= 0)
            close(agent->fWake);
        delete agent;
        XCloseDisplay(display);
        return nullptr;
    }
    return agent;
}

void X11SelectionAgent::SetText(std::string text) {
    Post([text = std::move(text)](State& state) mutable { state.Own(std::move(text)); });
}

void X11SelectionAgent::RequestText(ClipboardAnswer answer) {
    Post([answer = std::move(answer)](State& state) mutable {
        state.RequestRead(std::move(answer));
    });
}

ClipboardHandOver X11SelectionAgent::KeepAfterExit() {
    struct Ending {
        std::mutex lock;
        std::condition_variable ended;
        std::optional<ClipboardHandOver> outcome;
    };
    auto ending = std::make_shared<Ending>();
    Post([ending](State& state) {
        // A drop still being read is not taken: its source hears so before we go.
        state.drops.Abandon();
        XFlush(state.display);
        state.StartHandOver([ending](ClipboardHandOver outcome) {
            std::lock_guard lock(ending->lock);
            ending->outcome = outcome;
            ending->ended.notify_all();
        });
    });
    std::unique_lock lock(ending->lock);
    ending->ended.wait_for(lock, kHandOverBound + kHandOverMargin,
                           [&] { return ending->outcome.has_value(); });
    return ending->outcome.value_or(ClipboardHandOver::TimedOut);
}

void X11SelectionAgent::Post(Request request) {
    {
        std::lock_guard lock(fLock);
        fRequests.push_back(std::move(request));
    }
    const uint64_t one = 1;
    // The counter only grows until the thread reads it, so the write cannot block.
    [[maybe_unused]] const ssize_t written = write(fWake, &one, sizeof one);
}

void X11SelectionAgent::Run(std::unique_ptr<State> state) {
    Display* display = state->display;
    pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {fWake, POLLIN, 0}};
    for (;;) {
        std::deque<Request> requests;
        {
            std::lock_guard lock(fLock);
            requests.swap(fRequests);
        }
        for (Request& request : requests)
            request(*state);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            state->Dispatch(event);
        }
        const auto deadline = state->CheckDeadlines();
        XFlush(display);
        // Events that Xlib read while flushing are in its queue already, not on the socket.
        if (XEventsQueued(display, QueuedAlready) > 0)
            continue;
        if (poll(watched, 2, poll_timeout(deadline)) > 0 && (watched[1].revents & POLLIN)) {
            uint64_t count;
            [[maybe_unused]] const ssize_t got = read(fWake, &count, sizeof count);
        }
    }
}

} // namespace platform
