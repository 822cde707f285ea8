#pragma once
// Touch-screen capabilities. Touches always arrive as raw touch points (TouchEvent).
#include <string>

namespace platform {

enum class MultitouchInputMode { NONE, TOUCH_POINT, GESTURE };

class Multitouch {
public:
    // The number of fingers the touch devices report at once: 0 without a touch device.
    static int maxTouchPoints();
    static bool supportsTouchEvents() { return maxTouchPoints() > 0; }
    // Accepted for compatibility; touch points are delivered whatever the mode.
    static MultitouchInputMode inputMode;
};

} // namespace platform
