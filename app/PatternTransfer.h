// SPDX-License-Identifier: MIT
#pragma once

// Patterns into and out of the board: Ctrl+V, Ctrl+C, drops and the FILE argument.
//
// All of it runs on the board window's thread, with that window locked. Text is read and
// checked there before the placing edit takes compute_sem, so a large or bad pattern never
// holds up a generation; a refused one changes nothing and an alert near the board window says
// why. Nothing here waits for another program or for a file: a paste asks for the clipboard's
// text, which comes back as kPasteAnswerCommand, and a file is read on a thread of its own
// (PatternFileReader.h), whose answer comes back as kDroppedFileCommand or
// kPlaceStartFileCommand. A copy reads viewWorld under life_sem only.

#include "app/PatternFileReader.h"
#include "patterns/text/CellPlace.h"
#include "platform/support/SupportDefs.h"

#include <string>

class BMessage;
class LView;
struct Pattern;

// What the board window waits for: the clipboard's answer to its latest paste, or the file of
// its latest drop. A newer paste or drop takes the place of either, and the older one's answer
// is dropped when it comes. The board window's thread only.
struct PendingTransfer {
    // The number of the paste whose answer is awaited; 0 when none is.
    int64 paste = 0;
    int64 pastesAsked = 0;
    PatternFileReader droppedFile;
};

// The cell at the board view's top-left corner, as a zoom change keeps it.
CellPlace topLeftVisibleCell(LView* view);
// Where a pattern's top-left goes for it to stand in the middle of the board square, as the
// FILE argument's and an opened file's do.
CellPlace centred(const Pattern& pattern);
// An alert near the board window ("Moxcel Alert"), unless quitting has begun.
void alertNearBoard(const std::string& text);
// Where a paste goes: the cell under the pointer, or the top-left visible cell when the
// pointer is not over the board view.
CellPlace pasteTarget(LView* view);
// Asks for the clipboard's text, to be placed at `target` when it comes.
void requestPaste(LView* view, CellPlace target);
void placePasteAnswer(LView* view, const BMessage& answer);

void copyBoard(LView* view);

// A drop of files ("path", the first is placed) or text ("text/plain"), at `target`. A file is
// placed once it has been read: placeDroppedFile() takes its answer.
void placeDrop(LView* view, const BMessage& drop, CellPlace target);
void placeDroppedFile(LView* view, const BMessage& answer);

// Starts reading the FILE argument; its answer goes to the board window.
void readStartFile(const std::string& path);
// The FILE argument's pattern in the middle of the board square, from the reader's answer, the
// view scrolled (and scaled down, when it does not fit) to show it whole; a file that could not
// be read or used is said on standard error too.
void placeStartFile(LView* view, const BMessage& answer);
