// SPDX-License-Identifier: MIT
#include "tests/support/X11Peer.h"

#include <algorithm>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;
// Bounds one wait, not one method: Drop may wait this long twice, and a text read in pieces gets a
// new five seconds for each piece.
constexpr std::chrono::seconds kBound{5};

// X11Peer.h declares the connection as void* and includes no Xlib header, so the cast back is made
// here for each Xlib call.
Display* x(void* display) {
    return static_cast<Display*>(display);
}

// False creates the atom if no client has named it yet. Atoms belong to the server, so the same
// name gives the same number on the other program's connection.
Atom atom(void* display, const char* name) {
    return XInternAtom(x(display), name, False);
}

// The next event that `wanted` accepts, handing every other one to `other`; false after the
// deadline.
template <typename Wanted, typename Other>
bool next_event(void* display, XEvent* event, Clock::time_point deadline, Wanted wanted,
                Other other) {
    // Events already queued are looked at before the clock, so an answer that has arrived is still
    // found when the deadline has just passed.
    for (;;) {
        // When the queue is empty, XPending also flushes the output buffer, so requests made
        // before the wait have left before poll sleeps on the socket.
        while (XPending(x(display)) > 0) {
            XNextEvent(x(display), event);
            if (wanted(*event))
                return true;
            other(*event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The rest is cut to whole milliseconds, so less than one counts as over. This also keeps
        // a negative timeout, which means no limit, away from poll.
        if (left.count() <= 0)
            return false;
        pollfd ready{ConnectionNumber(x(display)), POLLIN, 0};
        // The result is not needed: after data, a timeout or an interrupting signal the loop looks
        // at the queue and the clock again.
        poll(&ready, 1, int(left.count()));
    }
}

// Reads a property that holds a single 32-bit item, such as a window id. Returns 0 when the
// property is absent, has another type or is empty, so callers can use the value itself as the
// test.
unsigned long window_property(void* display, unsigned long window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    // Success alone proves little: a missing property or one of another type also returns Success,
    // but with no items. Format 32 items arrive as an array of longs, whatever the size of long,
    // hence the cast below.
    if (XGetWindowProperty(x(display), window, property, 0, 1, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32)
        value = *reinterpret_cast<const unsigned long*>(data);
    if (data != nullptr)
        XFree(data);
    return value;
}

// `to` is the window the event is delivered to, while `window` is the one the message is about.
// The two differ when a drop goes through a proxy.
void send_client_message(void* display, unsigned long to, unsigned long window, Atom type, long l0,
                         long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // With an empty event mask the server hands the event to the client that created `to`,
    // whatever events that client selected.
    XSendEvent(x(display), to, False, NoEventMask, &event);
    XFlush(x(display));
}

std::string atom_name(void* display, Atom named) {
    char* name = XGetAtomName(x(display), named);
    std::string result = name != nullptr ? name : "";
    if (name != nullptr)
        XFree(name);
    return result;
}

// Takes the property off the window; its type in *type, nothing when it held no bytes.
std::optional<std::string> take_property(void* display, unsigned long window, Atom property,
                                         Atom* type) {
    // Tells three cases apart for the callers. Format 8 gives the bytes, which may be an empty
    // string; an INCR marker has format 32 and gives nothing, with its type in *type; a missing
    // property gives nothing and None.
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    *type = None;
    // The length counts 32-bit units, so 64 << 20 allows 256 MiB. True deletes the property once
    // it has been read to its end, and in an INCR transfer that deletion is the signal for the
    // owner to send the next piece.
    if (XGetWindowProperty(x(display), window, property, 0, 64L << 20, True, AnyPropertyType, type,
                           &format, &count, &after, &data) != Success)
        return std::nullopt;
    std::optional<std::string> bytes;
    // Xlib allocates a byte even for a property of length zero, so the empty piece that ends an
    // INCR transfer arrives here as an empty string and not as nothing.
    if (data != nullptr && format == 8)
        bytes.emplace(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    return bytes;
}

// The targets of the clipboard's owner, asked for all at once (MULTIPLE) into properties of
// `window` (which selects property changes), each taken in pieces if it comes so.
std::map<std::string, std::string> read_clipboard_targets(void* display, unsigned long window,
                                                          const std::vector<std::string>& targets,
                                                          Time time) {
    // A flat list of target and property atoms in turn: target i sits at index 2i and its property
    // at 2i + 1. Two targets give four entries, with the second text going to PEER_KEPT_1.
    std::vector<unsigned long> pairs;
    for (size_t i = 0; i < targets.size(); ++i) {
        pairs.push_back(atom(display, targets[i].c_str()));
        pairs.push_back(atom(display, ("PEER_KEPT_" + std::to_string(i)).c_str()));
    }
    const Atom multiple = atom(display, "MULTIPLE");
    const Atom request = atom(display, "PEER_MULTIPLE");
    XChangeProperty(x(display), window, request, atom(display, "ATOM_PAIR"), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()), int(pairs.size()));
    // The list must be on the window before this request, since the owner reads it from there.
    // `time` is the one from the owner's own save request.
    XConvertSelection(x(display), atom(display, "CLIPBOARD"), multiple, request, window, time);
    XFlush(x(display));
    std::map<std::string, std::string> kept;
    XEvent event;
    // Dropping the other events matters here: the property changes made while the owner stored its
    // answers come before SelectionNotify, and an INCR marker among them would otherwise be taken
    // below for a first piece.
    if (!next_event(
            display, &event, Clock::now() + kBound,
            [](const XEvent& e) { return e.type == SelectionNotify; }, [](const XEvent&) {}) ||
        event.xselection.property == None)
        return kept;
    // The owner marks what it could not convert with None in our list.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads the list back and deletes it from the window.
    XGetWindowProperty(x(display), window, request, 0, long(pairs.size()), True, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    // Copies only a list of the same length, so that index i still belongs to targets[i / 2].
    // Otherwise the atoms sent are kept, and a property that was never written simply yields no
    // bytes.
    if (data != nullptr && count == pairs.size())
        std::copy_n(reinterpret_cast<const unsigned long*>(data), count, pairs.begin());
    if (data != nullptr)
        XFree(data);
    std::map<Atom, std::string> inPieces;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        if (pairs[i + 1] == None)
            continue;
        std::optional<std::string> bytes = take_property(display, window, pairs[i + 1], &type);
        // The index expression alone makes an empty entry, which marks this property as awaiting
        // pieces. Taking the marker has already deleted it, so the owner may start sending while
        // the loop is still busy; those events wait in the queue.
        if (type == atom(display, "INCR"))
            inPieces[pairs[i + 1]];
        else if (bytes)
            kept[targets[i / 2]] = *bytes;
    }
    // Each deletion asked for a first piece; an empty piece ends a text.
    XFlush(x(display));
    std::map<Atom, std::string> texts;
    while (!inPieces.empty()) {
        // Only a new value counts, because each take_property also raises a PropertyNotify for its
        // own deletion. These events reach the window because the constructor selected
        // PropertyChangeMask.
        const bool arrived = next_event(
            display, &event, Clock::now() + kBound,
            [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.state == PropertyNewValue &&
                       inPieces.contains(e.xproperty.atom);
            },
            [](const XEvent&) {});
        // Gives back only what came whole in one answer; texts sent in pieces join `kept` after
        // the last of them has ended.
        if (!arrived)
            return kept;
        const Atom property = event.xproperty.atom;
        std::optional<std::string> piece = take_property(display, window, property, &type);
        // Sends the deletion out at once, since the owner holds back the next piece until it sees
        // it.
        XFlush(x(display));
        if (!piece)
            return kept;
        // Pieces "ab", "c" and "" give "abc": the first two are appended, and the empty one moves
        // the text to `texts` and ends the wait for this property.
        if (piece->empty()) {
            texts[property] = std::move(inPieces[property]);
            inPieces.erase(property);
        } else {
            inPieces[property] += *piece;
        }
    }
    // Walks the pairs again to get from the property atom back to the name of its target.
    for (size_t i = 0; i < pairs.size(); i += 2) {
        if (auto it = texts.find(pairs[i + 1]); pairs[i + 1] != None && it != texts.end())
            kept[targets[i / 2]] = it->second;
    }
    return kept;
}

// A peer that plays a hostile program talks to windows that may be gone by then.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

std::unique_ptr<X11Peer> X11Peer::Connect() {
    XSetErrorHandler(ignore_error);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    return std::unique_ptr<X11Peer>(new X11Peer(display));
}

// The window needs no mapping to own selections or to receive answers. PropertyChangeMask is
// needed for INCR pieces; selection events and client messages arrive without being selected.
X11Peer::X11Peer(void* display) : fDisplay(display) {
    fWindow = XCreateSimpleWindow(x(display), DefaultRootWindow(x(display)), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(x(display), fWindow, PropertyChangeMask);
}

// With the window gone, the server drops each selection it still owned, so a clipboard held by
// this peer lasts no longer than the object.
X11Peer::~X11Peer() {
    XDestroyWindow(x(fDisplay), fWindow);
    XCloseDisplay(x(fDisplay));
}

unsigned long X11Peer::ClipboardOwner() {
    return XGetSelectionOwner(x(fDisplay), atom(fDisplay, "CLIPBOARD"));
}

// Asks the server every 10 ms. A clipboard without an owner does not count, so the moment between
// one owner's exit and the next one's claim is waited through.
bool X11Peer::WaitForClipboardOwnerOtherThan(unsigned long other) {
    const auto deadline = Clock::now() + kBound;
    for (;;) {
        const unsigned long owner = ClipboardOwner();
        if (owner != None && owner != other)
            return true;
        // Tested after the owner, so at least one look is taken and a change just before the
        // deadline still counts.
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<std::string> X11Peer::AnswerTypeFor(const std::string& target) {
    const Atom property = atom(fDisplay, "PEER_ANSWER");
    XConvertSelection(x(fDisplay), atom(fDisplay, "CLIPBOARD"), atom(fDisplay, target.c_str()),
                      property, fWindow, CurrentTime);
    XFlush(x(fDisplay));
    XEvent event;
    if (!next_event(
            fDisplay, &event, Clock::now() + kBound,
            [](const XEvent& e) { return e.type == SelectionNotify; }, [](const XEvent&) {}))
        return std::nullopt;
    // None in the answer is how an owner refuses a target.
    if (event.xselection.property == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A length of 0 fetches the type without any bytes. The property is not deleted, as deleting
    // it would tell an INCR owner to begin sending pieces that nobody here takes.
    XGetWindowProperty(x(fDisplay), fWindow, property, 0, 0, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    if (data != nullptr)
        XFree(data);
    if (type == None)
        return std::nullopt;
    char* name = XGetAtomName(x(fDisplay), type);
    std::string result = name != nullptr ? name : "";
    if (name != nullptr)
        XFree(name);
    return result;
}

// The silence comes from doing nothing more: requests for the clipboard reach this connection, but
// no method here answers them, and a later next_event drops them.
void X11Peer::HoldClipboardSilently() {
    XSetSelectionOwner(x(fDisplay), atom(fDisplay, "CLIPBOARD"), fWindow, CurrentTime);
    // A round trip: the ownership must be the server's before another connection asks for it.
    XSync(x(fDisplay), False);
}

namespace {

// Waits for a request for the clipboard; false after the deadline.
bool next_clipboard_request(void* display, XSelectionRequestEvent* request) {
    XEvent event;
    const Atom clipboard = atom(display, "CLIPBOARD");
    if (!next_event(
            display, &event, Clock::now() + kBound,
            [&](const XEvent& e) {
                return e.type == SelectionRequest && e.xselectionrequest.selection == clipboard;
            },
            [](const XEvent&) {}))
        return false;
    *request = event.xselectionrequest;
    return true;
}

// Tells the requestor that its answer is in `property`, or refused (None).
void notify_requestor(void* display, const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(x(display), request.requestor, False, NoEventMask, &reply);
    XFlush(x(display));
}

} // namespace

bool X11Peer::AnswerClipboardOnce(const Answer& answer) {
    HoldClipboardSilently();
    XSelectionRequestEvent request;
    if (!next_clipboard_request(fDisplay, &request))
        return false;
    const Atom type = atom(fDisplay, answer.type.c_str());
    if (answer.format == 32) {
        XChangeProperty(x(fDisplay), request.requestor, request.property, type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(answer.words.data()),
                        int(answer.words.size()));
    } else {
        XChangeProperty(x(fDisplay), request.requestor, request.property, type, answer.format,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(answer.bytes.data()),
                        int(answer.bytes.size() * 8 / size_t(answer.format)));
    }
    notify_requestor(fDisplay, request, request.property);
    return true;
}

bool X11Peer::DripClipboard(const std::string& text, std::chrono::milliseconds pause,
                            const std::function<void()>& asked) {
    HoldClipboardSilently();
    XSelectionRequestEvent request;
    if (!next_clipboard_request(fDisplay, &request))
        return false;
    if (asked)
        asked();
    // The reader deletes the property each time it has taken a piece.
    XSelectInput(x(fDisplay), request.requestor, PropertyChangeMask);
    const long size = long(text.size());
    XChangeProperty(x(fDisplay), request.requestor, request.property, atom(fDisplay, "INCR"), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
    notify_requestor(fDisplay, request, request.property);
    const Atom type = atom(fDisplay, "UTF8_STRING");
    for (size_t sent = 0; sent <= text.size(); ++sent) {
        // A holder that has lost the clipboard to another program stops.
        XEvent event;
        if (!next_event(
                fDisplay, &event, Clock::now() + kBound,
                [&](const XEvent& e) {
                    return e.type == SelectionClear ||
                           (e.type == PropertyNotify && e.xproperty.window == request.requestor &&
                            e.xproperty.atom == request.property &&
                            e.xproperty.state == PropertyDelete);
                },
                [](const XEvent&) {}) ||
            event.type == SelectionClear)
            break;
        // The holder's own pace, which is what the test is about.
        std::this_thread::sleep_for(pause);
        XChangeProperty(x(fDisplay), request.requestor, request.property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data() + sent),
                        sent < text.size() ? 1 : 0);
        XFlush(x(fDisplay));
    }
    XSelectInput(x(fDisplay), request.requestor, NoEventMask);
    XFlush(x(fDisplay));
    return true;
}

X11Peer::FloodOutcome X11Peer::FloodClipboardRequests(const std::string& target, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("PEER_FLOOD_" + std::to_string(i));
    std::vector<char*> pointers;
    for (std::string& name : names)
        pointers.push_back(name.data());
    std::vector<Atom> properties(names.size());
    XInternAtoms(x(fDisplay), pointers.data(), count, False, properties.data());
    const Atom clipboard = atom(fDisplay, "CLIPBOARD");
    const Atom wanted = atom(fDisplay, target.c_str());
    for (Atom property : properties)
        XConvertSelection(x(fDisplay), clipboard, wanted, property, fWindow, CurrentTime);
    XFlush(x(fDisplay));
    FloodOutcome outcome;
    const Atom incr = atom(fDisplay, "INCR");
    const auto deadline = Clock::now() + kBound;
    XEvent event;
    while (outcome.answered < count &&
           next_event(
               fDisplay, &event, deadline,
               [](const XEvent& e) { return e.type == SelectionNotify; }, [](const XEvent&) {})) {
        ++outcome.answered;
        if (event.xselection.property == None) {
            ++outcome.refused;
            continue;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(x(fDisplay), fWindow, event.xselection.property, 0, 0, False,
                           AnyPropertyType, &type, &format, &items, &after, &data);
        if (data != nullptr)
            XFree(data);
        outcome.inPieces += type == incr ? 1 : 0;
    }
    return outcome;
}

void X11Peer::SetKeyRepeat(std::chrono::milliseconds delay, std::chrono::milliseconds interval) {
    XkbSetAutoRepeatRate(x(fDisplay), XkbUseCoreKbd, unsigned(delay.count()),
                         unsigned(interval.count()));
    XSync(x(fDisplay), False);
}

// Needed before an owner can ask for a save, because its SAVE_TARGETS request is delivered to
// whichever window owns CLIPBOARD_MANAGER.
void X11Peer::BecomeClipboardManager() {
    XSetSelectionOwner(x(fDisplay), atom(fDisplay, "CLIPBOARD_MANAGER"), fWindow, CurrentTime);
    XSync(x(fDisplay), False);
}

std::optional<X11Peer::SaveRequest> X11Peer::KeepClipboardWhenAsked(std::chrono::milliseconds wait,
                                                                    bool answer) {
    const Atom manager = atom(fDisplay, "CLIPBOARD_MANAGER");
    const Atom saveTargets = atom(fDisplay, "SAVE_TARGETS");
    XEvent event;
    // Takes the first request that fits and drops what comes before it, including requests to this
    // manager for other targets.
    if (!next_event(
            fDisplay, &event, Clock::now() + wait,
            [&](const XEvent& e) {
                return e.type == SelectionRequest && e.xselectionrequest.selection == manager &&
                       e.xselectionrequest.target == saveTargets;
            },
            [](const XEvent&) {}))
        return std::nullopt;
    const XSelectionRequestEvent request = event.xselectionrequest;
    SaveRequest save;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The owner lists the targets to keep as atoms in a property on its own window. The length of
    // 64 reads at most 64 of them. Without a usable list, `targets` stays empty.
    if (request.property != None &&
        XGetWindowProperty(x(fDisplay), request.requestor, request.property, 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* targets = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            save.targets.push_back(atom_name(fDisplay, targets[i]));
    }
    if (data != nullptr)
        XFree(data);
    // Leaves the asking program without a reply, as a manager that hangs would, but still reports
    // which targets it named.
    if (!answer)
        return save;
    // Has to come before the clipboard is taken below: from then on a request for CLIPBOARD would
    // go to this window and no longer to the program that has the data.
    save.kept = read_clipboard_targets(fDisplay, fWindow, save.targets, request.time);
    // A manager serves the clipboard from now on, then tells the owner that it may go.
    XSetSelectionOwner(x(fDisplay), atom(fDisplay, "CLIPBOARD"), fWindow, CurrentTime);
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = manager;
    reply.xselection.target = saveTargets;
    // The property says yes and None says no. With three targets named and two read, the sizes
    // differ and the owner is told that the save failed.
    reply.xselection.property = save.kept.size() == save.targets.size() ? request.property : None;
    reply.xselection.time = request.time;
    XSendEvent(x(fDisplay), request.requestor, False, NoEventMask, &reply);
    // The round trip makes sure that the server has handled both the new ownership and the reply
    // before the caller goes on.
    XSync(x(fDisplay), False);
    return save;
}

X11Peer::DropOutcome X11Peer::Drop(unsigned long window, int px, int py,
                                   const std::vector<Offer>& offers, bool withholds,
                                   const std::function<void()>& asked) {
    DropOutcome outcome;
    const Atom proxyAtom = atom(fDisplay, "XdndProxy");
    unsigned long sendTo = window;
    if (unsigned long proxy = window_property(fDisplay, window, proxyAtom, XA_WINDOW)) {
        // A proxy names itself as its own proxy.
        if (window_property(fDisplay, proxy, proxyAtom, XA_WINDOW) != proxy)
            return outcome;
        sendTo = proxy;
    }
    std::vector<Atom> types;
    for (const Offer& offer : offers)
        types.push_back(atom(fDisplay, offer.type.c_str()));
    if (types.size() > 3) {
        XChangeProperty(x(fDisplay), fWindow, atom(fDisplay, "XdndTypeList"), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(types.data()),
                        int(types.size()));
    }
    const Atom selection = atom(fDisplay, "XdndSelection");
    XSetSelectionOwner(x(fDisplay), selection, fWindow, CurrentTime);
    auto type_at = [&](size_t i) { return i < types.size() ? long(types[i]) : long(None); };
    send_client_message(fDisplay, sendTo, window, atom(fDisplay, "XdndEnter"), long(fWindow),
                        (5L << 24) | (types.size() > 3 ? 1 : 0), type_at(0), type_at(1),
                        type_at(2));
    send_client_message(fDisplay, sendTo, window, atom(fDisplay, "XdndPosition"), long(fWindow), 0,
                        (long(px) << 16) | long(py), CurrentTime,
                        long(atom(fDisplay, "XdndActionCopy")));

    auto is_message = [&](const char* name) {
        const Atom type = atom(fDisplay, name);
        return [type](const XEvent& e) {
            return e.type == ClientMessage && e.xclient.message_type == type;
        };
    };
    // Answers the target's requests for the data while waiting for its word.
    auto serve = [&](const XEvent& e) {
        if (e.type != SelectionRequest || e.xselectionrequest.selection != selection)
            return;
        const XSelectionRequestEvent& request = e.xselectionrequest;
        char* name = XGetAtomName(x(fDisplay), request.target);
        const std::string requested = name != nullptr ? name : "";
        if (name != nullptr)
            XFree(name);
        outcome.requested.push_back(requested);
        if (asked)
            asked();
        if (withholds)
            return;
        Atom answered = None;
        for (const Offer& offer : offers) {
            if (offer.type != requested)
                continue;
            XChangeProperty(x(fDisplay), request.requestor, request.property, request.target, 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offer.data.data()),
                            int(offer.data.size()));
            answered = request.property;
        }
        notify_requestor(fDisplay, request, answered);
    };

    XEvent event;
    if (!next_event(fDisplay, &event, Clock::now() + kBound, is_message("XdndStatus"), serve))
        return outcome;
    outcome.accepted = (event.xclient.data.l[1] & 1) != 0 &&
                       static_cast<unsigned long>(event.xclient.data.l[0]) == window;
    if (!outcome.accepted) {
        send_client_message(fDisplay, sendTo, window, atom(fDisplay, "XdndLeave"), long(fWindow), 0,
                            0, 0, 0);
        return outcome;
    }
    send_client_message(fDisplay, sendTo, window, atom(fDisplay, "XdndDrop"), long(fWindow), 0,
                        CurrentTime, 0, 0);
    if (!next_event(fDisplay, &event, Clock::now() + kBound, is_message("XdndFinished"), serve))
        return outcome;
    outcome.finished = true;
    outcome.finishedWithSuccess = (event.xclient.data.l[1] & 1) != 0;
    return outcome;
}

} // namespace test_support
