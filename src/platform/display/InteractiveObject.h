#pragma once
// A display object that can be the target of mouse and touch events.
#include "platform/display/DisplayObject.h"

namespace platform {

class InteractiveObject : public DisplayObject {
public:
    std::string_view className() const override { return "InteractiveObject"; }

    // When false the object is never the target of a pointer event (its children may be).
    bool mouseEnabled = true;
    bool doubleClickEnabled = false;

    InteractiveObject* asInteractive() override { return this; }
};

} // namespace platform
