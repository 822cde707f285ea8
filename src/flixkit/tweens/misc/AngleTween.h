#pragma once
// Turns a sprite's angle (degrees, kept in 0..360) from one angle to another the short way round; a
// half turn either way picks its direction at random.
#include <memory>

#include "flixkit/tweens/FlxTween.h"

namespace flixkit {

class AngleTween : public FlxTween {
    FLX_CLASS_NAME(AngleTween)

public:
    explicit AngleTween(const TweenOptions& Options = {}) : FlxTween(Options) {}

    // The current angle in degrees.
    double angle = 0;
    // Held weakly; null runs the tween without applying it.
    std::weak_ptr<FlxSprite> sprite;
    double _start = 0;
    // Signed degrees to turn.
    double _range = 0;

    // What a new AngleTween(Options) is, in every field.
    virtual void renew(const TweenOptions& Options) { *this = AngleTween(Options); }

    void destroy() override;
    void update() override;
    virtual Ref<AngleTween> tween(double FromAngle, double ToAngle, double Duration,
                                  const Ref<FlxSprite>& Sprite = nullptr);
};

} // namespace flixkit
