// SPDX-License-Identifier: MIT
#pragma once

// The program's arguments, read in main before the application object exists, so that --help
// and --version need no display. The FILE argument is only named here: the application reads
// it once its windows are up (PatternFileReader.h).
//
// A pure function of its arguments: any thread.

#include <iosfwd>
#include <optional>
#include <string>

// What the arguments ask for: to end at once with a status (help, version, a usage error),
// or to run, with the FILE argument's path if one was given.
struct CommandLine {
    std::optional<int> exitStatus;
    std::optional<std::string> filePath;
    // --quiet: no diagnostic line on standard output, as for a launch from the desktop's menu.
    bool quiet = false;
    // --info: the board view's readout is shown from the start.
    bool showReadout = false;
};

// Reads argv; help and version go to `out`, usage errors to `err`. "--" ends the options;
// "-" names standard input.
CommandLine readCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& err);
