// SPDX-License-Identifier: MIT
#include "app/PatternFile.h"

#include "patterns/text/PatternLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kCancelled = "the read was cancelled";
// The room starts small and grows with what comes, so that a small file costs its own size
// and not the limit's; a regular file's size sets it at once.
constexpr size_t kFirstRoom = size_t(1) << 16;
// Each read takes at most this much, so that progress and a cancel are seen between reads.
constexpr size_t kLongestRead = size_t(1) << 20;

// Why a file of this mode is not read, or nothing for a regular file.
const char* refusalOf(mode_t mode) {
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "a directory is not a regular file";
    if (S_ISFIFO(mode))
        return "a FIFO is not a regular file";
    if (S_ISCHR(mode))
        return "a character device is not a regular file";
    if (S_ISBLK(mode))
        return "a block device is not a regular file";
    if (S_ISSOCK(mode))
        return "a socket is not a regular file";
    return "it is not a regular file";
}

bool cancelled(const PatternFileProgress& progress) {
    return progress.cancelled && progress.cancelled();
}

// Waits until standard input has something to read (or its end) or the read is cancelled;
// false when cancelled.
bool waitForInput(const PatternFileProgress& progress) {
    if (progress.cancelFd < 0)
        return !cancelled(progress);
    for (;;) {
        pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {progress.cancelFd, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return !cancelled(progress);
        }
        if (waits[1].revents != 0)
            return false;
        return true;
    }
}

// Reads `fd` to its end into `file`. One byte beyond the limit tells a text that is too long.
void readText(int fd, bool isInput, size_t room, const PatternFileProgress& progress,
              PatternFile& file) {
    std::string text(std::min(room, kPatternTextLimit + 1), '\0');
    size_t got = 0;
    while (got <= kPatternTextLimit) {
        if (got == text.size())
            text.resize(std::min(2 * text.size(), kPatternTextLimit + 1));
        if (isInput && !waitForInput(progress)) {
            file.error = kCancelled;
            return;
        }
        const ssize_t n = read(fd, text.data() + got, std::min(text.size() - got, kLongestRead));
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0) {
            file.error = std::strerror(errno);
            return;
        }
        if (n == 0)
            break;
        got += size_t(n);
        if (progress.progressed)
            progress.progressed();
        if (cancelled(progress)) {
            file.error = kCancelled;
            return;
        }
    }
    if (got > kPatternTextLimit) {
        file.error = "the file is over 64 MB";
        return;
    }
    text.resize(got);
    file.text = std::move(text);
}

void readStandardInput(const PatternFileProgress& progress, PatternFile& file) {
    struct stat status {};
    const bool sized = fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode);
    readText(STDIN_FILENO, true, sized ? size_t(status.st_size) + 1 : kFirstRoom, progress, file);
}

void readRegularFile(const std::string& path, const PatternFileProgress& progress,
                     PatternFile& file) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        file.error = std::strerror(errno);
        return;
    }
    if (const char* refusal = refusalOf(status.st_mode)) {
        file.error = refusal;
        return;
    }
    // Without O_NONBLOCK a FIFO put in the file's place since the check would block the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.error = std::strerror(errno);
        return;
    }
    if (fstat(fd, &status) != 0) {
        file.error = std::strerror(errno);
    } else if (const char* refusal = refusalOf(status.st_mode)) {
        file.error = refusal;
    } else {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const size_t room = status.st_size > 0 ? size_t(status.st_size) + 1 : kFirstRoom;
        readText(fd, false, room, progress, file);
    }
    close(fd);
}

} // namespace

PatternFile readPatternFile(const std::string& path, const PatternFileProgress& progress) {
    PatternFile file{path, {}, {}};
    if (path == "-")
        readStandardInput(progress, file);
    else
        readRegularFile(path, progress, file);
    return file;
}
