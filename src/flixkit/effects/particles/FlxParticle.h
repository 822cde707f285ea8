#pragma once
// A sprite with a limited life that changes its alpha, scale and colour linearly over that life
// and, under gravity, settles on the floor with friction. A new particle does not exist until an
// emitter launches it.
#include <optional>

#include "flixkit/FlxSprite.h"
#include "flixkit/interfaces/IFlxParticle.h"

namespace flixkit {

// A (min, max) pair; the emitters keep every launch range in one. No order is enforced.
template <class T> class Bounds {
public:
    explicit Bounds(T Min = T(), std::optional<T> Max = std::nullopt) { set(Min, Max); }
    T min = T();
    T max = T();
    // A missing maximum takes the minimum.
    Bounds& set(T Min, std::optional<T> Max = std::nullopt) {
        min = Min;
        max = Max ? *Max : Min;
        return *this;
    }
};

class FlxParticle : public FlxSprite, public IFlxParticle {
    FLX_CLASS_NAME(FlxParticle)

public:
    FlxParticle();

    void update() override;
    // Revives the particle at (X, Y), at rest, opaque, unscaled and white. Life, ranges, flags,
    // angle, spin, acceleration and drag stay until the launcher sets them.
    void reset(double X, double Y) override;
};

} // namespace flixkit
