#include "support/AllocCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own allocator entry points: the interposed functions below count, then hand over.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {
// Initial-exec TLS of the executable: reading it never allocates, so malloc may use it.
thread_local std::uint64_t tAllocs = 0;
thread_local std::uint64_t tNews = 0;

void* counted(std::size_t size) {
    ++tNews;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

extern "C" {
void* malloc(std::size_t size) {
    ++tAllocs;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++tAllocs;
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    ++tAllocs;
    return __libc_realloc(block, size);
}
}

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++tNews;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++tNews;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace benchsupport {

AllocCount AllocCounter::now() {
    return {tAllocs, tNews};
}

} // namespace benchsupport
