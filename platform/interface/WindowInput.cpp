// SPDX-License-Identifier: MIT
// BWindow's input: mouse messages to the view under the pointer (or the one that got the
// press, while a button is held), GetMouse()'s sampling, the keyboard shortcuts and the focus.

#include "platform/app/AppDefs.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"
#include "platform/interface/private/WindowSink.h"
#include "platform/server/DisplayServer.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

BPoint screen_point_of(const BMessage* message) {
    return message->GetPoint("screen_where", B_ORIGIN);
}

uint32 buttons_of(const BMessage* message) {
    return uint32(message->GetInt32("buttons", 0));
}

bool shortcut_matches(uint32 shortcutKey, uint32 shortcutModifiers, uint32 key, uint32 modifiers) {
    return shortcutKey == key && shortcutModifiers == modifiers;
}

// A digit's shortcut also takes the key on that digit's place, whatever the layout types
// there, and Shift does not count for it, since some layouts need Shift to type digits.
bool digit_shortcut_matches(uint32 shortcutKey, uint32 shortcutModifiers, uint32 key,
                            uint32 modifiers, int32 positionDigit) {
    if (shortcutKey < '0' || shortcutKey > '9' || (shortcutModifiers & B_SHIFT_KEY) != 0)
        return false;
    const bool sameDigit = key == shortcutKey || positionDigit == int32(shortcutKey - '0');
    return sameDigit && (modifiers & ~B_SHIFT_KEY) == shortcutModifiers;
}

void collect_navigable(BView* view, std::vector<BView*>* found) {
    for (int32 i = 0; i < view->CountChildren(); ++i) {
        BView* child = view->ChildAt(i);
        if ((child->Flags() & B_NAVIGABLE) != 0)
            found->push_back(child);
        collect_navigable(child, found);
    }
}

// Shortcut letters compare in lower case: the server sends a letter typed with Shift or Caps
// Lock in upper case, while Shift is matched as a modifier of its own.
uint32 shortcut_key(uint32 key) {
    return key < 0x80 ? uint32(std::tolower(int(key))) : key;
}

} // namespace

// --- The mouse

BView* BWindow::ViewAt(BPoint windowPoint) const {
    if (!Bounds().Contains(windowPoint))
        return nullptr;
    BView* view = fTopView.get();
    BPoint point = windowPoint;
    for (bool descended = true; descended;) {
        descended = false;
        // The last child is drawn on top, so it is hit first.
        for (int32 i = view->CountChildren() - 1; i >= 0; --i) {
            BView* child = view->ChildAt(i);
            BPoint inChild = child->ConvertFromParent(point);
            if (child->Bounds().Contains(inChild)) {
                view = child;
                point = inChild;
                descended = true;
                break;
            }
        }
    }
    return view;
}

void BWindow::NoteButtons(uint32 buttons, BPoint screenPoint) {
    fButtons = buttons;
    if (buttons == 0) {
        // The next move without a button starts from the view the release was over.
        fPressView = nullptr;
        fHoverView = ViewAt(ConvertFromScreen(screenPoint));
    }
}

void BWindow::HandleMouseDown(BMessage* message) {
    BPoint screen = screen_point_of(message);
    BPoint where = ConvertFromScreen(screen);
    bool firstButton = fButtons == 0 || fPressView == nullptr;
    BView* view = firstButton ? ViewAt(where) : fPressView;
    NoteButtons(buttons_of(message), screen);
    if (firstButton)
        Activate();
    if (view == nullptr)
        return;
    fPressView = view;
    fPressViewInside = true;
    fHoverView = view;
    fGesturePressPending = true;
    fGesturePressPoint = screen;
    fGesturePressButtons = buttons_of(message);
    fInMouseDown = true;
    view->MouseDown(view->ConvertFromWindow(where));
    fInMouseDown = false;
    fGesturePressPending = false;
}

void BWindow::HandleMouseUp(BMessage* message) {
    BView* view = fPressView;
    BPoint screen = screen_point_of(message);
    NoteButtons(buttons_of(message), screen);
    if (view != nullptr)
        view->MouseUp(view->ConvertFromScreen(screen));
}

void BWindow::HandleMouseMoved(BMessage* message) {
    BPoint where = ConvertFromScreen(screen_point_of(message));
    if (BView* view = fPressView) {
        BPoint point = view->ConvertFromWindow(where);
        bool inside = view->Bounds().Contains(point);
        uint32 transit = inside ? (fPressViewInside ? B_INSIDE_VIEW : B_ENTERED_VIEW)
                                : (fPressViewInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW);
        fPressViewInside = inside;
        view->MouseMoved(point, transit, nullptr);
        return;
    }
    BView* under = ViewAt(where);
    if (under == fHoverView) {
        if (under != nullptr)
            under->MouseMoved(under->ConvertFromWindow(where), B_INSIDE_VIEW, nullptr);
        return;
    }
    BView* left = fHoverView;
    fHoverView = under;
    if (left != nullptr)
        left->MouseMoved(left->ConvertFromWindow(where), B_EXITED_VIEW, nullptr);
    // The hook may have changed the tree; the view under the pointer is looked up again.
    if (under != nullptr && under == fHoverView)
        under->MouseMoved(under->ConvertFromWindow(where), B_ENTERED_VIEW, nullptr);
}

void BWindow::SampleMouse(bool checkQueue, BPoint* screenPoint, uint32* buttons) {
    bool inGesture = checkQueue && fInMouseDown && IsLoopThread();
    if (inGesture && fGesturePressPending) {
        fGesturePressPending = false;
        *screenPoint = fGesturePressPoint;
        *buttons = fGesturePressButtons;
        return;
    }
    // Read before the queue: any button change the server reports now is queued already.
    platform::PointerState now;
    if (platform::DisplayServer* server = platform::DisplayServer::Get())
        now = server->CurrentPointer();
    if (inGesture && TakeQueuedButtonChange(screenPoint, buttons)) {
        NoteButtons(*buttons, *screenPoint);
        return;
    }
    *screenPoint = fSink->LogicalScreenPoint(now.screenPoint);
    *buttons = now.buttons;
}

// The oldest press or release still queued, taken out with the moves queued before it: a
// press of the first button or a release of the last one, so that no click is ever lost. A
// button pressed or released while others stay held only changes the state, as a move does,
// and is dropped with the moves: the caller reads the state as it is now. With no press or
// release queued, the queued moves are older than the state just read, and go too.
bool BWindow::TakeQueuedButtonChange(BPoint* screenPoint, uint32* buttons) {
    BMessageQueue* queue = MessageQueue();
    queue->Lock();
    std::vector<BMessage*> superseded;
    BMessage* change = nullptr;
    uint32 held = fButtons;
    for (int32 i = 0; BMessage* queued = queue->FindMessage(i); ++i) {
        if (queued->what != B_MOUSE_MOVED && queued->what != B_MOUSE_DOWN &&
            queued->what != B_MOUSE_UP)
            continue;
        const uint32 after = buttons_of(queued);
        if (queued->what != B_MOUSE_MOVED && (held == 0 || after == 0)) {
            change = queued;
            break;
        }
        superseded.push_back(queued);
        held = after;
    }
    for (BMessage* message : superseded)
        queue->RemoveMessage(message);
    std::unique_ptr<BMessage> taken = change != nullptr ? queue->RemoveMessage(change) : nullptr;
    queue->Unlock();
    if (taken == nullptr) {
        fButtons = held;
        return false;
    }
    *screenPoint = screen_point_of(taken.get());
    *buttons = buttons_of(taken.get());
    return true;
}

void BWindow::HandleMouseWheel(BMessage* message) {
    BView* view = fPressView;
    if (view == nullptr)
        view = ViewAt(ConvertFromScreen(screen_point_of(message)));
    if (view == nullptr)
        view = fFocus;
    if (view != nullptr)
        view->MessageReceived(message);
}

// The view under the drop point gets what was dropped, with the point in its coordinates.
void BWindow::HandleDrop(BMessage* message) {
    const BPoint where = ConvertFromScreen(screen_point_of(message));
    BView* view = ViewAt(where);
    if (view == nullptr || view == fTopView.get()) {
        message->ReplacePoint("where", where);
        MessageReceived(message);
        return;
    }
    message->ReplacePoint("where", view->ConvertFromWindow(where));
    view->MessageReceived(message);
}

// --- Keys

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message) {
    std::unique_ptr<BMessage> owned(message);
    key = shortcut_key(key);
    for (Shortcut& shortcut : fShortcuts) {
        if (shortcut.key == key && shortcut.modifiers == modifiers) {
            shortcut.message = std::move(owned);
            return;
        }
    }
    fShortcuts.push_back({key, modifiers, std::move(owned)});
}

void BWindow::HandleKeyDown(BMessage* message) {
    uint32 key = uint32(message->GetInt32("key", 0));
    uint32 modifiers = uint32(message->GetInt32("modifiers", 0));
    if (HandleShortcut(key, modifiers, message->GetInt32("be:key_digit", -1)))
        return;
    if (key == B_TAB && (modifiers & (B_CONTROL_KEY | B_COMMAND_KEY)) == 0) {
        MoveFocus((modifiers & B_SHIFT_KEY) == 0);
        return;
    }
    const char* bytes = message->GetString("bytes", "");
    if (fFocus != nullptr)
        fFocus->KeyDown(bytes, int32(std::strlen(bytes)));
}

bool BWindow::HandleShortcut(uint32 key, uint32 modifiers, int32 positionDigit) {
    key = shortcut_key(key);
    for (const Shortcut& shortcut : fShortcuts) {
        if (shortcut.message &&
            (shortcut_matches(shortcut.key, shortcut.modifiers, key, modifiers) ||
             digit_shortcut_matches(shortcut.key, shortcut.modifiers, key, modifiers,
                                    positionDigit))) {
            PostMessage(*shortcut.message);
            return true;
        }
    }
    if ((modifiers & B_CONTROL_KEY) == 0)
        return false;
    switch (key) {
    case 'w':
        // What the close box does, in a window that has one.
        if (HasCloseBox())
            PostMessage(B_QUIT_REQUESTED);
        return true;
    case 'q':
        fAppMessenger.SendMessage(B_QUIT_REQUESTED);
        return true;
    default:
        return false;
    }
}

void BWindow::TellWhetherFocusEditsText() {
    const bool edits = fFocus != nullptr && fFocus->EditsText();
    platform::DisplayServer* server = platform::DisplayServer::Get();
    if (edits == fToldFocusEditsText || server == nullptr || fNativeWindow <= 0 || fClosing)
        return;
    fToldFocusEditsText = edits;
    server->SetTakesText(fNativeWindow, edits);
}

// Tab order is tree order, parents before children, wrapping around at either end.
void BWindow::MoveFocus(bool forward) {
    std::vector<BView*> navigable;
    collect_navigable(fTopView.get(), &navigable);
    if (navigable.empty())
        return;
    int32 count = int32(navigable.size());
    int32 current = -1;
    for (int32 i = 0; i < count; ++i) {
        if (navigable[size_t(i)] == fFocus)
            current = i;
    }
    int32 next;
    if (current < 0)
        next = forward ? 0 : count - 1;
    else
        next = (current + (forward ? 1 : count - 1)) % count;
    navigable[size_t(next)]->MakeFocus(true);
}
