/*
 * Fixes the angular typed emitter to plain FlxParticle members, passing position and maximum size
 * straight through and reporting its own class name.
 */
#pragma once
#include "flixkit/effects/particles/FlxParticle.h"
#include "flixkit/effects/particles/FlxTypedEmitterExt.h"

namespace flixkit {

// The angular emitter of plain particles.
class FlxEmitterExt : public FlxTypedEmitterExt<FlxParticle> {
public:
    std::string_view className() const override { return "FlxEmitterExt"; }
    explicit FlxEmitterExt(double X = 0, double Y = 0, std::int32_t Size = 0)
        : FlxTypedEmitterExt<FlxParticle>(X, Y, Size) {}
};

} // namespace flixkit
