// SPDX-License-Identifier: MIT
#include "tests/system/soak/OutputLines.h"

#include "platform/support/LineWriter.h"
#include "tests/system/soak/Session.h"

#include <fcntl.h>
#include <unistd.h>

namespace soak {

namespace {

constexpr std::int64_t kFlushBound = 10'000'000;
constexpr std::string_view kMakingAlive = "MAKING ALIVE";

} // namespace

bool OutputLines::Redirect(const std::string& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    const bool moved = dup2(file, STDOUT_FILENO) == STDOUT_FILENO;
    close(file);
    return moved;
}

OutputLines::~OutputLines() {
    if (fFile >= 0)
        close(fFile);
}

int64_t OutputLines::MakingAlive(Session& session) {
    // Lines still queued in the writer are not in the file yet; without the flush they would be
    // counted for a later action.
    if (!platform::LineWriter::StandardOutput().Flush(kFlushBound))
        session.Fail("the output's lines did not leave within 10 s");
    // Opened at the first count and kept open, so the next read goes on where this one ended.
    if (fFile < 0 && (fFile = open(fPath.c_str(), O_RDONLY | O_CLOEXEC)) < 0)
        session.Fail("cannot read the output " + fPath);
    char buffer[1 << 16];
    for (ssize_t got; (got = read(fFile, buffer, sizeof buffer)) != 0;) {
        if (got < 0)
            session.Fail("cannot read the output " + fPath);
        fPartial.append(buffer, size_t(got));
        size_t start = 0;
        // A read may end in the middle of a line: "MAKING AL" stays in fPartial and is completed
        // by "IVE" and its line end from the next read. Only finished lines are compared, and only
        // those are erased below.
        for (size_t end; (end = fPartial.find('\n', start)) != std::string::npos; start = end + 1) {
            if (std::string_view(fPartial).substr(start, end - start) == kMakingAlive)
                ++fCount;
        }
        fPartial.erase(0, start);
    }
    return fCount;
}

} // namespace soak
