#pragma once
// An emitter that launches its particles by direction and speed: each particle flies at an angle
// drawn from [angle, angle + angleRange] (radians, +x towards +y) with a speed drawn from
// [distance, distance + distanceRange]. A burst started here launches at once inside start() and
// leaves the emitter stopped, not waiting to kill itself.
#include <cmath>
#include <cstdint>

#include "flixkit/effects/particles/FlxTypedEmitter.h"
#include "flixkit/util/FlxRandom.h"
#include "platform/Std.h"

namespace flixkit {

template <class T> class FlxTypedEmitterExt : public FlxTypedEmitter<T> {
    using Base = FlxTypedEmitter<T>;

public:
    // Degrees to radians as the game's data expects it: by this decimal factor, not by pi / 180.
    static constexpr double DEG_TO_RAD = 0.017453293;

    std::string_view className() const override { return "FlxTypedEmitterExt"; }

    explicit FlxTypedEmitterExt(double X = 0, double Y = 0, double Size = 0)
        : Base(X, Y, platform::Std::toInt(Size)) {
        setMotion(0, 0, 0.5, 360, 100, 1.5);
    }

    double angle = 0;
    double distance = 0;
    double angleRange = 360 * DEG_TO_RAD;
    double distanceRange = 100;

    // The life range takes the lifespan range with its sign.
    virtual void setMotion(double Angle, double Distance, double Lifespan, double AngleRange = 0,
                           double DistanceRange = 0, double LifespanRange = 0) {
        angle = Angle * DEG_TO_RAD;
        distance = Distance;
        this->life.min = Lifespan;
        this->life.max = Lifespan + LifespanRange;
        angleRange = AngleRange * DEG_TO_RAD;
        distanceRange = DistanceRange;
    }

    virtual void setParticleMotion(T& Particle, double Angle, double Distance, double AngleRange = 0,
                                   double DistanceRange = 0) {
        const double a = FlxRandom::floatRanged(Angle, Angle + AngleRange);
        const double d = FlxRandom::floatRanged(Distance, Distance + DistanceRange);
        if (!Particle.velocity) return;
        Particle.velocity->set_x(std::cos(a) * d);
        Particle.velocity->set_y(std::sin(a) * d);
    }

    void start(bool Explode = true, double Lifespan = 0, double Frequency = 0.1, std::int32_t Quantity = 0,
               double LifespanRange = 0) override {
        Base::start(Explode, Lifespan, Frequency, Quantity, LifespanRange);
        if (!Explode) return;
        std::int32_t n = this->_quantity;
        this->on = false;
        const auto count = static_cast<std::int32_t>(this->members.size());
        if (n <= 0 || n > count) n = count;
        for (std::int32_t i = 0; i < n; ++i) this->emitParticle();
        this->_quantity = 0;
    }

protected:
    // One draw whenever the range has a spread, even one below 1.
    double launchEndScale() override {
        const auto& r = this->endScale;
        if (r.min == r.max) return r.min;
        return r.min + platform::Std::toInt(FlxRandom::float_() * (r.max - r.min));
    }

    void launchVelocity(T& p) override { setParticleMotion(p, angle, distance, angleRange, distanceRange); }
};

} // namespace flixkit
