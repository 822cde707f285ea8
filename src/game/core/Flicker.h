#pragma once
// The game's one door to the engine's visibility flicker, so actors and the collision pass ask the
// same question the same way.
#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"

#include "flixkit/effects/FlxFlicker.h"

namespace skorvex {

inline void startFlicker(const flixkit::Ref<flixkit::FlxObject>& object, double duration, double interval) {
    flixkit::FlxFlicker::flicker(object, duration, interval, true, true);
}

inline bool isFlickering(const flixkit::Ref<flixkit::FlxObject>& object) {
    return flixkit::FlxFlicker::isFlickering(object);
}

} // namespace skorvex
