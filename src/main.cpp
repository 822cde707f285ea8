// Process entry: options, then the game's start-up inside the top-level error guard.
//
// An error before the platform's loop takes over (the window or renderer cannot be opened) is shown
// in a message box titled "Error" and ends the program with exit code −1. Errors inside the start
// continuation or the loop never reach this guard: the platform writes them with their context to
// standard error and ends the loop with exit code 1.
#include <exception>
#include <iostream>
#include <utility>

#include "game/ApplicationMain.h"
#include "platform/Lib.h"
#include "platform/RunOptions.h"

int main(int argc, char** argv) {
    auto parsed = platform::RunOptions::parse(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr)
            << parsed.message << (parsed.exitCode == 0 ? "" : "\n");
        return parsed.exitCode;
    }
    platform::Lib::setRunOptions(std::move(*parsed.options));
    try {
        skorvex::ApplicationMain::main();
    } catch (const std::exception& e) {
        platform::Lib::showError("Error", e.what());
        platform::Lib::shutdown();
        return -1;
    } catch (...) {
        platform::Lib::showError("Error", "unknown error");
        platform::Lib::shutdown();
        return -1;
    }
    return platform::Lib::exitCode();
}
