/*
 * Runs a FlxGame on a test-driven clock. The constructor boots the platform, makes a temporary
 * save folder, resets the engine globals and swaps the game's timer for the shared clock, then
 * adds the game to the root sprite. The destructor undoes these steps in reverse order. frames
 * drives only the game's frame handler, while platformFrames runs whole platform loops.
 */
#include "support/EngineHarness.h"

#include "flixkit/FlxG.h"
#include "flixkit/system/FlxSplash.h"
#include "platform/events/Event.h"

namespace testsupport {

namespace {

// The config is taken by non-const reference because its options are moved out, which leaves the
// caller's copy moved-from. The harness seed overrides any seed already in the options.
PlatformHarness::Config platformConfig(EngineHarness::Config& config) {
    PlatformHarness::Config platform;
    platform.width = config.stageWidth;
    platform.height = config.stageHeight;
    platform.frameRate = config.drawFramerate;
    platform.headless = config.headless;
    platform.options = std::move(config.options);
    platform.options.seed = config.seed;
    return platform;
}

} // namespace

EngineHarness::EngineHarness(Config config, flixkit::FlxStateClass initialState) {
    _platform = std::make_unique<PlatformHarness>(platformConfig(config));

    _saves = std::make_unique<SaveFolder>("saves");

    flixkit::FlxG::resetStatics();
    flixkit::FlxSplash::nextState = nullptr;
    // The previous timer is kept so the destructor can put it back.
    _previousTimer = flixkit::FlxGame::getTimer;
    auto clock = _clock;
    // The lambda holds its own copy of the shared pointer, so the clock outlives the harness as
    // long as the timer does.
    flixkit::FlxGame::getTimer = [clock] { return *clock; };
    // This runs after resetStatics, so anything it sets up on the globals is not wiped.
    if (config.beforeGame) config.beforeGame();

    _game = std::make_shared<flixkit::FlxGame>(config.gameWidth, config.gameHeight, std::move(initialState),
                                               config.zoom, config.updateFramerate, config.drawFramerate,
                                               config.skipSplash, false);
    // Its creation (the first state switch) runs inside this addChild.
    platform::Lib::current()->addChild(_game);
}

EngineHarness::~EngineHarness() {
    // The game is detached and its state destroyed while the globals still exist. The platform
    // shuts down last.
    if (_game && _game->parent()) _game->parent()->removeChild(_game.get());
    if (_game && _game->_state) _game->_state->destroy();
    _game = nullptr;
    flixkit::FlxG::resetStatics();
    flixkit::FlxSplash::nextState = nullptr;
    flixkit::FlxGame::getTimer = std::move(_previousTimer);
    _saves.reset();
    _platform.reset();
}

void EngineHarness::frames(int count, std::int32_t ms) {
    for (int i = 0; i < count; ++i) {
        advance(ms);
        _game->onEnterFrame();
    }
}

void EngineHarness::platformFrames(int count, std::int32_t ms) {
    for (int i = 0; i < count; ++i) {
        advance(ms);
        _platform->step(1);
    }
}

// Returns true if any captured line contains the text as a substring.
bool EngineHarness::traced(const std::string& text) const {
    for (const std::string& line : traces())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace testsupport
