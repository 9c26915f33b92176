// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "patterns/text/PatternLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kUsage = "Usage: moxcel [--help] [--version] [FILE]\n";

constexpr const char* kHelp =
    "Usage: moxcel [FILE]\n"
    "Conway's Game of Life: draw cells on the board, place patterns and watch them evolve.\n"
    "\n"
    "FILE is a pattern in RLE, plaintext (.cells) or Life 1.06, placed on the board at the\n"
    "start; - reads it from standard input.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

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
            out << kHelp << std::flush;
            return {0, std::nullopt};
        } else if (isOption && argument == "--version") {
            out << "moxcel " MOXCEL_VERSION "\n" << std::flush;
            return {0, std::nullopt};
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

PatternFile readPatternFile(const std::string& path) {
    PatternFile file{path, {}, {}};
    const int fd = path == "-" ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error = std::strerror(errno);
        return file;
    }
    // The room grows with what comes, so that a small file costs its own size and not the
    // limit's; a regular file's size sets it at once. One byte beyond the limit tells a file
    // that is too long.
    constexpr size_t kFirstRoom = size_t(1) << 16;
    struct stat status {};
    const bool sized = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    std::string text(
        std::min(sized ? size_t(status.st_size) + 1 : kFirstRoom, kPatternTextLimit + 1), '\0');
    size_t got = 0;
    while (got <= kPatternTextLimit) {
        if (got == text.size())
            text.resize(std::min(2 * text.size(), kPatternTextLimit + 1));
        const ssize_t n = read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.error = std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        got += size_t(n);
    }
    if (fd != STDIN_FILENO)
        close(fd);
    if (!file.error.empty())
        return file;
    if (got > kPatternTextLimit) {
        file.error = "the file is over 64 MB";
        return file;
    }
    text.resize(got);
    file.text = std::move(text);
    return file;
}
