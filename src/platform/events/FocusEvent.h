#pragma once
// The window gained ("focusIn") or lost ("focusOut") the input focus; sent to the stage.
#include "platform/events/Event.h"

namespace platform {

class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    std::unique_ptr<Event> clone() const override { return std::make_unique<FocusEvent>(*this); }
};

} // namespace platform
