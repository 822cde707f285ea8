#pragma once
// How a drawn pixel combines with what is already there. BitmapData::draw documents the pixel
// rule of each mode; LAYER draws as NORMAL.

namespace platform {

enum class BlendMode {
    NORMAL,
    LAYER,
    ADD,
    MULTIPLY,
    SCREEN,
    DARKEN,
    LIGHTEN,
    DIFFERENCE,
    SUBTRACT,
    INVERT,
    ALPHA,
    ERASE,
    OVERLAY,
    HARDLIGHT,
};

} // namespace platform
