// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11DropTarget.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include <X11/Xatom.h>
#include <unistd.h>

namespace platform {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string percent_decoded(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            decoded += char(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

bool same_host(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// This machine's host name as the system keeps it; empty if it cannot be had.
std::string this_host_name() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

// A "file:" URI: file:/p, file:///p or file://HOST/p, its host (empty for none) and its path,
// decoded; nothing for another scheme or no path.
struct FileUri {
    std::string host;
    std::string path;
};

std::optional<FileUri> file_uri(const std::string& uri) {
    constexpr std::string_view scheme = "file:";
    if (uri.size() <= scheme.size() || uri.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    std::string rest = uri.substr(scheme.size());
    std::string host;
    if (rest.starts_with("//")) {
        const size_t slash = rest.find('/', 2);
        if (slash == std::string::npos)
            return std::nullopt;
        host = rest.substr(2, slash - 2);
        rest = rest.substr(slash);
    }
    if (!rest.starts_with("/"))
        return std::nullopt;
    return FileUri{host, percent_decoded(rest)};
}

} // namespace

UriListFiles files_of_uri_list(const std::string& list, const std::string& hostName) {
    UriListFiles files;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        if (end == std::string::npos)
            end = list.size();
        std::string line = list.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::optional<FileUri> file = file_uri(line);
        if (!file)
            continue;
        if (file->host.empty() || same_host(file->host, "localhost") ||
            (!hostName.empty() && same_host(file->host, hostName)))
            files.paths.push_back(std::move(file->path));
        else
            files.elsewhere.push_back({line, file->host});
    }
    return files;
}

X11DropTarget::X11DropTarget(Display* display, const X11Atoms& atoms, Window proxy, Deliver deliver)
    : fDisplay(display), fAtoms(atoms), fProxy(proxy), fDeliver(std::move(deliver)),
      fHostName(this_host_name()) {}

bool X11DropTarget::Handle(const XEvent& event) {
    if (fRead && fRead->Handle(event)) {
        TakeReadResult();
        return true;
    }
    if (event.type != ClientMessage || event.xclient.format != 32)
        return false;
    const XClientMessageEvent& message = event.xclient;
    if (message.message_type == fAtoms.xdndEnter)
        Entered(message);
    else if (message.message_type == fAtoms.xdndPosition)
        Moved(message);
    else if (message.message_type == fAtoms.xdndDrop)
        Dropped(message);
    else if (message.message_type == fAtoms.xdndLeave)
        fDrag.reset();
    else
        return false;
    return true;
}

std::vector<Atom> X11DropTarget::OfferedTypes(const XClientMessageEvent& enter) {
    std::vector<Atom> offered;
    if ((enter.data.l[1] & 1) == 0) {
        for (int i = 2; i <= 4; ++i) {
            if (enter.data.l[i] != None)
                offered.push_back(Atom(enter.data.l[i]));
        }
        return offered;
    }
    // More than three: the source lists them on its window.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fDisplay, Window(enter.data.l[0]), fAtoms.xdndTypeList, 0, 1024, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const unsigned long*>(data);
        offered.assign(atoms, atoms + count);
    }
    if (data != nullptr)
        XFree(data);
    return offered;
}

bool X11DropTarget::IsText(Atom type) const {
    return type == fAtoms.utf8String || type == fAtoms.textPlainUtf8 || type == fAtoms.textPlain ||
           type == XA_STRING || type == fAtoms.text;
}

void X11DropTarget::Abandon() {
    if (!fRead)
        return;
    fRead.reset();
    fReadResult.reset();
    if (fDrag)
        Finish(false);
}

void X11DropTarget::Entered(const XClientMessageEvent& message) {
    Abandon();
    Drag drag;
    drag.source = Window(message.data.l[0]);
    drag.target = message.window;
    const std::vector<Atom> offered = OfferedTypes(message);
    const Atom preference[] = {fAtoms.uriList,   fAtoms.utf8String, fAtoms.textPlainUtf8,
                               fAtoms.textPlain, XA_STRING,         fAtoms.text};
    for (Atom type : preference) {
        if (std::find(offered.begin(), offered.end(), type) != offered.end())
            drag.wanted.push_back(type);
    }
    fDrag = std::move(drag);
}

void X11DropTarget::Moved(const XClientMessageEvent& message) {
    if (!fDrag || fDrag->source != Window(message.data.l[0]))
        return;
    fDrag->hasPoint = true;
    fDrag->x = int32((message.data.l[2] >> 16) & 0xffff);
    fDrag->y = int32(message.data.l[2] & 0xffff);
    const bool accept = !fDrag->wanted.empty();
    // Accepted anywhere in the window, with every move reported.
    Send(fDrag->source, fAtoms.xdndStatus, accept ? 3 : 2, 0, 0,
         accept ? long(fAtoms.xdndActionCopy) : long(None));
}

void X11DropTarget::Dropped(const XClientMessageEvent& message) {
    if (!fDrag || fDrag->source != Window(message.data.l[0]))
        return;
    if (fDrag->wanted.empty()) {
        Finish(false);
        return;
    }
    if (!fDrag->hasPoint) {
        // No position came: the pointer is where the drop happened.
        Window root, child;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int state = 0;
        XQueryPointer(fDisplay, DefaultRootWindow(fDisplay), &root, &child, &rootX, &rootY,
                      &windowX, &windowY, &state);
        fDrag->x = rootX;
        fDrag->y = rootY;
    }
    Read(fDrag->wanted.front(), Time(message.data.l[2]));
}

void X11DropTarget::Read(Atom target, Time time) {
    fRead = std::make_unique<X11SelectionRead>(
        fDisplay, fAtoms, fProxy, fAtoms.xdndSelection, fAtoms.dropProperty,
        std::vector<Atom>{target}, time, [this, time](ClipboardReading reading, Atom read) {
            fReadResult = ReadResult{std::move(reading), read, time};
        });
    fRead->Start();
}

void X11DropTarget::TakeReadResult() {
    if (!fReadResult)
        return;
    ReadResult result = std::move(*fReadResult);
    fReadResult.reset();
    fRead.reset();
    if (!fDrag)
        return;
    if (result.reading.status != B_OK) {
        Finish(false);
        return;
    }
    DroppedItems items;
    if (result.target == fAtoms.uriList) {
        UriListFiles files = files_of_uri_list(result.reading.text, fHostName);
        items.paths = std::move(files.paths);
        items.elsewhere = std::move(files.elsewhere);
        if (items.paths.empty() && items.elsewhere.empty()) {
            // Links rather than files: the source's text, if it has any, is what was meant.
            auto text = std::find_if(fDrag->wanted.begin(), fDrag->wanted.end(),
                                     [this](Atom type) { return IsText(type); });
            if (text != fDrag->wanted.end()) {
                Read(*text, result.time);
                return;
            }
            items.text = std::move(result.reading.text);
        }
    } else {
        items.text = std::move(result.reading.text);
    }
    const Drag drag = *fDrag;
    Finish(true);
    fDeliver(drag.target, drag.x, drag.y, std::move(items));
}

void X11DropTarget::CheckDeadline(X11SelectionRead::Clock::time_point now) {
    if (!fRead)
        return;
    fRead->CheckDeadline(now);
    TakeReadResult();
}

std::optional<X11SelectionRead::Clock::time_point> X11DropTarget::Deadline() const {
    if (!fRead)
        return std::nullopt;
    return fRead->Deadline();
}

void X11DropTarget::Finish(bool accepted) {
    Send(fDrag->source, fAtoms.xdndFinished, accepted ? 1 : 0,
         accepted ? long(fAtoms.xdndActionCopy) : long(None), 0, 0);
    fDrag.reset();
}

// A message to the source about the target the drag is over: the target's id, then the rest.
void X11DropTarget::Send(Window source, Atom type, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = fDisplay;
    event.xclient.window = source;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(fDrag->target);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(fDisplay, source, False, NoEventMask, &event);
}

} // namespace platform
