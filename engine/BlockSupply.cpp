#include "engine/BlockSupply.h"

#include <mutex>
#include <new>

namespace engine {

namespace {

struct KeptBlock {
    KeptBlock* next;
};

struct Supply {
    std::mutex lock;
    KeptBlock* kept = nullptr;
    std::size_t keptCount = 0;
    std::size_t bytesOut = 0;
};

// Never destroyed: boards destroyed during static destruction give their blocks back here.
Supply& supply() {
    static Supply* const instance = new Supply;
    return *instance;
}

} // namespace

void* BlockSupply::Take(std::size_t bytes) {
    Supply& s = supply();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.bytesOut += bytes;
        if (bytes == kStandardBytes && s.kept != nullptr) {
            KeptBlock* block = s.kept;
            s.kept = block->next;
            --s.keptCount;
            return block;
        }
    }
    try {
        return ::operator new(bytes);
    } catch (...) {
        std::lock_guard<std::mutex> guard(s.lock);
        s.bytesOut -= bytes;
        throw;
    }
}

void BlockSupply::Give(void* block, std::size_t bytes) noexcept {
    Supply& s = supply();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.bytesOut -= bytes;
        if (bytes == kStandardBytes && s.keptCount < kKeptBlocks) {
            s.kept = ::new (block) KeptBlock{s.kept};
            ++s.keptCount;
            return;
        }
    }
    ::operator delete(block);
}

std::size_t BlockSupply::BytesOut() {
    Supply& s = supply();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.bytesOut;
}

std::size_t BlockSupply::BytesKept() {
    Supply& s = supply();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.keptCount * kStandardBytes;
}

} // namespace engine
