#include "game/screens/GameExitState.h"

#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"

namespace skorvex {

void GameExitState::update() {
    using flixkit::FlxG;
    _time += FlxG::elapsed;
    // Ignore the ESC press that opened the dialog.
    if (_time > 0.05 && FlxG::keys) {
        if (FlxG::keys->checkStatus(27, 2)) {
            Globals::resetCheatValues();
            Globals::pauseGame = false;
            Globals::resetGameGlobals();
            FlxG::switchState(std::make_shared<PlayState>());
        } else if (FlxG::keys->checkStatus(13, 2) || FlxG::keys->checkStatus(78, 2)) {
            close();
        }
    }
    flixkit::FlxSubState::update();
}

void GameExitState::close() {
    Globals::pauseGame = false;
    flixkit::FlxSubState::close();
}

} // namespace skorvex
