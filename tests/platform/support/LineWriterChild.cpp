// SPDX-License-Identifier: MIT
// Writes "line 0", "line 1", ... through the standard output's line writer, for LineWriterTest
// to see which lines leave as the process ends and what it says about the others.
// Usage: line_writer_child exit <lines>
//   writes the lines and returns from main at once;
// Usage: line_writer_child out-of-memory <lines>
//   writes the lines, then more until the writer's next allocation of a chunk, which fails
//   as memory running out does: the process ends through end_process_now. Before the end, it
//   says on standard error how many lines were written: "failing after N lines".

#include "platform/support/ErrorLine.h"
#include "platform/support/LineWriter.h"
#include "platform/support/ProcessEnd.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The writer's chunks are the only allocations this large.
constexpr std::size_t kChunkSize = std::size_t(64) << 10;

std::atomic<bool> sFailChunks{false};
std::atomic<long> sLinesWritten{0};

void end_out_of_memory() {
    platform::end_process_now(EXIT_FAILURE, "moxcel: out of memory");
}

// Standard error may be a full pipe: then the test learns nothing from this line, and the
// child must not wait for it.
void say_failing() {
    char line[64];
    std::snprintf(line, sizeof line, "failing after %ld lines", sLinesWritten.load());
    platform::write_error_line_at_once(line);
}

} // namespace

// Fails a chunk's allocation once asked to, calling the new handler as running out would.
void* operator new(std::size_t size) {
    for (;;) {
        if (size >= kChunkSize && sFailChunks.load()) {
            say_failing();
        } else if (void* memory = std::malloc(size)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string mode = argv[1];
    const long lines = std::atol(argv[2]);
    std::set_new_handler(&end_out_of_memory);
    platform::LineWriter& output = platform::LineWriter::StandardOutput();
    long n = 0;
    for (; n < lines; ++n) {
        output.WriteLine("line " + std::to_string(n));
        sLinesWritten = n + 1;
    }
    if (mode != "out-of-memory")
        return 0;
    sFailChunks = true;
    for (;; ++n) {
        output.WriteLine("line " + std::to_string(n));
        sLinesWritten = n + 1;
    }
}
