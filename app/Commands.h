// SPDX-License-Identifier: MIT
#pragma once

// The control panel's command codes, as multi-character constants: 'stgm' is 0x7374676d.

#include "platform/support/SupportDefs.h"

enum : uint32 {
    kStartCommand = 'stgm',
    kStopCommand = 'psgm',
    kSpeedCommand = 'sslv',
    kZoomCommand = 'szlv',
    kGridCommand = 'stgd',
    kBackColorCommand = 'sbcl',
    kFrontColorCommand = 'sfcl',
    kRandomCommand = 'give',
    kKillCommand = 'kill',
    kSpecialCommand = 'spec',
    kAboutCommand = 'bout',

    // The board window's keys, posted to the controls window, which handles them on its
    // thread as it does the panel's commands.
    // Return or Enter: the Start/Stop button, as if clicked.
    kStartStopKeyCommand = 'ksst',
    // Space: one generation, while the simulation is stopped.
    kStepCommand = 'step',
    // A change of the board view's scale, from its keys (+, - and F), Ctrl with the wheel and
    // the FILE argument's placement: "steps" (int32) up or down from the scale of the moment,
    // or the scale itself ("pixels" and "cells", int32, as in BoardScale); "anchor" (a board
    // position in cells) to be shown "at" that point of the view's visible area.
    kScaleCommand = 'kscl',
    // 1 to 9 and 0, shortcuts of both windows: "speed" (int32) 1 to 9 puts the speed slider
    // there and applies it; 0 is full speed.
    kSpeedKeyCommand = 'kspd',

    // Ctrl+Z, Ctrl+Shift+Z (or Ctrl+Y) and Ctrl+R, shortcuts of both windows: undo, redo and
    // Reset. The board window passes them on to the controls window, which can stop a run first;
    // once that window is gone the board window's thread puts them into effect itself.
    kUndoCommand = 'undo',
    kRedoCommand = 'redo',
    kResetCommand = 'rset',

    // The board window's own, handled on its thread.
    // The Start/Stop button has gone back to "Start": the readout drops its rate.
    kRunStoppedCommand = 'rstp',
    // Ctrl+V: asks for the clipboard's text; "x" and "y" (int32) name the cell it goes to.
    kPasteCommand = 'pste',
    // The clipboard's answer to a paste, with the fields of the paste and of the answer.
    kPasteAnswerCommand = 'pans',
    // Ctrl+C: the board's cells onto the clipboard as RLE.
    kCopyCommand = 'copy',
    // The FILE argument's text, or why it could not be read, from its reader.
    kPlaceStartFileCommand = 'stfl',
    // A dropped file's text, or why it could not be read, from its reader; "x" and "y" name
    // the cell it goes to, "others" (string, when more files were dropped) what was left out.
    kDroppedFileCommand = 'dfil',

    // Ctrl+O, Ctrl+S and Ctrl+Shift+S, in both windows; the controls window hands them to the
    // board window, whose thread keeps the files' state (app/PatternFiles.h).
    kOpenCommand = 'open',
    kSaveCommand = 'save',
    kSaveAsCommand = 'svas',
    // The answers that come back to the board window: the desktop's chooser ("save", bool,
    // and its "status" and "path"), a save's end (app/PatternSave.h), and the question
    // whether to replace a file ("path", and "which": 1 for "Replace").
    kChooserAnswerCommand = 'chan',
    kSaveDoneCommand = 'svdn',
    kReplaceAnswerCommand = 'rpla',
    // A file to open, read by its reader (app/PatternFileReader.h).
    kOpenedFileCommand = 'ofil',
};

// The controls window's command for a key typed in the board window, or 0 for a key that is
// not one of the simulation's.
uint32 boardKeyCommand(const char* bytes, int32 numBytes);
