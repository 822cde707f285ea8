#pragma once
// Boots the platform headless (the same window, renderer and loop as the program, on SDL's
// offscreen driver), lets a test add display objects, step frames, inject input through SDL's
// event queue, and capture frames as bitmaps or PNG files. One harness at a time.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/RunOptions.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/InputInjector.h"
#include "support/TraceCapture.h"

namespace testsupport {

class PlatformHarness {
public:
    struct Config {
        int width = 1024;
        int height = 768;
        double frameRate = 60.0;
        std::uint32_t background = 0x000000;
        int flags = platform::Lib::HARDWARE;
        // False for the program's real clock and live sound through SDL's audio driver (the
        // window stays on the offscreen driver), for tests of what the mixer plays.
        bool headless = true;
        // Scripted input and other options; headless is taken from above.
        platform::RunOptions options;
    };

    PlatformHarness() : PlatformHarness(Config()) {}
    explicit PlatformHarness(Config config);
    ~PlatformHarness();
    PlatformHarness(const PlatformHarness&) = delete;
    PlatformHarness& operator=(const PlatformHarness&) = delete;

    platform::Stage& stage() const { return *platform::Lib::stage(); }
    // The root sprite (Lib::current()).
    std::shared_ptr<platform::Sprite> root() const { return platform::Lib::current(); }

    // Runs whole frames: input, events, "enterFrame", drawing.
    void step(int frames = 1);

    // Input, delivered at the next step. Key names as in scripted input ("LEFT", "A", …).
    bool keyDown(std::string_view name) { return platform::Lib::input().key(name, true); }
    bool keyUp(std::string_view name) { return platform::Lib::input().key(name, false); }
    void key(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE) {
        platform::Lib::input().key(key, down, modifiers);
    }
    void mouseMove(int x, int y) { platform::Lib::input().mouseMove(x, y); }
    void mouseDown(int button = SDL_BUTTON_LEFT) { platform::Lib::input().mouseButton(button, true); }
    void mouseUp(int button = SDL_BUTTON_LEFT) { platform::Lib::input().mouseButton(button, false); }
    void mouseWheel(int delta) { platform::Lib::input().mouseWheel(delta); }
    // A software gamepad; returns its index among the harness' pads.
    int attachPad(int axes = 6, int buttons = 32, int hats = 1);
    bool padButton(int pad, int button, bool down);
    bool padAxis(int pad, int axis, double value);
    bool padHat(int pad, int hat, int x, int y);

    // The stage as drawn now.
    std::shared_ptr<platform::BitmapData> capture() const { return platform::Lib::captureFrame(); }
    // Captures and writes outputDir()/fileName; returns the path.
    std::filesystem::path saveCapture(const std::string& fileName) const;

    std::string rendererName() const { return platform::Lib::rendererName(); }
    // Lines written through platform::trace while the harness lives.
    const std::vector<std::string>& traces() const { return _trace.lines; }

private:
    TraceCapture _trace;
    platform::RunOptions _previousOptions;
};

struct ImageDifference {
    bool sameSize = false;
    int maxChannelDifference = 0;
    long pixelsOverTolerance = 0;
};

// Compares two bitmaps channel by channel (alpha included).
ImageDifference compareImages(const platform::BitmapData& a, const platform::BitmapData& b, int tolerance);

// Writes frame to outputDir()/goldenName and compares it with tests/golden/goldenName: no channel
// may differ by more than tolerance, except in at most allowedPixels pixels. With the environment
// variable SKORVEX_UPDATE_GOLDEN set, a missing golden image is written from the frame instead.
::testing::AssertionResult matchesGolden(const platform::BitmapData& frame, const std::string& goldenName,
                                         int tolerance, long allowedPixels = 0);

} // namespace testsupport
