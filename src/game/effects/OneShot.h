#pragma once
// The update shared by the effects that end with their one animation: killed once it has finished,
// the sprite update running in that step all the same.
#include "flixkit/FlxSprite.h"

namespace skorvex {

inline void finishAndKill(flixkit::FlxSprite& effect) {
    if (effect.animation && effect.animation->get_finished()) effect.kill();
}

} // namespace skorvex
