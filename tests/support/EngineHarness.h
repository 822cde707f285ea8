#pragma once
// Boots the engine headless for tests: the platform (window, stage, renderer on SDL's offscreen
// driver, through PlatformHarness), fresh engine globals, and a FlxGame with a given first state on
// the root display object, exactly as the game's entry class adds it. The game reads the harness'
// millisecond clock, so tests decide how much time each frame takes. Trace output is captured, save
// slots go to a temporary folder, and everything is put back when the harness ends. One harness at
// a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/FlxGame.h"
#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"
#include "support/PlatformHarness.h"
#include "support/SaveFolder.h"

namespace testsupport {

class EngineHarness {
public:
    struct Config {
        // The stage (window) size.
        int stageWidth = 1024;
        int stageHeight = 768;
        // The game object's arguments.
        int gameWidth = 1024;
        int gameHeight = 768;
        double zoom = 1;
        int updateFramerate = 60;
        int drawFramerate = 60;
        bool skipSplash = true;
        // Seed of the shared random generator at every engine reset; none: a different one per run.
        std::optional<std::int32_t> seed = 1;
        // False for live sound through SDL's audio driver, on the real clock (see PlatformHarness).
        bool headless = true;
        // Other platform options (scripted input, …); headless is taken from above.
        platform::RunOptions options;
        // Runs on the fresh engine globals just before the game object is made (to listen to the
        // signals of its creation, say).
        std::function<void()> beforeGame;
    };

    // The first state: FlxState when none is given.
    explicit EngineHarness(flixkit::FlxStateClass initialState = nullptr)
        : EngineHarness(Config(), initialState) {}
    EngineHarness(Config config, flixkit::FlxStateClass initialState = nullptr);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    template <class S> static flixkit::FlxStateClass stateClass() { return flixkit::FlxStateClass::of<S>(); }

    const flixkit::Ref<flixkit::FlxGame>& game() const { return _game; }
    // The current state.
    flixkit::Ref<flixkit::FlxState> state() const { return _game ? _game->_state : nullptr; }
    template <class S> flixkit::Ref<S> stateAs() const { return std::dynamic_pointer_cast<S>(state()); }

    // The clock the game reads, in milliseconds since the harness started.
    std::int32_t now() const { return *_clock; }
    void setTime(std::int32_t ms) { *_clock = ms; }
    void advance(std::int32_t ms) { *_clock += ms; }

    // Frames sent straight to the game's frame handler, each after `ms` milliseconds of the clock.
    void frame(std::int32_t ms = 16) { frames(1, ms); }
    void frames(int count, std::int32_t ms = 16);
    // Whole platform frames (events, "enterFrame" to every listener, drawing), each after `ms`
    // milliseconds of the clock.
    void platformFrames(int count, std::int32_t ms = 16);

    PlatformHarness& platform() { return *_platform; }
    platform::Stage& stage() const { return _platform->stage(); }
    // Lines written through platform::trace since the harness started.
    const std::vector<std::string>& traces() const { return _platform->traces(); }
    bool traced(const std::string& text) const;
    // Where save slots are written while the harness lives.
    const std::filesystem::path& saveDir() const { return _saves->dir; }

private:
    std::unique_ptr<PlatformHarness> _platform;
    std::shared_ptr<std::int32_t> _clock = std::make_shared<std::int32_t>(0);
    flixkit::FlxGame::Timer _previousTimer;
    std::unique_ptr<SaveFolder> _saves;
    flixkit::Ref<flixkit::FlxGame> _game;
};

} // namespace testsupport
