#pragma once
// A raw joystick event. device is a small id (0, 1, … in order of connection; the id of a
// disconnected device is given to the next one connected). id is the axis, button, hat or
// ball number on that device, as the device itself numbers them.
//   axisMove:   axis holds every axis of the device, each −1 … 1; x is the moved axis' value
//   buttonDown, buttonUp
//   hatMove:    x −1 left … 1 right, y −1 up … 1 down
//   ballMove:   x, y relative motion
#include <vector>

#include "platform/events/Event.h"

namespace platform {

class JoystickEvent : public Event {
public:
    static constexpr const char* AXIS_MOVE = "axisMove";
    static constexpr const char* BALL_MOVE = "ballMove";
    static constexpr const char* BUTTON_DOWN = "buttonDown";
    static constexpr const char* BUTTON_UP = "buttonUp";
    static constexpr const char* HAT_MOVE = "hatMove";
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    explicit JoystickEvent(std::string type, bool bubbles = false, bool cancelable = false, int device = 0,
                           int id = 0, double x = 0, double y = 0, double z = 0)
        : Event(std::move(type), bubbles, cancelable), device(device), id(id), x(x), y(y), z(z) {}

    int device = 0;
    int id = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    std::vector<double> axis;

    std::unique_ptr<Event> clone() const override { return std::make_unique<JoystickEvent>(*this); }
    std::string toString() const override {
        return "[JoystickEvent type=\"" + type + "\" device=" + std::to_string(device) +
               " id=" + std::to_string(id) + "]";
    }
};

} // namespace platform
