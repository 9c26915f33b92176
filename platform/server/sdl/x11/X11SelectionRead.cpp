// SPDX-License-Identifier: MIT
#include "platform/server/sdl/x11/X11SelectionRead.h"

#include <string>

#include <X11/Xatom.h>

namespace platform {

namespace {

X11SelectionRead::Clock::time_point deadline_from_now() {
    return X11SelectionRead::Clock::now() +
           std::chrono::microseconds(DisplayClipboard::kAnswerBound);
}

std::string name_of(Display* display, Atom atom) {
    char* name = atom != None ? XGetAtomName(display, atom) : nullptr;
    std::string result = name != nullptr ? name : "an unnamed type";
    if (name != nullptr)
        XFree(name);
    return result;
}

} // namespace

std::string utf8_from_latin1(const std::string& text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            utf8 += char(0xc0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3f));
        }
    }
    return utf8;
}

X11SelectionRead::X11SelectionRead(Display* display, const X11Atoms& atoms, Window window,
                                   Atom selection, Atom property, std::vector<Atom> targets,
                                   Time time, Done done)
    : fDisplay(display), fAtoms(atoms), fWindow(window), fSelection(selection), fProperty(property),
      fTargets(std::move(targets)), fTime(time), fDone(std::move(done)) {}

void X11SelectionRead::Start() {
    fEndAt = Clock::now() + DisplayClipboard::kReadBound;
    // Whatever an earlier read left there would look like this one's answer.
    XDeleteProperty(fDisplay, fWindow, fProperty);
    AskForNextTarget();
}

void X11SelectionRead::AskForNextTarget() {
    if (fNextTarget >= fTargets.size()) {
        Fail(B_NAME_NOT_FOUND, "the clipboard holds no text");
        return;
    }
    fTarget = fTargets[fNextTarget++];
    XConvertSelection(fDisplay, fSelection, fTarget, fProperty, fWindow, fTime);
    fDeadline = deadline_from_now();
}

bool X11SelectionRead::Handle(const XEvent& event) {
    if (fFinished)
        return false;
    if (event.type == SelectionNotify) {
        const XSelectionEvent& notify = event.xselection;
        if (notify.requestor != fWindow || notify.selection != fSelection || fInPieces)
            return false;
        Converted(notify.property);
        return true;
    }
    if (event.type == PropertyNotify) {
        const XPropertyEvent& change = event.xproperty;
        if (change.window != fWindow || change.atom != fProperty)
            return false;
        // Our own deletions report too; only a new piece matters.
        if (fInPieces && change.state == PropertyNewValue)
            PieceArrived();
        return true;
    }
    return false;
}

void X11SelectionRead::Converted(Atom property) {
    if (property == None) {
        // The owner has no such target: the next one may do.
        AskForNextTarget();
        return;
    }
    Property answer;
    if (!TakeProperty(&answer)) {
        Fail(B_ERROR, "the clipboard's text could not be read");
        return;
    }
    if (answer.type == fAtoms.incr) {
        // Deleting the property (TakeProperty did) asks for the first piece.
        fInPieces = true;
        fDeadline = deadline_from_now();
        return;
    }
    if (AcceptText(answer) && Append(answer.bytes))
        Succeed();
}

void X11SelectionRead::PieceArrived() {
    Property piece;
    if (!TakeProperty(&piece)) {
        Fail(B_ERROR, "the clipboard's text could not be read");
        return;
    }
    fDeadline = deadline_from_now();
    if (!AcceptText(piece))
        return;
    // An empty piece ends the text.
    if (piece.bytes.empty() && !fOverLimit)
        Succeed();
    else
        Append(piece.bytes);
}

bool X11SelectionRead::TakeProperty(Property* property) {
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // In 32-bit units: enough for the longest text taken, so one request takes all of it and
    // deletes the property.
    const long length = long(DisplayClipboard::kTextLimit / 4 + 1);
    if (XGetWindowProperty(fDisplay, fWindow, fProperty, 0, length, True, AnyPropertyType,
                           &property->type, &property->format, &count, &after, &data) != Success)
        return false;
    if (data != nullptr && property->format == 8)
        property->bytes.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr)
        XFree(data);
    if (after != 0) {
        // More than the longest text in one property: not taken, and the read fails.
        XDeleteProperty(fDisplay, fWindow, fProperty);
        fOverLimit = true;
    }
    return true;
}

bool X11SelectionRead::IsText(Atom type) const {
    return type == fTarget || type == fAtoms.utf8String || type == XA_STRING ||
           type == fAtoms.text || type == fAtoms.textPlain || type == fAtoms.textPlainUtf8 ||
           type == fAtoms.uriList;
}

bool X11SelectionRead::AcceptText(const Property& property) {
    if (property.type == None) {
        // Said to be there, yet there is no such property.
        Fail(B_ERROR, "the program that holds the clipboard sent nothing");
        return false;
    }
    if (!IsText(property.type)) {
        Fail(B_BAD_TYPE, "the clipboard holds " + name_of(fDisplay, property.type) + ", not text");
        return false;
    }
    if (property.format != 8) {
        Fail(B_BAD_DATA, "the clipboard's text came in " + std::to_string(property.format) +
                             "-bit units, not as bytes");
        return false;
    }
    if (fTextType == None)
        fTextType = property.type;
    return true;
}

bool X11SelectionRead::Append(const std::string& bytes) {
    if (fOverLimit || fText.size() + bytes.size() > DisplayClipboard::kTextLimit) {
        Fail(B_ERROR, "the clipboard's text is over 64 MB");
        return false;
    }
    fText += bytes;
    return true;
}

void X11SelectionRead::Succeed() {
    ClipboardReading reading;
    reading.text = fTextType == XA_STRING ? utf8_from_latin1(fText) : std::move(fText);
    fFinished = true;
    fDone(std::move(reading), fTarget);
}

void X11SelectionRead::CheckDeadline(Clock::time_point now) {
    if (fFinished)
        return;
    if (now >= fEndAt)
        Fail(B_TIMED_OUT, "the program that holds the clipboard took over " +
                              std::to_string(DisplayClipboard::kReadBound.count()) +
                              " s to send it");
    else if (now >= fDeadline)
        Fail(B_TIMED_OUT, "the program that holds the clipboard did not answer");
}

void X11SelectionRead::Cancel() {
    if (!fFinished)
        Fail(B_CANCELED, "a newer read took its place");
}

void X11SelectionRead::Fail(status_t status, std::string error) {
    ClipboardReading reading;
    reading.status = status;
    reading.error = std::move(error);
    fFinished = true;
    fDone(std::move(reading), fTarget);
}

} // namespace platform
