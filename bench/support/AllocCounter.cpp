#include "support/AllocCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Call-site recording: a fixed table, so recording itself never allocates.
constexpr int kDepth = 20;
constexpr int kSites = 4096;
struct Site {
    void* frames[kDepth];
    int depth;
    std::uint64_t count;
};
Site gSites[kSites];
int gSiteCount = 0;
bool gRecording = false;
thread_local bool tInHook = false;

void noteSite() {
    if (tInHook) return;
    tInHook = true;
    void* frames[kDepth + 2];
    const int n = std::max(0, backtrace(frames, kDepth + 2) - 2);
    void** own = frames + 2; // leave out this function and operator new
    int i = 0;
    for (; i < gSiteCount; ++i)
        if (gSites[i].depth == n && std::memcmp(gSites[i].frames, own, sizeof(void*) * n) == 0) break;
    if (i < gSiteCount)
        ++gSites[i].count;
    else if (gSiteCount < kSites) {
        Site& s = gSites[gSiteCount++];
        std::memcpy(s.frames, own, sizeof(void*) * n);
        s.depth = n;
        s.count = 1;
    }
    tInHook = false;
}

void* counted(std::size_t size) {
    ++tNews;
    if (gRecording) noteSite();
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
// The no-throw forms (std::stable_sort's temporary buffer, for one) are counted and recorded too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++tNews;
    if (gRecording) noteSite();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++tNews;
    if (gRecording) noteSite();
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

void AllocCounter::recordSites(bool on) {
    if (on && !gRecording) {
        // backtrace loads its unwinder on first use: do that before counting.
        void* warm[2];
        tInHook = true;
        backtrace(warm, 2);
        tInHook = false;
    }
    gRecording = on;
}

void AllocCounter::dumpSites(int top) {
    const bool was = gRecording;
    gRecording = false;
    std::sort(gSites, gSites + gSiteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
    for (int i = 0; i < std::min(top, gSiteCount); ++i) {
        std::fprintf(stderr, "== %llu\n", static_cast<unsigned long long>(gSites[i].count));
        for (int f = 0; f < gSites[i].depth; ++f) {
            Dl_info info{};
            if (dladdr(gSites[i].frames[f], &info) && info.dli_fname)
                // A return address points after the call: step back one byte to name the call.
                std::fprintf(stderr, "%s+%#lx\n", info.dli_fname,
                             static_cast<unsigned long>(static_cast<char*>(gSites[i].frames[f]) -
                                                        static_cast<char*>(info.dli_fbase) - 1));
        }
    }
    gSiteCount = 0;
    gRecording = was;
}

} // namespace benchsupport
