#pragma once
// The game's one door to the engine's visibility flicker, so actors and the collision pass ask the
// same question the same way.
#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"

#include "flixkit/effects/FlxFlicker.h"
#define SKORVEX_HAS_FLICKER 1

namespace skorvex {

inline void startFlicker(const flixkit::Ref<flixkit::FlxObject>& object, double duration, double interval) {
#ifdef SKORVEX_HAS_FLICKER
    flixkit::FlxFlicker::flicker(object, duration, interval, true, true);
#else
    (void)object, (void)duration, (void)interval;
#endif
}

inline bool isFlickering(const flixkit::Ref<flixkit::FlxObject>& object) {
#ifdef SKORVEX_HAS_FLICKER
    return flixkit::FlxFlicker::isFlickering(object);
#else
    (void)object;
    return false;
#endif
}

} // namespace skorvex
