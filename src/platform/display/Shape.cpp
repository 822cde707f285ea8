/*
 * Draws the shape's graphics through the render target and reports their bounds, skipping both
 * when nothing has been drawn.
 */
#include "platform/display/Shape.h"

#include "platform/render/RenderTarget.h"

namespace platform {

void Shape::renderSelf(RenderTarget& target, const RenderState& state) const {
    if (!_graphics->empty()) target.drawGraphics(*_graphics, state);
}

std::optional<Rectangle> Shape::selfBounds() const {
    if (_graphics->empty()) return std::nullopt;
    return _graphics->bounds();
}

} // namespace platform
