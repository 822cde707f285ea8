#pragma once
// Runs a wave headless for the game's tests: fresh game-wide statics, a chosen wave, the engine
// booted with a PlayState, and short-hands to reach the state and step it.
#include <cstdint>
#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "game/PlayState.h"
#include "game/core/ColorCycler.h"
#include "game/core/Globals.h"
#include "support/EngineHarness.h"

namespace playtest {

// The milliseconds of the program's headless clock between frame - 1 and frame (whole
// milliseconds of 60 frames a second, truncated), for harnesses that play as the program does.
inline std::int32_t programFrameMs(int frame) {
    return frame * 1000 / 60 - (frame - 1) * 1000 / 60;
}

// The game's statics back to their start-up values; the tests of one binary share them.
inline void resetGameStatics() {
    skorvex::Globals::resetStatics();
    skorvex::ColorCycler::resetStatics();
}

class PlayHarness {
public:
    // `prepare` runs on the fresh statics before the wave is built (cheats, wave number).
    explicit PlayHarness(int wave = 1, const std::function<void()>& prepare = nullptr) {
        resetGameStatics();
        skorvex::Globals::resetGameGlobals();
        skorvex::Globals::currentWave = wave;
        skorvex::Globals::currentZone = (wave - 1) / 4 + 1;
        if (prepare) prepare();
        _harness = std::make_unique<testsupport::EngineHarness>(
            testsupport::EngineHarness::stateClass<skorvex::PlayState>());
        _harness->frames(1);
        // As the game's first screen does: no pointer over the street.
        if (flixkit::FlxG::mouse) flixkit::FlxG::mouse->set_visible(false);
    }
    ~PlayHarness() {
        _harness.reset();
        resetGameStatics();
    }

    testsupport::EngineHarness& engine() { return *_harness; }
    std::shared_ptr<skorvex::PlayState> state() { return _harness->stateAs<skorvex::PlayState>(); }
    void steps(int count) { _harness->frames(count); }
    // Presses or releases a key through the platform and runs one whole frame.
    void key(const char* name, bool down) {
        if (down)
            _harness->platform().keyDown(name);
        else
            _harness->platform().keyUp(name);
        _harness->platformFrames(1);
    }
    void tap(const char* name) {
        key(name, true);
        key(name, false);
    }

private:
    std::unique_ptr<testsupport::EngineHarness> _harness;
};

} // namespace playtest
