#pragma once

// The board's allocator: map nodes come from thread-safe pools of fixed-size slots, handed
// out lowest address first, which suits a map whose nodes come and go every generation in key
// order. Stateless: any instance frees what any other took, on any thread.

#include "engine/SlotArena.h"
#include "engine/SlotPool.h"

#include <cstddef>
#include <memory>

namespace engine {

template <class T>
class NodeAllocator {
public:
    using value_type = T;

    constexpr NodeAllocator() noexcept = default;
    template <class U>
    constexpr NodeAllocator(const NodeAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count != 1) {
            return std::allocator<T>().allocate(count);
        }
        return static_cast<T*>(Pool::Allocate());
    }

    void deallocate(T* pointer, std::size_t count) noexcept {
        if (count != 1) {
            std::allocator<T>().deallocate(pointer, count);
            return;
        }
        Pool::Deallocate(pointer);
    }

    // The arena that serves single objects of this type (for its statistics).
    static SlotArena& Arena() { return Pool::Arena(); }

    template <class U>
    bool operator==(const NodeAllocator<U>&) const noexcept {
        return true;
    }

private:
    // Slots lie at multiples of sizeof(T) from memory aligned as malloc aligns it.
    static_assert(alignof(T) <= alignof(std::max_align_t), "slots are only as aligned as malloc");

    using Pool = SlotPool<sizeof(T)>;
};

} // namespace engine
