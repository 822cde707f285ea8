#pragma once
// A point that reports every change of its coordinates. Never pooled.
#include <functional>

#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class FlxCallbackPoint : public FlxPoint {
    FLX_CLASS_NAME(FlxCallbackPoint)

public:
    using Callback = std::function<void(FlxPoint&)>;

    // With only an X callback, it also serves as the Y and XY callback. No callback fires during
    // construction.
    explicit FlxCallbackPoint(Callback setXCallback, Callback setYCallback = nullptr,
                              Callback setXYCallback = nullptr);

    Callback _setXCallback;
    Callback _setYCallback;
    Callback _setXYCallback;

    double set_x(double value) override;
    double set_y(double value) override;
    // X, then Y, then the XY callback.
    FlxPoint& set(double X = 0, double Y = 0) override;
    void put() override {}
    // Drops the callbacks.
    void destroy() override;
};

} // namespace flixkit
