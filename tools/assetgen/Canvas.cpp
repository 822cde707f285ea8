/*
 * Implements the Canvas drawing operations and the Sheet frame grid. Pixels are stored row-major
 * in _px at index y * _w + x. set, get and blend ignore coordinates off the canvas, so most shapes
 * just walk their bounding box and let those checks clip; fillRect clamps itself because it writes
 * _px directly. Area fills test pixel centres (x + 0.5, y + 0.5) and composite with blend, while
 * copyFrom, cropped and Sheet::put overwrite with set.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace assetgen {

// Negative sizes become 0, giving an empty buffer. _px can be sized from _w and _h because those
// are declared, and so initialised, before it.
Canvas::Canvas(int width, int height, Argb fill)
    : _w(std::max(width, 0)), _h(std::max(height, 0)), _px(static_cast<std::size_t>(_w) * _h, fill) {}

void Canvas::clear(Argb c) {
    std::fill(_px.begin(), _px.end(), c);
}

void Canvas::fillRect(int x, int y, int w, int h, Argb c) {
    // Clamped because the loop indexes _px without inside(). A w or h of zero or less leaves x1 <=
    // x0 or y1 <= y0, so nothing is written.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _w), y1 = std::min(y + h, _h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) _px[static_cast<std::size_t>(yy) * _w + xx] = c;
}

void Canvas::blendRect(int x, int y, int w, int h, Argb c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) blend(xx, yy, c);
}

void Canvas::strokeRect(int x, int y, int w, int h, Argb c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Canvas::hline(int x0, int x1, int y, Argb c) {
    if (x1 < x0) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Argb c) {
    if (y1 < y0) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) set(x, y, c);
}

// Integer Bresenham with dy kept negative: e2 against dy decides an x step and e2 against dx a y
// step. From (0,0) to (3,1), err starts at 2 and the pixels blended are (0,0), (1,0), (2,1) and
// (3,1), each once.
void Canvas::line(int x0, int y0, int x1, int y1, Argb c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Argb c) {
    if (rx <= 0 || ry <= 0) return;
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) blend(x, y, c);
        }
}

namespace {
bool insidePolygon(const std::vector<Vec2>& pts, double px, double py) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        if ((a.y > py) != (b.y > py)) {
            const double xc = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (px < xc) in = !in;
        }
    }
    return in;
}
} // namespace

void Canvas::fillPolygon(const std::vector<Vec2>& pts, Argb c) {
    if (pts.size() < 3) return;
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Scans the bounding box at pixel centres. Under the even-odd rule, overlapping loops of a
    // self-crossing polygon stay unfilled.
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x)
            if (insidePolygon(pts, x + 0.5, y + 0.5)) blend(x, y, c);
}

void Canvas::fillCapsule(Vec2 a, Vec2 b, double r, Argb c) {
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r));
    const Vec2 ab = b - a;
    // The floor makes a == b give a plain disc of radius r instead of a division by zero.
    const double len2 = std::max(dot(ab, ab), 1e-12);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5, y + 0.5};
            // Projects the pixel centre onto the segment and clamps it to the ends; measuring
            // distance to an end point gives the round caps.
            const double t = std::clamp(dot(p - a, ab) / len2, 0.0, 1.0);
            const Vec2 q = a + ab * t;
            if (length(p - q) <= r) blend(x, y, c);
        }
}

void Canvas::gradientRect(int x, int y, int w, int h, Argb top, Argb bottom) {
    for (int yy = 0; yy < h; ++yy) {
        // Row yy uses t = yy / (h - 1), so the first and last rows are exactly top and bottom. For
        // example, h = 5 gives 0, 0.25, 0.5, 0.75 and 1, and a single row takes top. Pixels are
        // set, not blended.
        const Argb c = mix(top, bottom, h > 1 ? static_cast<double>(yy) / (h - 1) : 0.0);
        for (int xx = 0; xx < w; ++xx) set(x + xx, y + yy, c);
    }
}

bool Canvas::bayer(int x, int y, double t) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Thresholds run from 1/32 to 31/32. So t = 0 is never true, t = 1 is always true, and t = 0.5
    // is true on 8 of the 16 cells. Masking with 3 keeps both indices in 0..3.
    return (m[y & 3][x & 3] + 0.5) / 16.0 < t;
}

void Canvas::blit(const Canvas& src, int dx, int dy, bool flipX, bool flipY) {
    for (int y = 0; y < src._h; ++y)
        for (int x = 0; x < src._w; ++x) {
            const Argb c = src.get(flipX ? src._w - 1 - x : x, flipY ? src._h - 1 - y : y);
            if (alphaOf(c)) blend(dx + x, dy + y, c);
        }
}

void Canvas::blitRegion(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool flipX) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Argb c = src.get(sx + (flipX ? w - 1 - x : x), sy + y);
            if (alphaOf(c)) blend(dx + x, dy + y, c);
        }
}

void Canvas::copyFrom(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src._h; ++y)
        for (int x = 0; x < src._w; ++x) set(dx + x, dy + y, src.get(x, y));
}

void Canvas::blitScaled(const Canvas& src, int dx, int dy, int factor) {
    for (int y = 0; y < src._h * factor; ++y)
        for (int x = 0; x < src._w * factor; ++x) {
            // Each source pixel covers a factor × factor block; with factor 3, destination columns
            // 0 to 2 all read source column 0.
            const Argb c = src.get(x / factor, y / factor);
            if (alphaOf(c)) blend(dx + x, dy + y, c);
        }
}

void Canvas::blitRotated(const Canvas& src, double cx, double cy, double radians, double s) {
    // Half the source diagonal times the scale, plus a margin, bounds where any rotated pixel can
    // land. Each destination pixel in that square is rotated back by -radians, divided by the
    // scale and offset by half the source size, so the source centre lands on (cx, cy).
    const double half = std::sqrt(double(src._w) * src._w + double(src._h) * src._h) * 0.5 * s + 2;
    const double c = std::cos(-radians), sn = std::sin(-radians);
    for (int y = static_cast<int>(cy - half); y <= static_cast<int>(cy + half); ++y)
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
            const double px = (x + 0.5 - cx) / s, py = (y + 0.5 - cy) / s;
            const double sx = px * c - py * sn + src._w * 0.5, sy = px * sn + py * c + src._h * 0.5;
            // Needed because the int cast truncates towards zero, so -0.5 would otherwise read
            // column 0. Coordinates past the far edges read 0 from get and then fail the alpha
            // test.
            if (sx < 0 || sy < 0) continue;
            const Argb col = src.get(static_cast<int>(sx), static_cast<int>(sy));
            if (alphaOf(col)) blend(x, y, col);
        }
}

void Canvas::outline(Argb c, bool diagonal, int threshold) {
    // The outline is written to a copy, so outline pixels added earlier in the scan never count as
    // opaque neighbours of later ones; counting them would thicken the line.
    std::vector<Argb> out = _px;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            // Only pixels below the threshold can become outline. get returns 0 off the canvas, so
            // the canvas border counts as transparent.
            if (alphaOf(get(x, y)) >= threshold) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy) continue;
                    if (!diagonal && dx && dy) continue;
                    if (alphaOf(get(x + dx, y + dy)) >= threshold) {
                        edge = true;
                        break;
                    }
                }
            if (edge)
                out[static_cast<std::size_t>(y) * _w + x] =
                    over(_px[static_cast<std::size_t>(y) * _w + x], c);
        }
    _px = std::move(out);
}

void Canvas::map(const std::function<Argb(int, int, Argb)>& f) {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            Argb& p = _px[static_cast<std::size_t>(y) * _w + x];
            p = f(x, y, p);
        }
}

void Canvas::fade(double a) {
    for (Argb& p : _px) p = withAlpha(p, clamp255(alphaOf(p) * a));
}

Canvas Canvas::cropped(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.set(xx, yy, get(x + xx, y + yy));
    return out;
}

Canvas Canvas::flippedX() const {
    Canvas out(_w, _h);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) out.set(_w - 1 - x, y, get(x, y));
    return out;
}

Sheet::Sheet(int fw, int fh, int frames, int framesPerRowArg)
    : frameW(fw), frameH(fh), count(frames),
      perRow(framesPerRowArg > 0 ? framesPerRowArg : framesPerRow(fw, frames)) {
    image = Canvas(perRow * fw, rows() * fh);
}

void Sheet::put(int i, const Canvas& frame) {
    for (int y = 0; y < frameH; ++y)
        for (int x = 0; x < frameW; ++x) image.set(fx(i) + x, fy(i) + y, frame.get(x, y));
}

int framesPerRow(int frameW, int frames) {
    constexpr int kMaxWidth = 4096;
    if (frames <= 0) return 1;
    if (frameW * frames <= kMaxWidth) return frames;
    // Example, the ally sheet: 218 px × 25 frames = 5450, which exceeds 4096. That gives rows = 2
    // and per = 13, and 13 × 218 = 2834 fits. The loop below trims per only when an even split is
    // still too wide, and never goes below one frame.
    const int rows = (frameW * frames + kMaxWidth - 1) / kMaxWidth;
    int per = (frames + rows - 1) / rows;
    while (per > 1 && per * frameW > kMaxWidth) --per;
    return per;
}

} // namespace assetgen
