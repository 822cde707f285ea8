#pragma once
// Anything that can be rendered into a BitmapData by BitmapData::draw: bitmaps themselves, and
// display objects (implemented by the display list).
#include "platform/display/BlendMode.h"

namespace platform {

class BitmapData;
struct Matrix;
struct ColorTransform;
struct Rectangle;

class IBitmapDrawable {
public:
    virtual ~IBitmapDrawable() = default;

    // Renders this into target through `matrix` (source → target pixels). `colorTransform` (may be
    // null) applies to the source colours before blending; `clip` (may be null) is in target pixels.
    virtual void drawInto(BitmapData& target, const Matrix& matrix, const ColorTransform* colorTransform,
                          BlendMode blendMode, const Rectangle* clip, bool smoothing) const = 0;

protected:
    IBitmapDrawable() = default;
    IBitmapDrawable(const IBitmapDrawable&) = default;
    IBitmapDrawable& operator=(const IBitmapDrawable&) = default;
};

} // namespace platform
