#include "game/screens/ExitState.h"

#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"

namespace skorvex {

void ExitState::update() {
    _time += flixkit::FlxG::elapsed;
    // The take-off lasts two seconds; then the next wave (the last wave starts the street over).
    if (_time > 2.0) {
        Globals::currentWave = Globals::currentWave >= 25 ? 1 : Globals::currentWave + 1;
        Globals::currentZone = (Globals::currentWave - 1) / 4 + 1;
        flixkit::FlxG::switchState(std::make_shared<PlayState>());
        _time = -1e9;
    }
    flixkit::FlxSubState::update();
}

void ExitState::close() { flixkit::FlxSubState::close(); }

} // namespace skorvex
