/*
 * Picks the shown size for the ratio mode: the largest size at the game's own aspect ratio that
 * fits the stage, floored to whole pixels, with the base mode doing the centring.
 */
#include "flixkit/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "flixkit/FlxG.h"

namespace flixkit {

void RatioScaleMode::updateGameSize(std::int32_t Width, std::int32_t Height) {
    const double ratio = static_cast<double>(FlxG::width) / FlxG::height;
    const double realRatio = static_cast<double>(Width) / Height;
    if (ratio > realRatio) {
        // The stage is narrower than the game: full width.
        gameSize->x = Width;
        gameSize->y = std::floor(gameSize->x / ratio);
    } else {
        gameSize->y = Height;
        gameSize->x = std::floor(gameSize->y * ratio);
    }
}

} // namespace flixkit
