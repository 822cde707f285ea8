#include "game/screens/SplashState.h"

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"

namespace skorvex {

void SplashState::create() {
    flixkit::FlxG::set_scaleMode(std::make_shared<flixkit::PixelPerfectScaleMode>());
    flixkit::FlxG::autoPause = false;
}

} // namespace skorvex
