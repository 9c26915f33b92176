// SPDX-License-Identifier: MIT
#include "platform/support/ProcessEnd.h"

#include "platform/support/ErrorLine.h"
#include "platform/support/LineWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>

#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::int64_t kOutputPatienceMicros = 200'000;
constexpr std::int64_t kErrorPatienceMicros = 200'000;

std::atomic<bool> sEnding{false};

// The reason for the end waits a little for a standard error that is slow to take it, as a
// terminal or a busy reader may be, but never for one that nobody reads: a full pipe, perhaps
// the same one as a blocked standard output.
void write_error_line(std::string_view message) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(kErrorPatienceMicros);
    while (!write_error_line_at_once(message)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd ready{STDERR_FILENO, POLLOUT, 0};
        const int polled = poll(&ready, 1, int(std::min<std::int64_t>(left.count(), 10)));
        if (polled < 0 && errno != EINTR)
            return;
        if (polled == 1 && (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
            return;
        if (polled == 1)
            usleep(1000); // room for less than the line: let the reader take some
    }
}

} // namespace

void end_process_now(int status, std::string_view message) {
    if (sEnding.exchange(true)) {
        // pause returns after a handled signal, so the loop sends the thread back to waiting.
        for (;;)
            pause();
    }
    write_error_line(message);
    if (LineWriter* output = LineWriter::StandardOutputIfMade())
        output->FlushBeforeEnd(kOutputPatienceMicros);
    _exit(status);
}

} // namespace platform
