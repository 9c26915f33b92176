// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <ostream>

namespace {

constexpr const char* kUsage = "Usage: moxcel [--help] [--version] [--quiet] [--info] [FILE]\n";

// What --help prints after kUsage, the one usage line a wrong command line prints too.
constexpr const char* kHelp =
    "Conway's Game of Life: draw cells on the board, place patterns and watch them evolve.\n"
    "\n"
    "FILE is a pattern in RLE, plaintext (.cells) or Life 1.06, placed on the board at the\n"
    "start; - reads it from standard input.\n"
    "\n"
    "Diagnostic lines go to standard output: \"MAKING ALIVE\" for each cell an edit makes\n"
    "alive, and the area of each drawing of the board with grid lines.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --quiet    write no diagnostic lines\n"
    "      --info     show the readout (generation, population, rate and scale) over the\n"
    "                 board from the start; the I key shows or hides it\n"
    "\n"
    "Keys in both windows:\n"
    "  Ctrl+O          open a pattern file in place of the board\n"
    "  Ctrl+S          save the board as RLE to the last file, or ask for a name\n"
    "  Ctrl+Shift+S    save the board as RLE under a name asked for\n"
    "  Ctrl+Z          undo the last change of the board\n"
    "  Ctrl+Shift+Z    redo (Ctrl+Y too)\n"
    "  Ctrl+R          reset: the board as it was at generation 0\n"
    "  1 to 9          set the speed; 0 runs at full speed\n"
    "\n"
    "Every key and mouse action is in the manual page, moxcel(6).\n";

CommandLine usageError(std::ostream& err, const std::string& why) {
    err << "moxcel: " << why << "\n" << kUsage << std::flush;
    return {2, std::nullopt};
}

} // namespace

CommandLine readCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& err) {
    CommandLine commandLine;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (isOption && argument == "--") {
            optionsEnded = true;
        } else if (isOption && (argument == "--help" || argument == "-h")) {
            out << kUsage << kHelp << std::flush;
            return {0, std::nullopt};
        } else if (isOption && argument == "--quiet") {
            commandLine.quiet = true;
        } else if (isOption && argument == "--version") {
            out << "moxcel " MOXCEL_VERSION "\n" << std::flush;
            return {0, std::nullopt};
        } else if (isOption && argument == "--info") {
            commandLine.showReadout = true;
        } else if (isOption) {
            return usageError(err, "unknown option '" + argument + "'");
        } else if (commandLine.filePath) {
            return usageError(err, "only one FILE may be given");
        } else {
            commandLine.filePath = argument;
        }
    }
    return commandLine;
}
