// SPDX-License-Identifier: MIT
#pragma once

// Pattern files opened and saved from inside the program. Ctrl+O reads a file (off the window
// threads, app/PatternFileReader.h) and replaces the whole board with its pattern, centred on
// cell (5000, 5000) and shown whole as the FILE argument is, the generation count back at 0;
// one change of the history. A refused file changes
// nothing and an alert says why. Ctrl+S saves the board as RLE (the
// text Ctrl+C copies) to the file last opened or saved, and asks for a name when there is
// none, as Ctrl+Shift+S always does. The name comes from the desktop's file chooser when the
// session bus offers one, otherwise from the platform's own panel; it starts as "pattern.rle"
// in the folder of the last file, else of the FILE argument, else in the home folder. The FILE
// argument is not counted as opened: Ctrl+S asks for a name, since the FILE may be in another
// format than the RLE a save writes. A name without an extension gets
// ".rle"; a file that this run neither opened nor saved is replaced only once the user says
// so.
//
// Threads: the board window's only, with that window locked: its commands and the answers
// that come back to it as messages (the chooser's, the panel's, a save's, the question's).
// Nothing here waits: the chooser answers later, and the file is written on a thread of its
// own (app/PatternSave.h).

#include "app/PatternFileReader.h"
#include "patterns/text/CellPlace.h"
#include "platform/support/SupportDefs.h"

#include <memory>
#include <set>
#include <string>

class BFilePanel;
class BMessage;
class LView;

class PatternFiles {
public:
    explicit PatternFiles(LView* view);
    ~PatternFiles();

    void Open();
    void Save();
    void SaveAs();
    // The answers of the choosers, the saves and the question; false for other messages.
    bool HandleAnswer(BMessage* message);
    // The FILE argument, read: the choosers start in its folder until a file is opened or
    // saved. Standard input ("-") has none.
    void StartFileRead(const std::string& path);
    // The file last opened or saved, or empty.
    const std::string& LastPath() const { return fLastPath; }
    // Whether a chooser is open: until it answers, another open or save is not taken.
    bool Choosing() const { return fChoosing; }
    // How many opens and saves have come to their end, whatever it was: a question asked, an
    // alert shown, a board replaced, a file written.
    uint64 Ended() const { return fEnded; }

private:
    void Choose(bool save);
    void ShowPanel(bool save);
    void Chosen(bool save, const std::string& path);
    void StartSave(const std::string& path, bool askBeforeReplacing);
    void SaveDone(const BMessage& answer);
    void Opened(const BMessage& answer);
    void AskToReplace(const std::string& path);
    std::string StartFolder() const;

    LView* const fView;
    // The file last opened or saved, and every file opened or saved in this run.
    std::string fLastPath;
    std::set<std::string> fKnown;
    // The FILE argument's folder, or empty.
    std::string fStartFileFolder;
    // A chooser is open (the desktop's or ours): a second request waits for its answer.
    bool fChoosing = false;
    uint64 fEnded = 0;
    std::unique_ptr<BFilePanel> fPanel;
    // The file being read for Ctrl+O; a newer one takes its place.
    PatternFileReader fReading;
};
