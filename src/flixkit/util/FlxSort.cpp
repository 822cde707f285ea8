/*
 * Gives the three-way comparison behind FlxSort::byY: order, its negation, or 0 for equal values.
 */
#include "flixkit/util/FlxSort.h"

#include "platform/Std.h"

namespace flixkit {

std::int32_t FlxSort::byValues(std::int32_t order, double value1, double value2) {
    if (value1 < value2) return order;
    if (value1 > value2) return platform::Std::wrapNeg(order);
    return 0;
}

} // namespace flixkit
