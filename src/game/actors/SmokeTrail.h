#pragma once
// The smoke trail a rocket or a missile carries: one emitter per projectile, filled with all its
// particles when the projectile is built, so a flight allocates nothing.
#include <cstdint>

#include "flixkit/Ref.h"

#include "flixkit/effects/particles/FlxEmitter.h"

namespace flixkit {
class FlxEmitter;
} // namespace flixkit

namespace skorvex {

// A smoke emitter with `particles` dead particles, drifting left, growing and darkening to nothing.
flixkit::Ref<flixkit::FlxEmitter> makeSmokeEmitter(std::int32_t particles);
// Revived, made a member of the running play state (once) and emitting.
void startSmoke(const flixkit::Ref<flixkit::FlxEmitter>& emitter);
// Emission off and every particle gone.
void killSmoke(const flixkit::Ref<flixkit::FlxEmitter>& emitter);
// The emitting point follows the projectile's tail.
void placeSmoke(const flixkit::Ref<flixkit::FlxEmitter>& emitter, double x, double y);

} // namespace skorvex
