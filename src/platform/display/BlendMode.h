#pragma once
// How a drawn pixel combines with what is already there. Bitmap drawing gives real pixel
// behaviour to NORMAL, ADD, MULTIPLY, SCREEN, ALPHA and ERASE; the others draw as NORMAL there.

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
