#pragma once
// STAND-IN until the input managers are built: the mouse manager, listening on the game's input
// container. It is a point (the cursor's world position) with the cursor's screen position in whole
// pixels; it tracks no buttons yet.
#include <cstdint>
#include <memory>

#include "flixkit/interfaces/IFlxInput.h"
#include "flixkit/util/FlxPoint.h"

namespace platform {
class Sprite;
} // namespace platform

namespace flixkit {

class FlxMouse : public FlxPoint, public IFlxInput {
    FLX_CLASS_NAME(FlxMouse)

public:
    explicit FlxMouse(const std::shared_ptr<platform::Sprite>& CursorContainer)
        : _cursorContainer(CursorContainer) {}

    // The cursor's position on the default camera, whole pixels.
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
    // Whether the engine's cursor is shown.
    bool visible = true;
    bool _visibleWhenFocusLost = true;
    std::weak_ptr<platform::Sprite> _cursorContainer;

    void reset() override {}
    void update() override {}
    // Buttons released, cursor as it was before focus was lost.
    void onFocus() override {
        reset();
        visible = _visibleWhenFocusLost;
    }
    // Hides the cursor, remembering whether it was shown.
    void onFocusLost() override {
        _visibleWhenFocusLost = visible;
        visible = false;
    }
    void destroy() override { _cursorContainer.reset(); }
};

} // namespace flixkit
