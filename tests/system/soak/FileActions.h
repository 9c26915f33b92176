// SPDX-License-Identifier: MIT
#pragma once

// The user opening and saving pattern files, in a folder of the soak's own (the home folder
// the run is given): Ctrl+O, Ctrl+S and Ctrl+Shift+S typed into either window; in the file
// panel a name typed and Enter, or Escape; the question before replacing a file answered
// either way; the alert of a refused file closed. Every panel and question is closed within the
// action, so no later click lands on one.
//
// While the simulation is stopped each outcome is checked: a saved file holds the RLE of the
// cells shown (what Ctrl+C copies), a file not replaced keeps its bytes, an opened pattern
// stands on both boards centred on (5000, 5000) with the generation count at 0 and two
// "MAKING ALIVE" lines a cell, and a refused file changes nothing.
//
// Threads: the soak's driver thread; see Session.

#include "tests/system/soak/OutputLines.h"
#include "tests/system/soak/Session.h"

#include <set>
#include <string>
#include <vector>

namespace soak {

class FileActions {
public:
    // Makes the folder and writes the files the user may open besides those it saves.
    FileActions(Session& session, OutputLines& output, std::string folder);

    void Save();
    void Open();

private:
    // The file panel of that title, once the board window has shown it; 0 when none came.
    platform::NativeWindowId WaitForWindow(const char* title);
    void Type(platform::NativeWindowId window, const std::string& text);
    // Closes the alert whose text starts so, once it shows, with Enter (true) or Escape; false
    // when none came.
    bool AnswerAlert(const std::string& start, bool enter);
    void WaitForSave(const std::string& path, const std::string& text);
    std::string ShownRle();
    BMessenger MessengerOf(platform::NativeWindowId id);
    // How many opens and saves the board window has ended, and the wait for one more.
    uint64 Ended();
    void WaitForEnd(uint64 before, const std::string& what);

    Session& fSession;
    OutputLines& fOutput;
    std::string fFolder;
    // The files this run opened or saved, which are replaced without a question.
    std::set<std::string> fKnown;
    // The last of them: where Ctrl+S saves without asking.
    std::string fLast;
};

} // namespace soak
