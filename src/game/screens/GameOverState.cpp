#include "game/screens/GameOverState.h"

#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"

namespace skorvex {

void GameOverState::update() {
    _time += flixkit::FlxG::elapsed;
    if (_time > 3.0) {
        Globals::resetCheatValues();
        Globals::resetGameGlobals();
        flixkit::FlxG::switchState(std::make_shared<PlayState>());
        _time = -1e9;
    }
    flixkit::FlxSubState::update();
}

void GameOverState::close() {
    Globals::resetCheatValues();
    flixkit::FlxSubState::close();
}

} // namespace skorvex
