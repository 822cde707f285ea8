#pragma once
// Straight (non-premultiplied) ARGB colours and the shading ramps every drawing here is built from.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

using Argb = std::uint32_t;

constexpr Argb rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Argb>(r & 255) << 16) | (static_cast<Argb>(g & 255) << 8) |
           static_cast<Argb>(b & 255);
}
constexpr Argb argb(int a, int r, int g, int b) {
    return (static_cast<Argb>(a & 255) << 24) | (rgb(r, g, b) & 0xFFFFFFu);
}
constexpr Argb hex(std::uint32_t rrggbb) {
    return 0xFF000000u | (rrggbb & 0xFFFFFFu);
}

constexpr int alphaOf(Argb c) {
    return static_cast<int>(c >> 24);
}
constexpr int redOf(Argb c) {
    return static_cast<int>((c >> 16) & 255);
}
constexpr int greenOf(Argb c) {
    return static_cast<int>((c >> 8) & 255);
}
constexpr int blueOf(Argb c) {
    return static_cast<int>(c & 255);
}

constexpr Argb withAlpha(Argb c, int a) {
    return (c & 0xFFFFFFu) | (static_cast<Argb>(std::clamp(a, 0, 255)) << 24);
}

inline int clamp255(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// Linear mix of two colours, alpha included; t = 0 gives a, t = 1 gives b.
inline Argb mix(Argb a, Argb b, double t) {
    auto ch = [t](int x, int y) { return clamp255(x + (y - x) * t); };
    return argb(ch(alphaOf(a), alphaOf(b)), ch(redOf(a), redOf(b)), ch(greenOf(a), greenOf(b)),
                ch(blueOf(a), blueOf(b)));
}

// Multiplies the colour channels (not alpha).
inline Argb scale(Argb c, double f) {
    return argb(alphaOf(c), clamp255(redOf(c) * f), clamp255(greenOf(c) * f), clamp255(blueOf(c) * f));
}

// Source-over composition of straight colours.
inline Argb over(Argb dst, Argb src) {
    const int sa = alphaOf(src);
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const int da = alphaOf(dst);
    const double s = sa / 255.0, d = da / 255.0 * (1.0 - s);
    const double outA = s + d;
    if (outA <= 0) return 0;
    auto ch = [&](int sc, int dc) { return clamp255((sc * s + dc * d) / outA); };
    return argb(clamp255(outA * 255.0), ch(redOf(src), redOf(dst)), ch(greenOf(src), greenOf(dst)),
                ch(blueOf(src), blueOf(dst)));
}

// Grey level 0..255 of a colour (perceptual weights).
inline int luma(Argb c) {
    return clamp255(0.299 * redOf(c) + 0.587 * greenOf(c) + 0.114 * blueOf(c));
}

// Darker shades drift towards blue-violet and lighter ones towards warm yellow, the usual pixel-art
// hue shift that keeps shading from looking muddy.
inline Argb shadeOf(Argb base, double amount) {
    if (amount < 0) {
        const double t = -amount;
        Argb dark = mix(base, rgb(28, 20, 54), t * 0.55);
        return scale(dark, 1.0 - t * 0.35);
    }
    return mix(base, rgb(255, 248, 214), amount * 0.55);
}

// Four tones of one material: outline, shadow, base, light. A fifth (highlight) for shiny things.
struct Ramp {
    Argb outline = 0;
    Argb dark = 0;
    Argb mid = 0;
    Argb light = 0;
    Argb shine = 0;

    Argb tone(int i) const {
        switch (i) {
        case 0:
            return outline;
        case 1:
            return dark;
        case 2:
            return mid;
        case 3:
            return light;
        default:
            return shine;
        }
    }
};

inline Ramp ramp(Argb base, double contrast = 1.0) {
    Ramp r;
    r.mid = base;
    r.dark = shadeOf(base, -0.42 * contrast);
    r.light = shadeOf(base, 0.32 * contrast);
    r.shine = shadeOf(base, 0.62 * contrast);
    r.outline = scale(mix(shadeOf(base, -1.0), rgb(20, 14, 30), 0.6), 0.9);
    return r;
}

// A ramp drawn one step darker, for limbs on the far side of a figure.
inline Ramp farSide(const Ramp& r) {
    Ramp f = r;
    f.light = r.mid;
    f.mid = mix(r.mid, r.dark, 0.55);
    f.dark = mix(r.dark, r.outline, 0.35);
    f.shine = r.light;
    return f;
}

} // namespace assetgen
