/*
 * Declares a container that owns a Graphics drawing, created with the sprite and shared out
 * through graphics() so callers draw into it directly; the sprite's own rendering, bounds and hit
 * tests all read that one drawing.
 */
#pragma once
// A container with its own vector drawing (graphics), drawn below its children.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() : _graphics(std::make_shared<Graphics>()) {}

    std::string_view className() const override { return "Sprite"; }

    const std::shared_ptr<Graphics>& graphics() const { return _graphics; }

    bool buttonMode = false;
    bool useHandCursor = true;

    void renderSelf(RenderTarget& target, const RenderState& state) const override;
    std::optional<Rectangle> selfBounds() const override;
    bool hitTestSelf(double localX, double localY) const override {
        return _graphics->hitTest(localX, localY);
    }

private:
    std::shared_ptr<Graphics> _graphics;
};

} // namespace platform
