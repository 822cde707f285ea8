#include "platform/Trace.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex& handlerMutex() {
    static std::mutex mutex;
    return mutex;
}

TraceHandler& currentHandler() {
    // Never destroyed: objects that go with the program's statics still trace, or hand back the
    // handler they replaced (a redirecting log), after this function's own statics would be gone.
    static auto* const handler = new TraceHandler();
    return *handler;
}

void writeToStdout(std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

void trace(std::string_view message) {
    TraceHandler handler;
    {
        std::lock_guard lock(handlerMutex());
        handler = currentHandler();
    }
    // Called outside the lock so a handler may itself trace or swap handlers.
    if (handler) {
        handler(message);
    } else {
        writeToStdout(message);
    }
}

TraceHandler setTraceHandler(TraceHandler handler) {
    std::lock_guard lock(handlerMutex());
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace platform
