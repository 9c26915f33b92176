// SPDX-License-Identifier: MIT
#include "platform/support/ErrorLine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kLongestLine = 512;

// One write, as long as it has to take nothing back: a pipe's write of at most PIPE_BUF bytes
// goes whole or not at all.
bool write_once(int fd, const char* bytes, std::size_t count) {
    for (;;) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        return written == ssize_t(count);
    }
}

} // namespace

bool write_error_line_at_once(std::string_view line) {
    char bytes[kLongestLine + 1];
    const std::size_t length = std::min(line.size(), kLongestLine);
    std::memcpy(bytes, line.data(), length);
    bytes[length] = '\n';
    const std::size_t count = length + 1;
    struct stat status {};
    if (fstat(STDERR_FILENO, &status) != 0)
        return false;
    if (S_ISSOCK(status.st_mode))
        return send(STDERR_FILENO, bytes, count, MSG_DONTWAIT | MSG_NOSIGNAL) == ssize_t(count);
    if (S_ISFIFO(status.st_mode)) {
        // A descriptor of our own that does not wait: making the shared one non-blocking would
        // change it for every process that has it too.
        const int fd = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool written = write_once(fd, bytes, count);
        close(fd);
        return written;
    }
    // A file takes it at once; a terminal when it is not held.
    pollfd ready{STDERR_FILENO, POLLOUT, 0};
    if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0)
        return false;
    return write_once(STDERR_FILENO, bytes, count);
}

} // namespace platform
