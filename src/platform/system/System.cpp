#include "platform/system/System.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Lib.h"

namespace platform {

void System::releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

System::ExitHandler& System::handler() {
    static ExitHandler current;
    return current;
}

void System::exit(int code) {
    // Copied so a handler that replaces itself stays alive while it runs.
    const ExitHandler current = handler();
    if (current) {
        current(code);
        return;
    }
    // Close the window and the sound device first: the audio thread must not outlive the objects
    // it plays from while static storage is torn down. Safe when the platform is not running.
    Lib::shutdown();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}

System::ExitHandler System::setExitHandler(ExitHandler next) {
    return std::exchange(handler(), std::move(next));
}

} // namespace platform
