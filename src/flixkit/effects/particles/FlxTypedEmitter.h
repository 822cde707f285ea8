#pragma once
// A group of particles with a rectangular launch area. Each launch takes one particle from the
// group's own members (recycle) and restarts it with values drawn from the emitter's ranges.
// Bursts launch everything in one step; streams launch one particle per interval, optionally up
// to a count; when the run has ended the emitter kills itself once the longest lifespan of its
// range has passed.
//
// Every random number comes from FlxRandom, in a fixed order and number per launch, so a seeded
// generator reproduces a burst exactly. A range whose min equals its max costs no draw.
//
// T is the particle type: a FlxSprite that also derives from IFlxParticle.
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/effects/particles/FlxParticle.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/interfaces/IFlxParticle.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/loaders/GraphicSource.h"
#include "platform/Std.h"
#include "platform/display/BlendMode.h"

namespace flixkit {

template <class T> class FlxTypedEmitter : public FlxTypedGroup<T> {
    static_assert(std::is_base_of_v<FlxSprite, T> && std::is_base_of_v<IFlxParticle, T>,
                  "particles are sprites with the particle fields");
    using Group = FlxTypedGroup<T>;

public:
    using Range = Bounds<double>;
    // Makes a particle with no arguments.
    using ParticleClass = std::function<Ref<T>()>;

    std::string_view className() const override { return "FlxTypedEmitter"; }

    // Size: the most particles, 0 for no limit. A new emitter does not exist until start().
    explicit FlxTypedEmitter(double X = 0, double Y = 0, std::int32_t Size = 0) : Group(Size) {
        xPosition.set(X, 0.0);
        yPosition.set(Y, 0.0);
        acceleration = FlxPoint::get(0, 0);
        _particleClass = [] { return std::make_shared<T>(); };
        particleDrag = FlxPoint::get(0, 0);
        life.set(3, 3.0);
        this->exists = false;
        _point = FlxPoint::get(0, 0);
    }

    // x: left edge (min) and width (max); y likewise.
    Range xPosition{0, 0.0};
    Range yPosition{0, 0.0};
    Range xVelocity{-100, 100.0};
    Range yVelocity{-100, 100.0};
    Ref<FlxPoint> particleDrag;
    Range rotation{-360, 360.0};
    Ref<FlxPoint> acceleration;
    bool on = false;
    // Seconds between two particles of a stream; 0 or less: one every step.
    double frequency = 0.1;
    Range life{3, 3.0};
    Range startScale{1, 1.0};
    Range endScale{1, 1.0};
    Range startAlpha{1, 1.0};
    Range endAlpha{1, 1.0};
    Range startRed{1, 1.0};
    Range startGreen{1, 1.0};
    Range startBlue{1, 1.0};
    Range endRed{1, 1.0};
    Range endGreen{1, 1.0};
    Range endBlue{1, 1.0};
    std::optional<platform::BlendMode> blend;
    // Elasticity given to every particle.
    double bounce = 0;
    ParticleClass _particleClass;
    // Particles still to emit in this run; 0: no limit.
    std::int32_t _quantity = 0;
    bool _explode = true;
    double _timer = 0;
    std::int32_t _counter = 0;
    Ref<FlxPoint> _point;
    bool _waitForKill = false;

    // Fills the emitter with `Quantity` particles of the graphic (random frames of an animated sheet
    // with Multiple). Rotations are accepted and not baked.
    virtual FlxTypedEmitter* makeParticles(const GraphicSource& Graphics, std::int32_t Quantity = 50,
                                           std::int32_t BakedRotations = 16, bool Multiple = false,
                                           double CollideRatio = 0.8) {
        (void)BakedRotations;
        this->set_maxSize(Quantity);
        std::int32_t totalFrames = 1;
        if (Multiple) {
            auto sprite = std::make_shared<FlxSprite>();
            sprite->loadGraphic(Graphics, true);
            totalFrames = sprite->frames;
            sprite->destroy();
        }
        for (std::int32_t i = 0; i < Quantity; ++i) {
            Ref<T> particle = _particleClass ? _particleClass() : nullptr;
            if (!particle) break;
            if (Multiple) {
                const std::int32_t frame = FlxRandom::intRanged(0, totalFrames - 1);
                particle->loadGraphic(Graphics, true);
                if (particle->animation) particle->animation->set_frameIndex(frame);
            } else {
                particle->loadGraphic(Graphics);
            }
            if (CollideRatio > 0) {
                particle->set_width(particle->get_width() * CollideRatio);
                particle->set_height(particle->get_height() * CollideRatio);
                particle->centerOffsets();
            } else {
                particle->allowCollisions = FlxObject::NONE;
            }
            particle->exists = false;
            this->add(particle);
        }
        return this;
    }

    // Lifespan range is added as its absolute value. Quantities of successive calls add up.
    virtual void start(bool Explode = true, double Lifespan = 0, double Frequency = 0.1, std::int32_t Quantity = 0,
                       double LifespanRange = 0) {
        this->revive();
        this->visible = true;
        on = true;
        _explode = Explode;
        life.min = Lifespan;
        life.max = std::abs(LifespanRange) + Lifespan;
        frequency = Frequency;
        _quantity += Quantity;
        _timer = 0;
        _counter = 0;
        _waitForKill = false;
    }

    void update() override {
        if (on) {
            if (_explode) {
                on = false;
                _waitForKill = true;
                std::int32_t n = _quantity;
                if (n <= 0 || n > this->length) n = this->length;
                for (std::int32_t i = 0; i < n; ++i) emitParticle();
                _quantity = 0;
            } else if (frequency <= 0) {
                emitParticle();
                quantityTest();
            } else {
                _timer += FlxG::elapsed;
                while (_timer > frequency) {
                    _timer -= frequency;
                    emitParticle();
                    quantityTest();
                }
            }
        } else if (_waitForKill) {
            _timer += FlxG::elapsed;
            if (life.max > 0 && _timer > life.max) {
                kill();
                return;
            }
        }
        Group::update();
    }

    // Launches one particle.
    virtual void emitParticle() {
        Ref<T> p = this->recycle(_particleClass);
        if (!p) return;
        p->elasticity = bounce;
        const double r1 = FlxRandom::float_();
        const double X = get_x() - (platform::Std::toInt(p->get_width()) >> 1) + r1 * get_width();
        const double r2 = FlxRandom::float_();
        const double Y = get_y() - (platform::Std::toInt(p->get_height()) >> 1) + r2 * get_height();
        p->reset(X, Y);
        p->set_visible(true);

        p->maxLifespan = rangeValue(life);
        p->lifespan = p->maxLifespan;
        p->startAlpha = rangeValue(startAlpha);
        p->set_alpha(p->startAlpha);
        const double e = rangeValue(endAlpha);
        p->useFading = e != p->startAlpha;
        p->rangeAlpha = p->useFading ? e - p->startAlpha : 0;

        p->startRed = startRed.min;
        p->startGreen = startGreen.min;
        p->startBlue = startBlue.min;
        double eR = endRed.min, eG = endGreen.min, eB = endBlue.min;
        if (startRed.min != startRed.max) p->startRed = rangeValue(startRed);
        if (startGreen.min != startGreen.max) p->startGreen = rangeValue(startGreen);
        if (startBlue.min != startBlue.max) p->startBlue = rangeValue(startBlue);
        if (endRed.min != endRed.max) eR = rangeValue(endRed);
        if (endGreen.min != endGreen.max) eG = rangeValue(endGreen);
        if (endBlue.min != endBlue.max) eB = rangeValue(endBlue);
        p->rangeRed = eR - p->startRed;
        p->rangeGreen = eG - p->startGreen;
        p->rangeBlue = eB - p->startBlue;
        p->useColoring = p->rangeRed != 0 || p->rangeGreen != 0 || p->rangeBlue != 0;

        p->startScale = rangeValue(startScale);
        if (p->scale) {
            p->scale->set_y(p->startScale);
            p->scale->set_x(p->startScale);
        }
        const double s = launchEndScale();
        p->useScaling = s != p->startScale;
        p->rangeScale = p->useScaling ? s - p->startScale : 0;

        p->set_blend(blend);
        launchVelocity(*p);
        if (p->acceleration && acceleration) p->acceleration->set(acceleration->x, acceleration->y);
        p->angularVelocity = rangeValue(rotation);
        if (p->angularVelocity != 0) p->set_angle(FlxRandom::float_() * 360 - 180);
        if (p->drag && particleDrag) p->drag->set(particleDrag->x, particleDrag->y);
        p->onEmit();
    }

    virtual void setSize(std::int32_t Width, std::int32_t Height) {
        set_width(Width);
        set_height(Height);
    }
    virtual void setXSpeed(double Min = 0, double Max = 0) { xVelocity.set(Min, Min > Max ? Min : Max); }
    virtual void setYSpeed(double Min = 0, double Max = 0) { yVelocity.set(Min, Min > Max ? Min : Max); }
    virtual void setRotation(double Min = 0, double Max = 0) { rotation.set(Min, Min > Max ? Min : Max); }
    virtual void setScale(double StartMin = 1, double StartMax = 1, double EndMin = 1, double EndMax = 1) {
        if (StartMin > StartMax) StartMax = StartMin;
        if (EndMin > EndMax) EndMax = EndMin;
        startScale.set(StartMin, StartMax);
        endScale.set(EndMin, EndMax);
    }
    virtual void setAlpha(double StartMin = 1, double StartMax = 1, double EndMin = 1, double EndMax = 1) {
        if (StartMin < 0) StartMin = 0;
        if (StartMin > StartMax) StartMax = StartMin;
        if (EndMin < 0) EndMin = 0;
        if (EndMin > EndMax) EndMax = EndMin;
        startAlpha.set(StartMin, StartMax);
        endAlpha.set(EndMin, EndMax);
    }
    // 0xRRGGBB (a top byte is dropped); no random spread.
    virtual void setColor(std::uint32_t Start = 0xFFFFFF, std::uint32_t End = 0xFFFFFF) {
        Start &= 0xFFFFFFu;
        End &= 0xFFFFFFu;
        const auto channel = [](std::uint32_t c, int shift) { return ((c >> shift) & 0xFFu) / 255.0; };
        startRed.set(channel(Start, 16));
        startGreen.set(channel(Start, 8));
        startBlue.set(channel(Start, 0));
        endRed.set(channel(End, 16));
        endGreen.set(channel(End, 8));
        endBlue.set(channel(End, 0));
    }
    // Centres the launch area on the object's midpoint.
    virtual void at(const Ref<FlxObject>& Object) {
        if (!Object || !_point) return;
        Object->getMidpoint(_point);
        set_x(_point->x - (platform::Std::toInt(get_width()) >> 1));
        set_y(_point->y - (platform::Std::toInt(get_height()) >> 1));
    }

    virtual ParticleClass get_particleClass() const { return _particleClass; }
    virtual ParticleClass set_particleClass(ParticleClass value) { return _particleClass = std::move(value); }
    virtual double get_width() const { return xPosition.max; }
    virtual double set_width(double value) { return xPosition.max = value; }
    virtual double get_height() const { return yPosition.max; }
    virtual double set_height(double value) { return yPosition.max = value; }
    virtual double get_x() const { return xPosition.min; }
    virtual double set_x(double value) { return xPosition.min = value; }
    virtual double get_y() const { return yPosition.min; }
    virtual double set_y(double value) { return yPosition.min = value; }
    virtual void setPosition(double X = 0, double Y = 0) {
        set_x(X);
        set_y(Y);
    }
    virtual double get_gravity() const { return acceleration ? acceleration->y : 0; }
    virtual double set_gravity(double value) {
        if (acceleration) acceleration->set_y(value);
        return value;
    }
    virtual double get_minRotation() const { return rotation.min; }
    virtual double set_minRotation(double value) { return rotation.min = value; }
    virtual double get_maxRotation() const { return rotation.max; }
    virtual double set_maxRotation(double value) { return rotation.max = value; }
    virtual double get_lifespan() const { return life.min; }
    // Moves the whole range.
    virtual double set_lifespan(double value) {
        const double d = life.max - life.min;
        life.min = value;
        life.max = value + d;
        return value;
    }

    void kill() override {
        on = false;
        _waitForKill = false;
        Group::kill();
    }

    void destroy() override {
        _point = FlxDestroyUtil::put(_point);
        acceleration = FlxDestroyUtil::put(acceleration);
        particleDrag = FlxDestroyUtil::put(particleDrag);
        blend.reset();
        Group::destroy();
    }

protected:
    // min when the range is one value (no draw), else min + r × (max − min) with one draw.
    static double rangeValue(const Range& r) {
        if (r.min == r.max) return r.min;
        return r.min + FlxRandom::float_() * (r.max - r.min);
    }

    // The end scale: the minimum plus a whole number drawn up to the (truncated) difference.
    virtual double launchEndScale() {
        double s = endScale.min;
        if (endScale.min != endScale.max)
            s = endScale.min + FlxRandom::intRanged(0, platform::Std::toInt(endScale.max - endScale.min));
        return s;
    }

    // The launch velocity from the two speed ranges, x first.
    virtual void launchVelocity(T& p) {
        if (!p.velocity) return;
        p.velocity->set_x(rangeValue(xVelocity));
        p.velocity->set_y(rangeValue(yVelocity));
    }

private:
    void quantityTest() {
        if (_quantity <= 0) return;
        ++_counter;
        if (_counter >= _quantity) {
            on = false;
            _waitForKill = true;
            _quantity = 0;
        }
    }
};

} // namespace flixkit
