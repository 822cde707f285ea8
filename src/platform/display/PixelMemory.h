#pragma once
// Where bitmaps keep their pixels.
//
// Big blocks (a sprite sheet: megabytes) get a mapping of their own, aligned to the system's large
// pages and offered to be backed by them: each page of fresh memory is found missing at its first
// touch, which on some virtual machines costs tens of microseconds, and a large page takes one fault
// where small ones take 512. The mapping goes back to the system with the bitmap, so nothing else
// ever lands in memory that carries the advice, and a freed sheet never lingers as spare heap.
// Small blocks come from the ordinary heap.
//
// Elements made without a value are left as they are (zero for a fresh mapping) instead of being
// written: a decoder that fills every pixel does not touch the memory twice, and a claimed size it
// never fills costs address space, not memory.
#include <cstddef>
#include <new>
#include <utility>

namespace platform {

namespace pixelmemory {
// Bytes from which a block gets its own mapping.
constexpr std::size_t kOwnMappingBytes = std::size_t{1} << 20;
void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;
} // namespace pixelmemory

template <class T> class PixelAllocator {
public:
    using value_type = T;

    PixelAllocator() noexcept = default;
    template <class U> PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pixelmemory::allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { pixelmemory::release(block, n * sizeof(T)); }

    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
};

} // namespace platform
