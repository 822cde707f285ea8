#include "support/NewCounter.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t calls = 0;

using NewFunction = void* (*)(std::size_t);

// The definition this file replaces: the next one after the executable in the lookup order.
NewFunction next(const char* symbol) {
    auto* found = reinterpret_cast<NewFunction>(dlsym(RTLD_NEXT, symbol));
    if (!found) std::abort();
    return found;
}

} // namespace

namespace testsupport {

std::uint64_t newCalls() {
    return calls;
}

} // namespace testsupport

void* operator new(std::size_t size) {
    static const NewFunction real = next("_Znwm");
    ++calls;
    return real(size);
}

void* operator new[](std::size_t size) {
    static const NewFunction real = next("_Znam");
    ++calls;
    return real(size);
}
