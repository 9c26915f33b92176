// SPDX-License-Identifier: MIT
#include "tests/system/FailingAllocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// At SIZE_MAX no ordinary request reaches the threshold, so nothing fails by size until
// failAllocationsOf lowers it.
std::atomic<std::size_t> gFailingSize{SIZE_MAX};
std::atomic<long> gLeftBeforeFailing{-1};

bool mustFail(std::size_t size) {
    if (size >= gFailingSize.load(std::memory_order_relaxed))
        return true;
    if (gLeftBeforeFailing.load(std::memory_order_relaxed) < 0)
        return false;
    return gLeftBeforeFailing.fetch_sub(1) <= 0;
}

} // namespace

namespace scenario {

void failAllocationsOf(std::size_t bytes) {
    gFailingSize = bytes;
}

void failAllocationsAfter(long count) {
    gLeftBeforeFailing = count;
}

} // namespace scenario

void* operator new(std::size_t size) {
    // A handler that returns leads to another attempt, so the loop ends only with memory or an
    // exception, unless the handler ends the program.
    for (;;) {
        if (!mustFail(size)) {
            // malloc(0) may return null, which would be mistaken for failure, so an empty request
            // takes one byte.
            if (void* memory = std::malloc(size != 0 ? size : 1))
                return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    for (;;) {
        if (!mustFail(size)) {
            // With alignment 16, a size of 20 becomes 32; a size of 0 stays 0 and takes one whole
            // alignment unit instead.
            if (void* memory = std::aligned_alloc(align, rounded != 0 ? rounded : align))
                return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

// Replaced too, so that every form of new and delete here pairs with malloc and free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        // Going through the throwing form keeps the injected failures and the handler calls.
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return ::operator new(size, nothrow);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

// Memory from aligned_alloc is released with free too, so the alignment is not needed.
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
