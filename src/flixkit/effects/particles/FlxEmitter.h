/*
 * Fixes the typed emitter to plain FlxParticle members, passing position and maximum size straight
 * through and reporting its own class name.
 */
#pragma once
#include "flixkit/effects/particles/FlxParticle.h"
#include "flixkit/effects/particles/FlxTypedEmitter.h"

namespace flixkit {

// The emitter of plain particles.
class FlxEmitter : public FlxTypedEmitter<FlxParticle> {
public:
    std::string_view className() const override { return "FlxEmitter"; }
    explicit FlxEmitter(double X = 0, double Y = 0, std::int32_t Size = 0)
        : FlxTypedEmitter<FlxParticle>(X, Y, Size) {}
};

} // namespace flixkit
