#pragma once
// Counts heap allocations made by the calling thread, for benchmarks that must show "no allocation
// per frame". Linked into the benchmark binary only: it replaces the global operator new and
// interposes malloc, calloc and realloc, so C++ containers and C libraries (SDL, the GL driver's
// calls on this thread) are both counted.
//
//   const auto before = benchsupport::AllocCounter::now();
//   runFrames();
//   const auto made = benchsupport::AllocCounter::now() - before;   // .total(), .cxx
#include <cstdint>

namespace benchsupport {

struct AllocCount {
    // Every allocation through malloc, calloc or realloc (C++ operator new included: it calls
    // malloc).
    std::uint64_t total = 0;
    // The part made through operator new.
    std::uint64_t cxx = 0;

    AllocCount operator-(const AllocCount& o) const { return {total - o.total, cxx - o.cxx}; }
};

class AllocCounter {
public:
    // Allocations made by this thread since it started.
    static AllocCount now();

    // Finding where a frame still allocates: while recording, each operator new on this thread
    // notes its caller stack; dumpSites writes the most frequent stacks to standard error as
    // "module+offset" lines for addr2line (scripts/alloc-sites does the whole round).
    static void recordSites(bool on);
    static void dumpSites(int top);
};

} // namespace benchsupport
