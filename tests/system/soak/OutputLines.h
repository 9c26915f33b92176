// SPDX-License-Identifier: MIT
#pragma once

// The "MAKING ALIVE" lines the application has written so far. The soak sends its standard
// output to a file (Redirect(), first thing in main) and reads what was added since the last
// count, after the output's writer has handed over every line queued before.
//
// Threads: the soak's driver thread, once the windows have settled (no edit then holds lines
// of its own that are not yet queued).

#include <cstdint>
#include <string>

namespace soak {

class Session;

class OutputLines {
public:
    // Standard output to `path`, before anything writes to it; false if it cannot be.
    static bool Redirect(const std::string& path);

    explicit OutputLines(std::string path) : fPath(std::move(path)) {}
    ~OutputLines();
    OutputLines(const OutputLines&) = delete;
    OutputLines& operator=(const OutputLines&) = delete;

    int64_t MakingAlive(Session& session);

private:
    std::string fPath;
    int fFile = -1;
    std::string fPartial;
    int64_t fCount = 0;
};

} // namespace soak
