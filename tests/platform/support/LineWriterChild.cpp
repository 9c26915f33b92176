// SPDX-License-Identifier: MIT
// Writes "line 0", "line 1", ... through the standard output's line writer and returns from
// main at once, for LineWriterTest to see which lines leave at the exit.
// Usage: line_writer_child <lines>

#include "platform/support/LineWriter.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const int lines = std::atoi(argv[1]);
    for (int n = 0; n < lines; ++n)
        platform::LineWriter::StandardOutput().WriteLine("line " + std::to_string(n));
    return 0;
}
