#pragma once
// The bootstrap: describes the game to the platform and the window it wants, and, once the stage
// exists, prepares the stage, the working directory and the asset library and starts the game's
// entry class.
namespace skorvex {

class ApplicationMain {
public:
    // Package information, then the window; returns when the platform's loop has ended.
    static void main();
    // Called by the platform once the stage exists.
    static void start();
};

} // namespace skorvex
