// SPDX-License-Identifier: MIT
// FreeType running out of memory while it opens a face is reported as that, not as a font
// that cannot be loaded. The face takes its memory from an allocator that fails at a chosen
// allocation, at several points of the opening.

#include "platform/render/FontFace.h"
#include "platform/render/FontLookup.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

// FreeType's memory, failing from allocation number `failAt` on; counts what it gave.
struct CountedMemory {
    long failAt = -1;
    long given = 0;

    static void* Allocate(FT_Memory memory, long size) {
        auto* counted = static_cast<CountedMemory*>(memory->user);
        if (counted->failAt >= 0 && counted->given >= counted->failAt)
            return nullptr;
        ++counted->given;
        return std::malloc(size_t(size));
    }
    static void Free(FT_Memory, void* block) { std::free(block); }
    static void* Reallocate(FT_Memory memory, long, long size, void* block) {
        auto* counted = static_cast<CountedMemory*>(memory->user);
        if (counted->failAt >= 0 && counted->given >= counted->failAt)
            return nullptr;
        ++counted->given;
        return std::realloc(block, size_t(size));
    }
};

std::string dejaVuPath() {
    std::string reason;
    std::optional<FontFile> file = find_font_file("DejaVu Sans", &reason);
    EXPECT_TRUE(file) << reason;
    return file ? file->path : std::string();
}

TEST(FontMemoryTest, FreeTypeRunningOutOfMemoryIsReportedAsThat) {
    const std::string path = dejaVuPath();
    CountedMemory counted;
    FT_MemoryRec_ memory{&counted, &CountedMemory::Allocate, &CountedMemory::Free,
                         &CountedMemory::Reallocate};
    std::string reason;
    ASSERT_NE(FontFace::Open(path, 0, &reason, &memory), nullptr) << reason;
    const long needed = counted.given;
    ASSERT_GT(needed, 2);

    // At the start, in the middle and at the last allocation of the opening.
    for (long failAt : {0L, needed / 2, needed - 1}) {
        SCOPED_TRACE("failing at allocation " + std::to_string(failAt) + " of " +
                     std::to_string(needed));
        CountedMemory failing{failAt};
        FT_MemoryRec_ failingMemory{&failing, &CountedMemory::Allocate, &CountedMemory::Free,
                                    &CountedMemory::Reallocate};
        reason.clear();
        EXPECT_EQ(FontFace::Open(path, 0, &reason, &failingMemory), nullptr);
        EXPECT_NE(reason.find("out of memory"), std::string::npos) << reason;
    }
}

} // namespace
} // namespace platform
