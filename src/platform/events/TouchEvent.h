#pragma once
// One finger on a touch screen. touchPointID is a small number (0, 1, …) that stays the same
// from touchBegin to touchEnd of one finger and is reused after the finger lifts.
#include "platform/events/Event.h"

namespace platform {

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";

    explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false, int touchPointID = 0,
                        bool isPrimaryTouchPoint = false, double localX = 0, double localY = 0)
        : Event(std::move(type), bubbles, cancelable), touchPointID(touchPointID),
          isPrimaryTouchPoint(isPrimaryTouchPoint), localX(localX), localY(localY) {}

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    double sizeX = 1;
    double sizeY = 1;
    double pressure = 1;

    std::unique_ptr<Event> clone() const override { return std::make_unique<TouchEvent>(*this); }
    std::string toString() const override {
        return "[TouchEvent type=\"" + type + "\" touchPointID=" + std::to_string(touchPointID) + "]";
    }
};

} // namespace platform
