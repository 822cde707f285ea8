#pragma once
// A per-channel colour transform on straight (non-premultiplied) 0..255 channel values:
//   c' = clamp(round(c · multiplier + offset), 0, 255)
// where round() rounds to the nearest integer, halves away from zero (so 255 · (128/255) gives
// 128 despite floating-point error). A plain value.
#include <cstdint>

namespace platform {

struct ColorTransform {
    double redMultiplier = 1.0;
    double greenMultiplier = 1.0;
    double blueMultiplier = 1.0;
    double alphaMultiplier = 1.0;
    double redOffset = 0.0;
    double greenOffset = 0.0;
    double blueOffset = 0.0;
    double alphaOffset = 0.0;

    constexpr ColorTransform() = default;
    constexpr ColorTransform(double rm, double gm, double bm, double am, double ro = 0.0, double go = 0.0,
                             double bo = 0.0, double ao = 0.0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am), redOffset(ro),
          greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    // The RGB made of the three colour offsets (each clamped to 0..255 and truncated).
    std::uint32_t get_color() const;
    // Sets the colour offsets from an RGB (alpha ignored) and the colour multipliers to 0; alpha
    // multiplier and offset stay.
    void set_color(std::uint32_t rgb);

    // This becomes "second, then this": applying the result equals applying `second` first and
    // then the original transform.
    void concat(const ColorTransform& second);

    bool isIdentity() const;
    bool equals(const ColorTransform& o) const;
    bool operator==(const ColorTransform& o) const { return equals(o); }

    // One channel value through a multiplier and offset, with the rounding and clamping above.
    static std::uint8_t applyChannel(std::uint32_t value, double multiplier, double offset);
    // A straight ARGB colour through the transform.
    std::uint32_t transformColor(std::uint32_t argb) const;
};

} // namespace platform
