#pragma once
// A display object that is only a vector drawing; never a pointer target itself.
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class Shape : public DisplayObject {
public:
    Shape() : _graphics(std::make_shared<Graphics>()) {}

    std::string_view className() const override { return "Shape"; }

    const std::shared_ptr<Graphics>& graphics() const { return _graphics; }

    void renderSelf(RenderTarget& target, const RenderState& state) const override;
    std::optional<Rectangle> selfBounds() const override;
    bool hitTestSelf(double localX, double localY) const override {
        return _graphics->hitTest(localX, localY);
    }

private:
    std::shared_ptr<Graphics> _graphics;
};

} // namespace platform
