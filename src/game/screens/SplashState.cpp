#include "game/screens/SplashState.h"

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"

namespace skorvex {

void SplashState::create() {
    flixkit::FlxG::set_scaleMode(std::make_shared<flixkit::PixelPerfectScaleMode>());
    flixkit::FlxG::autoPause = false;
    // No pointer over the game for the rest of the run.
    if (flixkit::FlxG::mouse) flixkit::FlxG::mouse->set_visible(false);
}

} // namespace skorvex
