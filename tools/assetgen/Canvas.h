#pragma once
// A plain ARGB pixel buffer with the drawing operations the generators share. Everything here is
// deterministic integer or double arithmetic, so the same calls always give the same pixels.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Color.h"

namespace assetgen {

struct Vec2 {
    double x = 0;
    double y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double s) {
    return {a.x * s, a.y * s};
}
inline double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 normalized(Vec2 a) {
    const double l = length(a);
    return l > 1e-9 ? a * (1.0 / l) : Vec2{0, 0};
}
inline Vec2 lerp(Vec2 a, Vec2 b, double t) {
    return a + (b - a) * t;
}
inline Vec2 rotated(Vec2 v, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline Vec2 polar(double radians, double len) {
    return {std::cos(radians) * len, std::sin(radians) * len};
}
constexpr double kPi = 3.14159265358979323846;
inline double deg(double d) {
    return d * kPi / 180.0;
}

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Argb fill = 0);

    int width() const { return _w; }
    int height() const { return _h; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }
    const std::vector<Argb>& pixels() const { return _px; }

    Argb get(int x, int y) const { return inside(x, y) ? _px[static_cast<std::size_t>(y) * _w + x] : 0; }
    void set(int x, int y, Argb c) {
        if (inside(x, y)) _px[static_cast<std::size_t>(y) * _w + x] = c;
    }
    // Source-over.
    void blend(int x, int y, Argb c) {
        if (inside(x, y)) {
            Argb& d = _px[static_cast<std::size_t>(y) * _w + x];
            d = over(d, c);
        }
    }
    void clear(Argb c = 0);

    void fillRect(int x, int y, int w, int h, Argb c);
    void blendRect(int x, int y, int w, int h, Argb c);
    void strokeRect(int x, int y, int w, int h, Argb c);
    void hline(int x0, int x1, int y, Argb c);
    void vline(int x, int y0, int y1, Argb c);
    // One-pixel Bresenham line.
    void line(int x0, int y0, int x1, int y1, Argb c);
    // Filled shapes sampled at pixel centres.
    void fillEllipse(double cx, double cy, double rx, double ry, Argb c);
    void fillCircle(double cx, double cy, double r, Argb c) { fillEllipse(cx, cy, r, r, c); }
    void fillPolygon(const std::vector<Vec2>& pts, Argb c);
    // A round-ended thick segment of radius r.
    void fillCapsule(Vec2 a, Vec2 b, double r, Argb c);
    // Vertical gradient from top to bottom colour over the rectangle.
    void gradientRect(int x, int y, int w, int h, Argb top, Argb bottom);
    // Ordered 4×4 Bayer dithering between two colours by t in [0, 1].
    static bool bayer(int x, int y, double t);

    // Composites src at (dx, dy), optionally mirrored.
    void blit(const Canvas& src, int dx, int dy, bool flipX = false, bool flipY = false);
    void blitRegion(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool flipX = false);
    // Copies pixels exactly (no blending).
    void copyFrom(const Canvas& src, int dx, int dy);
    // Nearest-neighbour scaled copy (integer factor), composited.
    void blitScaled(const Canvas& src, int dx, int dy, int factor);
    // Rotated copy about src centre landing on (cx, cy), nearest neighbour, composited.
    void blitRotated(const Canvas& src, double cx, double cy, double radians, double scale = 1.0);

    // Draws a 1-pixel outline of colour c around every opaque pixel (alpha ≥ threshold) into
    // transparent neighbours. With diagonal, the 8 neighbours count.
    void outline(Argb c, bool diagonal = false, int threshold = 128);
    // Replaces every pixel by f(x, y, pixel).
    void map(const std::function<Argb(int, int, Argb)>& f);
    // Multiplies alpha by a (0..1).
    void fade(double a);
    Canvas cropped(int x, int y, int w, int h) const;
    Canvas flippedX() const;

private:
    int _w = 0;
    int _h = 0;
    std::vector<Argb> _px;
};

// A grid of equal frames laid out left to right in reading order.
struct Sheet {
    int frameW = 0;
    int frameH = 0;
    int count = 0;
    int perRow = 0;
    Canvas image;

    Sheet(int fw, int fh, int frames, int framesPerRow = 0);
    int rows() const { return (count + perRow - 1) / perRow; }
    // Frame i's top-left corner in the sheet.
    int fx(int i) const { return (i % perRow) * frameW; }
    int fy(int i) const { return (i / perRow) * frameH; }
    void put(int i, const Canvas& frame);
};

// Frames per row for a sheet: one row unless that would exceed the texture-friendly width of 4096,
// then as few rows as keep it within, with frames spread evenly.
int framesPerRow(int frameW, int frames);

} // namespace assetgen
