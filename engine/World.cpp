// SPDX-License-Identifier: MIT
#include "engine/World.h"

#include "platform/support/LineWriter.h"

Board world;
std::uint64_t worldGeneration = 0;

void cell::makeAlive() {
    alive = true;
    // Queued for a thread of its own: an edit holding compute_sem never waits for the output.
    platform::LineWriter::StandardOutput().WriteLine("MAKING ALIVE");
}
