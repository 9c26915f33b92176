// SPDX-License-Identifier: MIT
#pragma once

// The program's arguments, read in main before the application object exists, so that --help
// and --version need no display; and the FILE argument's text, read then too.
//
// Pure functions of their arguments, besides reading the file: any thread.

#include <iosfwd>
#include <optional>
#include <string>

// What the arguments ask for: to end at once with a status (help, version, a usage error),
// or to run, with the FILE argument's path if one was given.
struct CommandLine {
    std::optional<int> exitStatus;
    std::optional<std::string> filePath;
};

// Reads argv; help and version go to `out`, usage errors to `err`. "--" ends the options;
// "-" names standard input.
CommandLine readCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& err);

// The FILE argument as the application gets it: its text, or why it could not be read.
struct PatternFile {
    std::string path;
    std::string text;
    // Empty when the text was read; else the reason, as in "moxcel: FILE: reason".
    std::string error;
};

// Reads at most the longest pattern text (64 MB); a longer file is not read.
PatternFile readPatternFile(const std::string& path);
