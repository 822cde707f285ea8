#pragma once
// A mouse button, movement or wheel event. stageX/stageY are in stage coordinates, localX/localY
// in the coordinates of the object the event is currently at (recomputed for each object along
// the propagation path). delta is the wheel movement in lines, positive away from the user.
#include "platform/events/Event.h"

namespace platform {

class DisplayObject;

class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* RIGHT_CLICK = "rightClick";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* MIDDLE_CLICK = "middleClick";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, DisplayObject* relatedObject = nullptr, bool ctrlKey = false,
                        bool altKey = false, bool shiftKey = false, bool buttonDown = false, int delta = 0)
        : Event(std::move(type), bubbles, cancelable), localX(localX), localY(localY),
          relatedObject(relatedObject), ctrlKey(ctrlKey), altKey(altKey), shiftKey(shiftKey),
          buttonDown(buttonDown), delta(delta) {}

    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    // For mouseOver/mouseOut: the object the pointer came from or goes to (may be null).
    DisplayObject* relatedObject = nullptr;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool buttonDown = false;
    int delta = 0;

    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }
    std::string toString() const override {
        return "[MouseEvent type=\"" + type + "\" stageX=" + std::to_string(stageX) +
               " stageY=" + std::to_string(stageY) + " delta=" + std::to_string(delta) + "]";
    }
};

} // namespace platform
