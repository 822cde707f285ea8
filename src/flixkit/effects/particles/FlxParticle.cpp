/*
 * Ages a particle each step and moves alpha, scale and colour from their start values by the
 * fraction of life used times their range; under downward acceleration it adds floor friction and
 * reverses or stops spin on landing.
 */
#include "flixkit/effects/particles/FlxParticle.h"

#include "flixkit/FlxG.h"
#include "platform/Std.h"

namespace flixkit {

using platform::Std::toInt;

FlxParticle::FlxParticle() : FlxSprite(0, 0) {
    exists = false;
}

void FlxParticle::update() {
    if (lifespan > 0) {
        lifespan -= FlxG::elapsed;
        // Killed before the blend, so the last step still applies values: maxLifespan 2, lifespan
        // 0.1 and elapsed 0.2 leave -0.1, giving t = 1.05.
        if (lifespan <= 0) kill();
        const double t = 1 - lifespan / maxLifespan;
        if (useFading) set_alpha(startAlpha + t * rangeAlpha);
        if (useScaling && scale) {
            const double v = startScale + t * rangeScale;
            scale->set_y(v);
            scale->set_x(v);
        }
        if (useColoring) {
            const auto channel = [t](double start, double range) {
                // Each 0..1 channel scales to 0..255 and is packed into 0xRRGGBB.
                return static_cast<std::uint32_t>(toInt((start + t * range) * 255));
            };
            set_color(channel(startRed, rangeRed) << 16 | channel(startGreen, rangeGreen) << 8 |
                      channel(startBlue, rangeBlue));
        }
        if (touching != NONE && angularVelocity != 0) angularVelocity = -angularVelocity;
        if (acceleration && acceleration->y > 0 && drag && velocity) {
            if ((touching & DOWN) != 0) {
                drag->set_x(friction);
                if ((wasTouching & DOWN) == 0) {
                    // On the landing step, a vertical velocity below -10 × elasticity keeps moving
                    // and damps the reversed spin; otherwise vertical motion and spin stop.
                    if (velocity->y < -10 * elasticity) {
                        if (angularVelocity != 0) angularVelocity = -elasticity * angularVelocity;
                    } else {
                        velocity->set_y(0);
                        angularVelocity = 0;
                    }
                }
            } else {
                drag->set_x(0);
            }
        }
    }
    if (exists && alive) FlxSprite::update();
}

void FlxParticle::reset(double X, double Y) {
    FlxSprite::reset(X, Y);
    set_alpha(1);
    if (scale) {
        scale->set_y(1);
        scale->set_x(1);
    }
    set_color(0xFFFFFF);
}

} // namespace flixkit
