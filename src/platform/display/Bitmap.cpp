/*
 * Draws a Bitmap's BitmapData as a rectangle at the local origin, and reports its bounds and hit
 * tests against that same rectangle. When the snapping mode asks for it, the translation is
 * rounded to whole pixels before the draw.
 */
#include "platform/display/Bitmap.h"

#include <cmath>

#include "platform/render/RenderTarget.h"

namespace platform {

void Bitmap::renderSelf(RenderTarget& target, const RenderState& state) const {
    // A Bitmap may hold null, and a disposed or zero-sized BitmapData has nothing to show, so all
    // of these return before any draw call.
    if (!bitmapData || bitmapData->disposed() || bitmapData->width() <= 0 || bitmapData->height() <= 0)
        return;
    RenderState s = state;
    const Matrix& m = s.matrix;
    // Unscaled means the 2x2 part is the identity within 1e-9, leaving only translation; rounding
    // then puts pixels exactly on the grid, e.g. tx 10.4 draws at 10.
    const bool unscaled = std::abs(m.a - 1.0) < 1e-9 && std::abs(m.d - 1.0) < 1e-9 && std::abs(m.b) < 1e-9 &&
                          std::abs(m.c) < 1e-9;
    if (pixelSnapping == PixelSnapping::ALWAYS || (pixelSnapping == PixelSnapping::AUTO && unscaled)) {
        s.matrix.tx = std::round(m.tx);
        s.matrix.ty = std::round(m.ty);
    }
    target.drawBitmap(bitmapData, s, smoothing);
}

std::optional<Rectangle> Bitmap::selfBounds() const {
    if (!bitmapData) return std::nullopt;
    return Rectangle(0, 0, bitmapData->width(), bitmapData->height());
}

// Half-open test: x == width is outside, matching pixel indices 0 to width − 1.
bool Bitmap::hitTestSelf(double lx, double ly) const {
    return bitmapData && lx >= 0 && ly >= 0 && lx < bitmapData->width() && ly < bitmapData->height();
}

} // namespace platform
