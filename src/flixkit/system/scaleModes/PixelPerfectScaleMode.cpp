#include "flixkit/system/scaleModes/PixelPerfectScaleMode.h"

#include <algorithm>
#include <cmath>

#include "flixkit/FlxG.h"

namespace flixkit {

void PixelPerfectScaleMode::updateGameSize(std::int32_t Width, std::int32_t Height) {
    const double scaleX = static_cast<double>(Width) / FlxG::width;
    const double scaleY = static_cast<double>(Height) / FlxG::height;
    double factor = std::floor(std::min(scaleX, scaleY));
    // Never smaller than the game itself (also covers a zero-sized stage).
    if (!(factor >= 1)) factor = 1;
    gameSize->set(FlxG::width * factor, FlxG::height * factor);
}

} // namespace flixkit
