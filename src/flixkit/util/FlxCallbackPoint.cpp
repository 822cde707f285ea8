/*
 * Overrides the point setters so each change stores the coordinates and then runs the matching
 * callback with the point itself.
 */
#include "flixkit/util/FlxCallbackPoint.h"

namespace flixkit {

FlxCallbackPoint::FlxCallbackPoint(Callback setXCallback, Callback setYCallback, Callback setXYCallback)
    : FlxPoint(0, 0), _setXCallback(std::move(setXCallback)), _setYCallback(std::move(setYCallback)),
      _setXYCallback(std::move(setXYCallback)) {
    // Sharing happens only when an X callback exists; without one, the Y and XY callbacks stay as
    // passed.
    if (_setXCallback) {
        if (!_setYCallback) _setYCallback = _setXCallback;
        if (!_setXYCallback) _setXYCallback = _setXCallback;
    }
}

double FlxCallbackPoint::set_x(double value) {
    x = value;
    if (_setXCallback) _setXCallback(*this);
    return value;
}

double FlxCallbackPoint::set_y(double value) {
    y = value;
    if (_setYCallback) _setYCallback(*this);
    return value;
}

FlxPoint& FlxCallbackPoint::set(double X, double Y) {
    // The XY callback runs after the base set has stored both values.
    FlxPoint::set(X, Y);
    if (_setXYCallback) _setXYCallback(*this);
    return *this;
}

void FlxCallbackPoint::destroy() {
    FlxPoint::destroy();
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

} // namespace flixkit
