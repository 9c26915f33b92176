// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11SelectionOwner.h"

#include "platform/server/DisplayClipboard.h"
#include "platform/server/sdl/x11/X11Clients.h"

#include <algorithm>

#include <X11/Xatom.h>

namespace platform {

namespace {

// A reader that takes no piece for this long has gone away.
constexpr std::chrono::microseconds kStaleAfter{DisplayClipboard::kAnswerBound};

// The ISO 8859-1 of a UTF-8 text, for a client that asks for STRING; '?' for what it lacks.
std::string latin1_from_utf8(const std::string& text) {
    std::string latin1;
    latin1.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            latin1 += char(c);
        } else if ((c & 0xe0) == 0xc0 && i + 1 < text.size()) {
            const unsigned next = static_cast<unsigned char>(text[i + 1]);
            const unsigned code = ((c & 0x1fu) << 6) | (next & 0x3fu);
            latin1 += code < 0x100 ? char(code) : '?';
            ++i;
        } else if ((c & 0xc0) != 0x80) {
            // The lead byte of a longer sequence; its continuation bytes are skipped.
            latin1 += '?';
        }
    }
    return latin1;
}

} // namespace

X11SelectionOwner::X11SelectionOwner(Display* display, const X11Atoms& atoms, Window window)
    : fDisplay(display), fAtoms(atoms), fWindow(window),
      fPieceSize(size_t(XMaxRequestSize(display)) * 4 - 1024) {}

bool X11SelectionOwner::Own(std::string text, Time time) {
    XSetSelectionOwner(fDisplay, fAtoms.clipboard, fWindow, time);
    if (XGetSelectionOwner(fDisplay, fAtoms.clipboard) != fWindow) {
        fText.reset();
        return false;
    }
    fText = std::make_shared<const std::string>(std::move(text));
    fLatin1.reset();
    fOwnedSince = time;
    return true;
}

bool X11SelectionOwner::Handle(const XEvent& event) {
    switch (event.type) {
    case SelectionRequest:
        if (event.xselectionrequest.owner != fWindow)
            return false;
        Answer(event.xselectionrequest);
        return true;
    case SelectionClear:
        if (event.xselectionclear.window != fWindow ||
            event.xselectionclear.selection != fAtoms.clipboard)
            return false;
        // Another client has the clipboard now; transfers under way still finish.
        fText.reset();
        fLatin1.reset();
        return true;
    case PropertyNotify: {
        const XPropertyEvent& change = event.xproperty;
        if (change.state != PropertyDelete)
            return false;
        auto it = std::find_if(fTransfers.begin(), fTransfers.end(), [&](const Transfer& t) {
            return t.requestor == change.window && t.property == change.atom;
        });
        if (it == fTransfers.end())
            return false;
        if (it->lastSent) {
            const Window requestor = it->requestor;
            fTransfers.erase(it);
            StopWatching(requestor);
        } else {
            SendNextPiece(*it);
        }
        return true;
    }
    default:
        return false;
    }
}

void X11SelectionOwner::Answer(const XSelectionRequestEvent& request) {
    ++fAnswering;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = fDisplay;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // A client from before the property was named wants its answer under the target's name.
    const Atom property = request.property != None ? request.property : request.target;
    const bool current =
        request.time == CurrentTime || fOwnedSince == CurrentTime || request.time >= fOwnedSince;
    const bool answered = request.selection == fAtoms.clipboard && fText && current &&
                          !AtItsLimit(x11_client_of(fDisplay, request.requestor)) &&
                          Convert(request, property);
    reply.xselection.property = answered ? property : None;
    XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
}

bool X11SelectionOwner::AtItsLimit(XID client) {
    std::vector<unsigned long> requests;
    for (const Transfer& transfer : fTransfers) {
        if (transfer.client == client &&
            std::find(requests.begin(), requests.end(), transfer.request) == requests.end())
            requests.push_back(transfer.request);
    }
    if (requests.size() < DisplayClipboard::kTransfersPerClient)
        return false;
    if (!fHandingOver || requests.size() > DisplayClipboard::kTransfersPerClient)
        return true;
    const Window manager = XGetSelectionOwner(fDisplay, fAtoms.clipboardManager);
    return manager == None || x11_client_of(fDisplay, manager) != client;
}

std::shared_ptr<const std::string> X11SelectionOwner::Latin1() {
    if (!fLatin1)
        fLatin1 = std::make_shared<const std::string>(latin1_from_utf8(*fText));
    return fLatin1;
}

bool X11SelectionOwner::Convert(const XSelectionRequestEvent& request, Atom property) {
    const Atom target = request.target;
    if (target == fAtoms.targets) {
        const Atom offered[] = {fAtoms.targets,    fAtoms.multiple,      fAtoms.timestamp,
                                fAtoms.utf8String, fAtoms.textPlainUtf8, fAtoms.text,
                                XA_STRING,         fAtoms.textPlain};
        XChangeProperty(fDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), int(std::size(offered)));
        return true;
    }
    if (target == fAtoms.multiple)
        return ConvertEach(request, property);
    if (target == fAtoms.timestamp) {
        const long since = long(fOwnedSince);
        XChangeProperty(fDisplay, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&since), 1);
        return true;
    }
    if (target == fAtoms.utf8String || target == fAtoms.textPlainUtf8 || target == fAtoms.text) {
        // TEXT lets the owner choose the encoding; UTF-8 loses nothing.
        SendText(request, property, target == fAtoms.text ? fAtoms.utf8String : target, fText);
        return true;
    }
    if (target == XA_STRING || target == fAtoms.textPlain) {
        SendText(request, property, target, Latin1());
        return true;
    }
    return false;
}

bool X11SelectionOwner::ConvertEach(const XSelectionRequestEvent& request, Atom property) {
    if (request.property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Far more pairs than there are targets to ask for.
    if (XGetWindowProperty(fDisplay, request.requestor, property, 0, 256, False, fAtoms.atomPair,
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr || format != 32) {
        if (data != nullptr)
            XFree(data);
        return false;
    }
    std::vector<Atom> pairs(reinterpret_cast<const unsigned long*>(data),
                            reinterpret_cast<const unsigned long*>(data) + count - count % 2);
    XFree(data);
    bool anyRefused = false;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        XSelectionRequestEvent one = request;
        one.target = pairs[i];
        one.property = pairs[i + 1];
        if (one.property == None || one.target == fAtoms.multiple || !Convert(one, one.property)) {
            pairs[i + 1] = None;
            anyRefused = true;
        }
    }
    if (anyRefused)
        XChangeProperty(fDisplay, request.requestor, property, fAtoms.atomPair, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pairs.data()), int(pairs.size()));
    return true;
}

void X11SelectionOwner::SendText(const XSelectionRequestEvent& request, Atom property, Atom type,
                                 std::shared_ptr<const std::string> data) {
    const Window requestor = request.requestor;
    if (data->size() <= fPieceSize) {
        XChangeProperty(fDisplay, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data->data()), int(data->size()));
        return;
    }
    // In pieces: the size first, under INCR; each time the reader deletes the property, the
    // next piece; an empty piece at the end.
    XSelectInput(fDisplay, requestor, PropertyChangeMask);
    const long size = long(data->size());
    XChangeProperty(fDisplay, requestor, property, fAtoms.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    fTransfers.push_back({requestor, x11_client_of(fDisplay, requestor), fAnswering, property, type,
                          std::move(data), 0, false, Clock::now() + kStaleAfter});
}

void X11SelectionOwner::SendNextPiece(Transfer& transfer) {
    const size_t length = std::min(fPieceSize, transfer.data->size() - transfer.sent);
    XChangeProperty(
        fDisplay, transfer.requestor, transfer.property, transfer.type, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(transfer.data->data() + transfer.sent), int(length));
    transfer.sent += length;
    transfer.lastSent = length == 0;
    transfer.deadline = Clock::now() + kStaleAfter;
}

void X11SelectionOwner::StopWatching(Window requestor) {
    const bool stillInUse =
        std::any_of(fTransfers.begin(), fTransfers.end(),
                    [&](const Transfer& t) { return t.requestor == requestor; });
    if (!stillInUse)
        XSelectInput(fDisplay, requestor, NoEventMask);
}

void X11SelectionOwner::DropStale(Clock::time_point now) {
    std::vector<Window> dropped;
    std::erase_if(fTransfers, [&](const Transfer& t) {
        if (now < t.deadline)
            return false;
        dropped.push_back(t.requestor);
        return true;
    });
    for (Window requestor : dropped)
        StopWatching(requestor);
}

std::optional<X11SelectionOwner::Clock::time_point> X11SelectionOwner::NextDeadline() const {
    std::optional<Clock::time_point> next;
    for (const Transfer& transfer : fTransfers) {
        if (!next || transfer.deadline < *next)
            next = transfer.deadline;
    }
    return next;
}

} // namespace platform
