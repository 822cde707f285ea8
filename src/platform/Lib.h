#pragma once
// The window, its stage and the main loop.
//
// create() opens the window, makes the stage and the root sprite (current()), calls the start
// continuation, then runs the loop until the window closes, exit() is called or --frames is
// reached; then it saves --screenshot and closes everything. Each frame the loop:
//   1. plays the scripted input of the frame (--input) into SDL's event queue,
//   2. pumps SDL's events and dispatches them as platform events (keys, pointer, touch,
//      joysticks, focus, resize, quit),
//   3. advances the clock and sends "enterFrame",
//   4. draws the stage and shows it, then waits for the next frame (at stage.frameRate; with
//      vertical sync when asked for). Headless runs of the program skip this drawing
//      (RunOptions::renderOnlySavedFrame) and run as fast as they can.
// An error thrown by the start continuation or by an event listener is written with its context
// to standard error and ends the program with exit code 1 (exitCode()); an error while opening
// the window is thrown to the caller.
//
// getTimer() counts milliseconds since create(): the real clock in a window; in headless runs a
// virtual one that advances by exactly 1000 / frameRate per frame (counted as whole frames since
// the rate last changed, in double precision, truncated when read: 60 frames at 60 per second
// read 1000), so the loop runs as fast as it can and every run is the same.
//
// boot(), runFrame(), captureFrame() and shutdown() are the steps of create(), for tests that
// drive the loop themselves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/RunOptions.h"
#include "platform/display/BitmapData.h"

struct SDL_Window;

namespace platform {

class Sprite;
class Stage;
class InputInjector;

class Lib {
public:
    static constexpr int FULLSCREEN = 1;
    static constexpr int BORDERLESS = 2;
    static constexpr int RESIZABLE = 4;
    static constexpr int HARDWARE = 8;
    static constexpr int VSYNC = 16;
    static constexpr int HW_AA = 32;
    static constexpr int HW_AA_HIRES = 96;
    static constexpr int ALLOW_SHADERS = 128;
    static constexpr int REQUIRE_SHADERS = 256;
    static constexpr int DEPTH_BUFFER = 512;
    static constexpr int STENCIL_BUFFER = 1024;

    // Makes the stage object in place of the platform's own (width, height, colour, frame rate).
    using StageFactory = std::function<std::shared_ptr<Stage>(int, int, std::uint32_t, double)>;

    static void setPackage(const std::string& company, const std::string& file, const std::string& packageId,
                           const std::string& version);
    static const std::string& company();
    static const std::string& file();
    static const std::string& packageId();
    static const std::string& version();

    static void create(const std::function<void()>& startContinuation, int width, int height,
                       double frameRate = 60.0, std::uint32_t color = 0xFFFFFF, int flags = 0,
                       const std::string& title = "", const std::shared_ptr<BitmapData>& icon = nullptr,
                       const StageFactory& stageClass = nullptr);

    // The root sprite (the stage's first child) and the stage; null before boot.
    static std::shared_ptr<Sprite> current();
    static Stage* stage();

    static int getTimer();

    // Opens an http:// or https:// address in the user's browser; any other address is refused
    // (traced) and false returned. target is accepted and not used.
    static bool getURL(const std::string& url, const std::string& target = "");

    // Ends the loop after the current frame; create() then returns and exitCode() is code.
    static void exit(int code = 0);
    static int exitCode();

    static const RunOptions& runOptions();
    static void setRunOptions(RunOptions options);

    // Makes the folder of the executable the working directory; false (and nothing changes) when
    // that is not possible.
    static bool setWorkingDirectoryToExecutable();

    // Shows an error: a message box when a display can show one, and standard error always.
    static void showError(const std::string& title, const std::string& message);

    // --- the steps of create() ----------------------------------------------------------------
    // Opens the window, the renderer and the stage (headless per runOptions()). Throws
    // PlatformError when no window or renderer can be had.
    static void boot(int width, int height, double frameRate, std::uint32_t color, int flags,
                     const std::string& title, const std::shared_ptr<BitmapData>& icon = nullptr,
                     const StageFactory& stageClass = nullptr);
    static bool booted();
    // One frame; errors of listeners propagate to the caller.
    static void runFrame();
    // Frames until quit; errors are reported and end the loop with exit code 1.
    static void runLoop();
    // Draws the stage as it is now and returns the picture (the window is not updated).
    static std::shared_ptr<BitmapData> captureFrame();
    // Closes the window and releases everything; safe to call when not booted.
    static void shutdown();

    static int frameCount();
    static bool quitRequested();
    static bool headless();
    // "opengl", "software", …; empty before boot.
    static std::string rendererName();
    // Bytes of pixels the renderer's textures hold; 0 before boot (for memory measurements).
    static std::size_t textureBytes();
    // The window; null before boot.
    static SDL_Window* window();
    // Injects input into SDL's event queue (tests, scripted input); valid while booted.
    static InputInjector& input();
    // Called by shutdown() before the window closes (the sound layer closes its device there).
    static void addShutdownHook(std::function<void()> hook);
};

} // namespace platform
