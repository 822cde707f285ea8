/*
 * Works out the signed turn once in tween() and on each update sets the angle to the start plus
 * that turn times the eased scale. The angle is wrapped into 0..360 and passed to the sprite if it
 * still exists.
 */
#include "flixkit/tweens/misc/AngleTween.h"

#include <cmath>

#include "flixkit/FlxSprite.h"
#include "flixkit/util/FlxRandom.h"

namespace flixkit {

void AngleTween::destroy() {
    FlxTween::destroy();
    sprite.reset();
}

Ref<AngleTween> AngleTween::tween(double FromAngle, double ToAngle, double Duration,
                                  const Ref<FlxSprite>& Sprite) {
    angle = _start = FromAngle;
    const double d = ToAngle - FromAngle;
    const double a = std::fabs(d);
    // From 350 to 10: d = -340 and a = 340, so _range = 20; the angle climbs past 360 and wraps to
    // 10.
    if (a > 181)
        _range = (360 - a) * (d > 0 ? -1 : 1);
    else if (a < 179)
        _range = d;
    else
        // About a half turn: either way is as short, so pick one.
        _range = FlxRandom::floatRanged(180, -180);
    duration = Duration;
    sprite = Sprite;
    start();
    return sharedFromThis<AngleTween>();
}

void AngleTween::update() {
    FlxTween::update();
    angle = std::fmod(_start + _range * scale, 360.0);
    // fmod keeps the sign of its input, so a start of 10 turning by -20 gives -10, which becomes
    // 350 here.
    if (angle < 0) angle += 360;
    if (const Ref<FlxSprite> target = sprite.lock()) target->set_angle(angle);
}

} // namespace flixkit
