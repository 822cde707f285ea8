/*
 * Renders the sprite's own graphics and reports their bounds; an empty drawing is skipped and
 * yields no bounds at all.
 */
#include "platform/display/Sprite.h"

#include "platform/render/RenderTarget.h"

namespace platform {

void Sprite::renderSelf(RenderTarget& target, const RenderState& state) const {
    if (!_graphics->empty()) target.drawGraphics(*_graphics, state);
}

std::optional<Rectangle> Sprite::selfBounds() const {
    if (_graphics->empty()) return std::nullopt;
    return _graphics->bounds();
}

} // namespace platform
