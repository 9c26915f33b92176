// SPDX-License-Identifier: MIT
#pragma once

// Patterns into and out of the board: Ctrl+V, Ctrl+C, drops and the FILE argument.
//
// All of it runs on the board window's thread, with that window locked. Text is read and
// checked there before the placing edit takes compute_sem, so a large or bad pattern never
// holds up a generation; a refused one changes nothing and an alert near the board window says
// why. The clipboard is read without waiting: a paste asks for its text, and the answer comes
// back to the board window as kPasteAnswerCommand. A copy reads viewWorld under life_sem only.

#include "patterns/text/CellPlace.h"

class BMessage;
class LView;
struct PatternFile;

// The cell at the board view's top-left corner, as a zoom change keeps it.
CellPlace topLeftVisibleCell(LView* view);
// Where a paste goes: the cell under the pointer, or the top-left visible cell when the
// pointer is not over the board view.
CellPlace pasteTarget(LView* view);
// Asks for the clipboard's text, to be placed at `target` when it comes.
void requestPaste(LView* view, CellPlace target);
void placePasteAnswer(LView* view, const BMessage& answer);

void copyBoard(LView* view);

// A drop of files ("path", the first is placed) or text ("text/plain"), at `target`.
void placeDrop(LView* view, const BMessage& drop, CellPlace target);

// The FILE argument's pattern at (10, 10); a refusal is said on standard error too.
void placeStartFile(LView* view, const PatternFile& file);
