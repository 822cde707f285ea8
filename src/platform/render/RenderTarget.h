#pragma once
// What a display object draws itself on: the GPU renderer of the window, or a bitmap (for
// BitmapData::draw). Display objects describe their own content through these calls from
// DisplayObject::renderSelf, so new kinds of display object (text) plug in without the
// renderers knowing them.
#include <memory>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class Graphics;

// Where and how to draw: matrix maps the object's coordinates to target pixels; the colour
// transform includes the alpha of the object and its ancestors (in alphaMultiplier).
struct RenderState {
    Matrix matrix;
    ColorTransform colorTransform;
    BlendMode blendMode = BlendMode::NORMAL;
};

class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    virtual void drawGraphics(const Graphics& graphics, const RenderState& state) = 0;
    // The whole bitmap, its top-left corner at (0, 0) of state.matrix's space.
    virtual void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, const RenderState& state,
                            bool smoothing) = 0;

    // Clips what is drawn until the matching endClip to rect (in state.matrix's space). Returns
    // the state to draw the clipped content with (it may differ from state when the target draws
    // the content on a layer first), or nothing when none of it can show — then endClip is not
    // called.
    virtual std::optional<RenderState> beginClip(const Rectangle& rect, const RenderState& state) = 0;
    virtual void endClip() = 0;

protected:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = default;
    RenderTarget& operator=(const RenderTarget&) = default;
};

} // namespace platform
