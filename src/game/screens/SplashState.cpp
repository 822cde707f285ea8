#include "game/screens/SplashState.h"

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"

namespace skorvex {

void SplashState::create() {
    flixkit::FlxG::set_scaleMode(std::make_shared<flixkit::PixelPerfectScaleMode>());
    flixkit::FlxG::autoPause = false;
    // No pointer over the game for the rest of the run.
    if (flixkit::FlxG::mouse) flixkit::FlxG::mouse->set_visible(false);
    // Until the title and attract screens exist, a new game starts straight on wave 1.
    Globals::resetGameGlobals();
    flixkit::FlxG::switchState(std::make_shared<PlayState>());
}

} // namespace skorvex
