// SPDX-License-Identifier: MIT
#pragma once

// The message codes of the application kit. The system's own commands are four lower-case
// letters or small numbers, so the platform's codes all start with an upper-case 'M'.

#include "platform/support/SupportDefs.h"

enum : uint32 {
    // Asks a looper to quit: its QuitRequested() decides.
    B_QUIT_REQUESTED = 'MQRQ',
    // Asks the application for its about box (BApplication::AboutRequested()).
    B_ABOUT_REQUESTED = 'MABR',
    // The application's message loop has started (BApplication::ReadyToRun()).
    B_READY_TO_RUN = 'MRTR',

    // Input, posted to a window by the display server. Mouse messages carry "where" (BPoint,
    // window coordinates), "screen_where" (BPoint), "buttons" (int32), "modifiers" (int32) and
    // "when" (int64); a press also "clicks" (int32). A key carries "key" (int32), "modifiers"
    // (int32) and "bytes" (string, the key's UTF-8); a key on the top row's or the keypad's
    // place of a digit also "be:key_digit" (int32, 0 to 9), whatever character it types.
    B_MOUSE_DOWN = 'MMDN',
    B_MOUSE_UP = 'MMUP',
    B_MOUSE_MOVED = 'MMMV',
    B_KEY_DOWN = 'MKDN',
    // The wheel turned: "screen_where" (BPoint), "modifiers" (int32), and the notches across
    // and down, "be:wheel_delta_x" and "be:wheel_delta_y" (float, positive right and down).
    B_MOUSE_WHEEL_CHANGED = 'MMWH',
    // Files or text dropped on a window, handed to the view under the drop point: "where"
    // (BPoint, in the coordinates of the handler that receives it), "screen_where" (BPoint),
    // "when" (int64), and "path" (string, one value per file, in order) or "text/plain"
    // (string). A view that leaves it to BView::MessageReceived passes it to its parent, and
    // the last view to the window.
    B_SIMPLE_DATA = 'MSDT',

    // The window's frame changed size ("width", "height": float) or it gained or lost the
    // keyboard focus ("active": bool).
    B_WINDOW_RESIZED = 'MWRS',
    B_WINDOW_ACTIVATED = 'MWAC',

    // A file chooser's answers (BFilePanel, the desktop's chooser): a file to open ("path"), a
    // name to save under ("path", with "directory" and "name"), or no choice at all.
    B_REFS_RECEIVED = '_RRC',
    B_SAVE_REQUESTED = '_SRQ',
    B_CANCEL = '_CNC',
};
