/*
 * Derives a finished swipe's measures from its two shared points and two tick stamps: distance, an
 * approximate compass angle, elapsed ticks, and a debug string of all three.
 */
#include "flixkit/input/FlxSwipe.h"

#include <cmath>
#include <numbers>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/util/FlxStringUtil.h"
#include "flixkit/util/LabelValuePair.h"

namespace flixkit {

// The end stamp is taken now, so duration runs from the given start tick to the moment this object
// is built.
FlxSwipe::FlxSwipe(std::int32_t ID, Ref<FlxPoint> StartPosition, Ref<FlxPoint> EndPosition,
                   double StartTimeInTicks)
    : ID(ID), startPosition(std::move(StartPosition)), endPosition(std::move(EndPosition)),
      _startTimeInTicks(StartTimeInTicks), _endTimeInTicks(FlxG::game ? FlxG::game->ticks : 0) {}

double FlxSwipe::get_distance() {
    if (!startPosition || !endPosition) return 0;
    const double dx = startPosition->x - endPosition->x;
    const double dy = startPosition->y - endPosition->y;
    return std::sqrt(dx * dx + dy * dy);
}

double FlxSwipe::get_angle() {
    if (!startPosition || !endPosition) return 0;
    const double dx = endPosition->x - startPosition->x;
    const double dy = endPosition->y - startPosition->y;
    double result = 0;
    // A zero-length swipe returns 0, which skips the 0/0 the formula would otherwise hit.
    if (dx != 0 || dy != 0) {
        const double c = std::numbers::pi * 0.25;
        const double ay = std::abs(dy);
        // An octant approximation of atan2 that is exact at each 45 degrees: dx=1, dy=-1 gives c,
        // which is 45 degrees, then -45 after the sign step, then 45 after the shift.
        double a = dx >= 0 ? c - c * ((dx - ay) / (dx + ay)) : 3 * c - c * ((dx + ay) / (ay - dx));
        a = (dy < 0 ? -a : a) * 180 / std::numbers::pi;
        // Shifts the result so up is 0: right reads 90, left -90 and down 180.
        result = a > 90 ? a - 270 : a + 90;
    }
    startPosition->putWeak();
    endPosition->putWeak();
    return result;
}

double FlxSwipe::get_duration() {
    return _endTimeInTicks - _startTimeInTicks;
}

std::string FlxSwipe::toString() {
    const double distance = get_distance();
    const double angle = get_angle();
    return FlxStringUtil::getDebugString({
        LabelValuePair::weak("ID", ID),
        LabelValuePair::weak("start", startPosition),
        LabelValuePair::weak("end", endPosition),
        LabelValuePair::weak("distance", distance),
        LabelValuePair::weak("angle", angle),
        LabelValuePair::weak("duration", (_endTimeInTicks - _startTimeInTicks) / 1000),
    });
}

} // namespace flixkit
