#pragma once
// The update shared by the effects that end with their one animation: killed once it has finished,
// the sprite update running in that step all the same.
#include "flixkit/FlxSprite.h"

namespace skorvex {

// A linear fade of alpha from 1 to 0 over `duration` seconds, stepped by the effect itself (a pooled
// effect then needs no new tween for every use).
struct Fade {
    double duration = 0;
    double time = 0;
    void start(flixkit::FlxSprite& effect, double seconds) {
        duration = seconds;
        time = 0;
        effect.set_alpha(1);
    }
    void step(flixkit::FlxSprite& effect, double elapsed) {
        if (duration <= 0) return;
        time += elapsed;
        effect.set_alpha(time >= duration ? 0 : 1 - time / duration);
    }
};

inline void finishAndKill(flixkit::FlxSprite& effect) {
    if (effect.animation && effect.animation->get_finished()) effect.kill();
}

} // namespace skorvex
