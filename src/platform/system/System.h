#pragma once
// Ending the program.
#include <functional>

namespace platform {

class System {
public:
    using ExitHandler = std::function<void(int)>;

    // Ends the program with the given exit code through the exit handler. The default handler
    // closes the platform (Lib::shutdown: shutdown hooks, window), flushes standard output and
    // error and calls std::exit, so it does not return; a replaced handler may return, and then
    // so does exit.
    static void exit(int code);

    // Installs a new exit handler and returns the previous one; an empty handler restores the
    // default.
    static ExitHandler setExitHandler(ExitHandler next);

    // Gives the memory the heap allocator keeps free back to the system, where the allocator can
    // (glibc); elsewhere nothing. For a moment when much has just been freed, such as a state
    // switch: the pages come back when they are used again.
    static void releaseFreeMemory();

private:
    static ExitHandler& handler();
};

} // namespace platform
