/*
 * Implements the colour transform's arithmetic: each channel of a straight ARGB colour goes
 * through applyChannel with its own multiplier and offset, concat folds a second transform in so
 * one pass replaces two, and get_color and set_color treat the three colour offsets as one RGB
 * tint.
 */
#include "platform/geom/ColorTransform.h"

#include <cmath>

namespace platform {

namespace {

// Clamps an offset to a byte for get_color; unlike applyChannel it truncates, so 127.9 gives 127,
// and NaN or negative values give 0.
std::uint32_t offsetByte(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<std::uint32_t>(v);
}

} // namespace

std::uint32_t ColorTransform::get_color() const {
    return (offsetByte(redOffset) << 16) | (offsetByte(greenOffset) << 8) | offsetByte(blueOffset);
}

void ColorTransform::set_color(std::uint32_t rgb) {
    redOffset = static_cast<double>((rgb >> 16) & 0xFFu);
    greenOffset = static_cast<double>((rgb >> 8) & 0xFFu);
    blueOffset = static_cast<double>(rgb & 0xFFu);
    // Zero multipliers make every input map to exactly the offsets: after set_color(0xFF8000) any
    // pixel's RGB becomes 255, 128, 0.
    redMultiplier = greenMultiplier = blueMultiplier = 0.0;
}

void ColorTransform::concat(const ColorTransform& second) {
    // (c·m2 + o2)·m1 + o1
    redOffset += second.redOffset * redMultiplier;
    greenOffset += second.greenOffset * greenMultiplier;
    blueOffset += second.blueOffset * blueMultiplier;
    alphaOffset += second.alphaOffset * alphaMultiplier;
    redMultiplier *= second.redMultiplier;
    greenMultiplier *= second.greenMultiplier;
    blueMultiplier *= second.blueMultiplier;
    alphaMultiplier *= second.alphaMultiplier;
}

bool ColorTransform::isIdentity() const {
    return equals(ColorTransform());
}

bool ColorTransform::equals(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

std::uint8_t ColorTransform::applyChannel(std::uint32_t value, double multiplier, double offset) {
    const double v = static_cast<double>(value & 0xFFu) * multiplier + offset;
    // NaN (from a NaN multiplier or offset) counts as 0.
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    // v is positive here, so floor(v + 0.5) rounds halves away from zero: 127.5 gives 128.
    return static_cast<std::uint8_t>(std::floor(v + 0.5));
}

std::uint32_t ColorTransform::transformColor(std::uint32_t argb) const {
    const std::uint32_t a = applyChannel(argb >> 24, alphaMultiplier, alphaOffset);
    const std::uint32_t r = applyChannel(argb >> 16, redMultiplier, redOffset);
    const std::uint32_t g = applyChannel(argb >> 8, greenMultiplier, greenOffset);
    const std::uint32_t b = applyChannel(argb, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace platform
