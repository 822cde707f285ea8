#include "platform/system/System.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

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
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}

System::ExitHandler System::setExitHandler(ExitHandler next) {
    return std::exchange(handler(), std::move(next));
}

} // namespace platform
