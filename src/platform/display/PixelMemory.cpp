#include "platform/display/PixelMemory.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>

namespace platform::pixelmemory {

namespace {
#if defined(__linux__)
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The block's own pages: a large page for each whole 2 MB of it, small ones for the rest, so no
// block takes more memory than the heap would have given it.
std::size_t mappedBytes(std::size_t bytes) {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) & ~(page - 1);
}
#endif
} // namespace

void* allocate(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= kOwnMappingBytes) {
        // Map a large page more than needed and trim both ends, so the block starts on a large-page
        // boundary and every whole large page of it can be backed by one.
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
