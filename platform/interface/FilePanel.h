// SPDX-License-Identifier: MIT
#pragma once

// The platform's own file chooser: a window with a folder field, a list of the folder's
// entries (folders first, then files, by name), a check box to show all files rather than
// those with the chosen extensions, and in Save mode a name field. "Open" or "Save" chooses,
// "Cancel", Escape or the close box gives up.
//
// Answers go to the target (the application when none is set): B_REFS_RECEIVED with "path"
// (string) for a file chosen to open; B_SAVE_REQUESTED with "directory", "name" and "path" (the
// two joined) for a name chosen to save under; B_CANCEL when the panel closed without a choice.
// A message given with SetMessage() is sent in place of the first two, with the same fields.
//
// Keys: in Open mode the list has the keyboard focus, in Save mode the name field. Up, Down,
// Page Up and Page Down move in the list (from the name field too); Enter opens the marked
// folder or chooses the marked file; Backspace in the list goes to the parent folder; letters
// typed in the list jump to the first entry that starts with them; Tab moves between the
// fields; Escape cancels; a double click opens or chooses. Enter in the folder field goes
// there, in the name field saves.
//
// A folder is read on a thread of its own and its entries show as they come; one that cannot
// be read says why in the list.
//
// Threads: the object is used on one thread, which may be a window's: nothing here waits. The
// panel's window runs on its own thread like any window, and goes when it is done; the object
// may be deleted at any time, which closes a window still showing.

#include "platform/app/Message.h"
#include "platform/app/Messenger.h"
#include "platform/values/Rect.h"

#include <memory>
#include <string>
#include <vector>

enum file_panel_mode {
    B_OPEN_PANEL,
    B_SAVE_PANEL,
};

class BFilePanel {
public:
    // `folder` null starts in the user's home folder. Takes ownership of `message`.
    explicit BFilePanel(file_panel_mode mode = B_OPEN_PANEL, const BMessenger* target = nullptr,
                        const char* folder = nullptr, BMessage* message = nullptr);
    ~BFilePanel();
    BFilePanel(const BFilePanel&) = delete;
    BFilePanel& operator=(const BFilePanel&) = delete;

    file_panel_mode PanelMode() const { return fMode; }

    // Opens the panel's window, or brings it to the front when it is showing.
    void Show();
    // Closes the window without an answer.
    void Hide();
    bool IsShowing() const;

    // The settings take effect at the next Show().
    void SetTarget(const BMessenger& target);
    void SetMessage(BMessage* message);
    void SetPanelDirectory(const char* folder);
    // Save mode: the name field's text; its part before the last '.' is selected, so that
    // typing replaces the name and keeps the extension.
    void SetSaveText(const char* name);
    // Files shown unless "All files" is ticked: those whose names end in one of these (".rle",
    // matched whatever the case). None: every file is shown, with no check box.
    void SetExtensions(std::vector<std::string> extensions);
    void SetTitle(const char* title);
    // Opens centred across this frame, a quarter of the way down (another window's Frame()),
    // instead of in the middle of the screen.
    void PlaceNear(BRect frame);

    // The panel's window while it shows, for tests; invalid otherwise.
    BMessenger WindowMessenger() const { return fWindow; }

private:
    file_panel_mode fMode;
    BMessenger fTarget;
    std::unique_ptr<BMessage> fMessage;
    std::string fFolder;
    std::string fSaveText;
    std::vector<std::string> fExtensions;
    std::string fTitle;
    BRect fNear;
    bool fPlacedNear = false;
    BMessenger fWindow;
};
