// SPDX-License-Identifier: MIT
#include "platform/support/ProcessEnd.h"

#include "platform/support/LineWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace platform {

namespace {

constexpr std::int64_t kOutputPatienceMicros = 200'000;
constexpr std::size_t kLongestMessage = 512;

std::atomic<bool> sEnding{false};

void write_error_line(std::string_view message) {
    char line[kLongestMessage + 1];
    const std::size_t length = std::min(message.size(), kLongestMessage);
    std::memcpy(line, message.data(), length);
    line[length] = '\n';
    const char* bytes = line;
    std::size_t left = length + 1;
    while (left > 0) {
        const ssize_t written = write(STDERR_FILENO, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        left -= std::size_t(written);
    }
}

} // namespace

void end_process_now(int status, std::string_view message) {
    if (sEnding.exchange(true)) {
        for (;;)
            pause();
    }
    write_error_line(message);
    if (LineWriter* output = LineWriter::StandardOutputIfMade())
        output->FlushBeforeEnd(kOutputPatienceMicros);
    _exit(status);
}

} // namespace platform
