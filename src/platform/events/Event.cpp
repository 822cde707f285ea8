/*
 * Builds events and renders them as text; clone copies only type, bubbles and cancelable, so the
 * copy starts with no target, the AT_TARGET phase and no stop or prevented flags.
 */
#include "platform/events/Event.h"

#include <utility>

namespace platform {

Event::Event(std::string eventType, bool eventBubbles, bool eventCancelable)
    : type(std::move(eventType)), bubbles(eventBubbles), cancelable(eventCancelable) {}

std::unique_ptr<Event> Event::clone() const {
    auto copy = std::make_unique<Event>(type, bubbles, cancelable);
    return copy;
}

std::string Event::toString() const {
    return "[Event type=\"" + type + "\" bubbles=" + (bubbles ? "true" : "false") +
           " cancelable=" + (cancelable ? "true" : "false") + "]";
}

} // namespace platform
