#include "platform/display/PixelMemory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdlib>

namespace platform::pixelmemory {

namespace {
#if defined(__linux__)
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t mappedBytes(std::size_t bytes) {
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}
#endif
} // namespace

void* allocate(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= kOwnMappingBytes) {
        // Map a large page more than needed and trim both ends, so the block starts on a large-page
        // boundary and every large page of it can be backed by one.
        const std::size_t size = mappedBytes(bytes);
        if (size < bytes || size + kLargePage < size) throw std::bad_alloc();
        void* raw = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        const auto at = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t start = (at + kLargePage - 1) & ~std::uintptr_t{kLargePage - 1};
        if (start > at) munmap(raw, start - at);
        const std::uintptr_t end = at + size + kLargePage;
        if (end > start + size) munmap(reinterpret_cast<void*>(start + size), end - (start + size));
#if defined(MADV_HUGEPAGE)
        madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
#endif
        return reinterpret_cast<void*>(start);
    }
#endif
    if (bytes == 0) bytes = 1;
    void* block = std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void release(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
#if defined(__linux__)
    if (bytes >= kOwnMappingBytes) {
        munmap(block, mappedBytes(bytes));
        return;
    }
#endif
    std::free(block);
}

} // namespace platform::pixelmemory
