#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/display/Tilesheet.h"

namespace platform {

namespace {

struct Color4 {
    float r, g, b, a; // straight, 0 … 1
};

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// A colour transform's multipliers and offsets as the channels use them (offsets over 255).
struct ChannelTransform {
    float rm, gm, bm, am, ro, go, bo, ao;
    explicit ChannelTransform(const ColorTransform& ct)
        : rm(static_cast<float>(ct.redMultiplier)), gm(static_cast<float>(ct.greenMultiplier)),
          bm(static_cast<float>(ct.blueMultiplier)), am(static_cast<float>(ct.alphaMultiplier)),
          ro(static_cast<float>(ct.redOffset) / 255.0f), go(static_cast<float>(ct.greenOffset) / 255.0f),
          bo(static_cast<float>(ct.blueOffset) / 255.0f), ao(static_cast<float>(ct.alphaOffset) / 255.0f) {}
};

Color4 applyTransform(Color4 c, const ChannelTransform& t) {
    return {clamp01(c.r * t.rm + t.ro), clamp01(c.g * t.gm + t.go), clamp01(c.b * t.bm + t.bo),
            clamp01(c.a * t.am + t.ao)};
}

// Each byte value over 255.
const std::array<float, 256> kByteUnit = [] {
    std::array<float, 256> unit{};
    for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = static_cast<float>(i) / 255.0f;
    return unit;
}();

Color4 unpack(std::uint32_t argb) {
    return {kByteUnit[(argb >> 16) & 0xFF], kByteUnit[(argb >> 8) & 0xFF], kByteUnit[argb & 0xFF],
            kByteUnit[argb >> 24]};
}

// v·255 rounded half away from zero, as lround does: the float product plus one half is exact in
// double, so its floor is the rounded value. Not a number gives 0.
std::uint32_t to8(float v) {
    const float x = clamp01(v) * 255.0f;
    if (!(x >= 0.0f)) return 0;
    return static_cast<std::uint32_t>(static_cast<double>(x) + 0.5);
}

float blendChannel(BlendMode mode, float s, float d) {
    switch (mode) {
    case BlendMode::ADD:
        return std::min(1.0f, s + d);
    case BlendMode::MULTIPLY:
        return s * d;
    case BlendMode::SCREEN:
        return s + d - s * d;
    default:
        return s;
    }
}

// Composites a straight colour over a straight ARGB pixel.
std::uint32_t blendPixel(std::uint32_t dst, const Color4& s, BlendMode mode, bool opaqueTarget) {
    if (s.a <= 0.0f) return dst;
    const Color4 d = unpack(dst);
    const float da = opaqueTarget ? 1.0f : d.a;
    const float ao = s.a + da * (1.0f - s.a);
    if (ao <= 0.0f) return 0;
    auto ch = [&](float sc, float dc) {
        const float b = blendChannel(mode, sc, dc);
        return (s.a * (1.0f - da) * sc + s.a * da * b + (1.0f - s.a) * da * dc) / ao;
    };
    const std::uint32_t a = opaqueTarget ? 255u : to8(ao);
    return (a << 24) | (to8(ch(s.r, d.r)) << 16) | (to8(ch(s.g, d.g)) << 8) | to8(ch(s.b, d.b));
}

BlendMode supported(BlendMode m) {
    return (m == BlendMode::ADD || m == BlendMode::MULTIPLY || m == BlendMode::SCREEN) ? m
                                                                                       : BlendMode::NORMAL;
}

double edge(double ax, double ay, double bx, double by, double px, double py) {
    // Evaluated with the end points in one fixed order, so that two triangles sharing an edge get
    // exactly opposite values there and no pixel centre on it is dropped by both.
    if (ay < by || (ay == by && ax < bx)) return (px - ax) * (by - ay) - (py - ay) * (bx - ax);
    return -((px - bx) * (ay - by) - (py - by) * (ax - bx));
}

// Calls plot(x, y, w0, w1, w2) for every pixel whose centre lies inside the triangle, with
// barycentric weights. Shared edges are drawn once (top-left rule).
template <class F>
void rasterTriangle(double x0, double y0, double x1, double y1, double x2, double y2,
                    const SoftwareRasterizer::ClipBox& clip, F&& plot) {
    double area = edge(x0, y0, x1, y1, x2, y2);
    if (!std::isfinite(area) || std::abs(area) < 1e-12) return;
    bool swapped = false;
    if (area < 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        area = -area;
        swapped = true;
    }
    const int minX = std::max(clip.x0, static_cast<int>(std::floor(std::min({x0, x1, x2}))));
    const int maxX = std::min(clip.x1 - 1, static_cast<int>(std::ceil(std::max({x0, x1, x2}))));
    const int minY = std::max(clip.y0, static_cast<int>(std::floor(std::min({y0, y1, y2}))));
    const int maxY = std::min(clip.y1 - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
    auto topLeft = [](double ax, double ay, double bx, double by) {
        const double dy = by - ay, dx = bx - ax;
        return dy < 0 || (dy == 0 && dx > 0);
    };
    const bool tl0 = topLeft(x1, y1, x2, y2), tl1 = topLeft(x2, y2, x0, y0), tl2 = topLeft(x0, y0, x1, y1);
    for (int y = minY; y <= maxY; ++y) {
        const double py = y + 0.5;
        for (int x = minX; x <= maxX; ++x) {
            const double px = x + 0.5;
            const double w0 = edge(x1, y1, x2, y2, px, py);
            const double w1 = edge(x2, y2, x0, y0, px, py);
            const double w2 = edge(x0, y0, x1, y1, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
            const double b0 = w0 / area, b1 = w1 / area, b2 = w2 / area;
            if (swapped)
                plot(x, y, b0, b2, b1);
            else
                plot(x, y, b0, b1, b2);
        }
    }
}

// What blending one texel over one target pixel gives, remembered by that pair for the quad's
// settings (tint, colour transform, blend mode, target kind, sampling): texts and sprites repeat a
// few such pairs over many pixels, and a text's passes and redraws share their settings. Its
// results are those of the blend itself, so it changes no pixel whatever it holds.
class BlendMemo {
public:
    static constexpr int BITS = 14;
    using Settings = std::array<double, 15>;

    // Starts a quad: earlier results stay valid only when the settings are the same.
    void begin(const Settings& settings) {
        if (!_entries) {
            _entries = std::make_unique<Entry[]>(std::size_t{1} << BITS);
        } else if (std::memcmp(settings.data(), _settings.data(), sizeof(double) * settings.size()) == 0) {
            return;
        }
        _settings = settings;
        if (++_stamp == 0) {
            std::fill_n(_entries.get(), std::size_t{1} << BITS, Entry{});
            _stamp = 1;
        }
    }

    template <class Blend> std::uint32_t get(std::uint32_t texel, std::uint32_t target, Blend&& blend) {
        // The alpha bytes, at the top of each word, must reach the index bits too.
        std::uint64_t h = (std::uint64_t{texel} << 32) | target;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        Entry& e = _entries[h >> (64 - BITS)];
        if (e.stamp != _stamp || e.texel != texel || e.target != target)
            e = Entry{texel, target, blend(texel, target), _stamp};
        return e.result;
    }

private:
    struct Entry {
        std::uint32_t texel = 0, target = 0, result = 0, stamp = 0;
    };
    std::unique_ptr<Entry[]> _entries;
    Settings _settings{};
    std::uint32_t _stamp = 0;
};

BlendMemo& blendMemo() {
    thread_local BlendMemo memo;
    return memo;
}

bool axisAligned(const Matrix& m) {
    return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

} // namespace

SoftwareRasterizer::SoftwareRasterizer(BitmapData& target, const Rectangle* clip, bool smoothing)
    : _smoothing(smoothing) {
    ClipBox box{0, 0, target.width(), target.height()};
    if (clip) {
        const double x1 = clip->x + clip->width, y1 = clip->y + clip->height;
        box.x0 = std::max(box.x0, static_cast<int>(std::clamp(clip->x, -1e9, 1e9)));
        box.y0 = std::max(box.y0, static_cast<int>(std::clamp(clip->y, -1e9, 1e9)));
        box.x1 = std::min(box.x1, static_cast<int>(std::clamp(x1, -1e9, 1e9)));
        box.y1 = std::min(box.y1, static_cast<int>(std::clamp(y1, -1e9, 1e9)));
    }
    _base = {&target, nullptr, box, Matrix()};
}

SoftwareRasterizer::~SoftwareRasterizer() {
    if (_base.touched) _base.bitmap->notifyChanged();
}

void SoftwareRasterizer::drawGraphics(const Graphics& graphics, const RenderState& state) {
    graphics.forEachItem([&](const GraphicsMesh& mesh) { drawMesh(mesh, state); },
                         [&](const TileBatch& batch) { drawTiles(batch, state); });
}

void SoftwareRasterizer::drawMesh(const GraphicsMesh& mesh, const RenderState& state) {
    Layer& layer = top();
    if (layer.clip.empty() || !layer.bitmap->pixels()) return;
    std::uint32_t* px = layer.bitmap->mutablePixels();
    layer.touched = true;
    const int stride = layer.bitmap->width();
    const bool opaque = !layer.bitmap->transparent();
    const BlendMode mode = supported(state.blendMode);
    const Matrix& m = state.matrix;
    const ChannelTransform channels(state.colorTransform);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                  &mesh.vertices[mesh.indices[i + 2]]};
        Point p[3];
        Color4 c[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = m.transformPoint({v[k]->x, v[k]->y});
            c[k] = applyTransform({v[k]->r, v[k]->g, v[k]->b, v[k]->a}, channels);
        }
        rasterTriangle(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, layer.clip,
                       [&](int x, int y, double w0, double w1, double w2) {
                           const auto f0 = static_cast<float>(w0), f1 = static_cast<float>(w1),
                                      f2 = static_cast<float>(w2);
                           const Color4 s{c[0].r * f0 + c[1].r * f1 + c[2].r * f2,
                                          c[0].g * f0 + c[1].g * f1 + c[2].g * f2,
                                          c[0].b * f0 + c[1].b * f1 + c[2].b * f2,
                                          c[0].a * f0 + c[1].a * f1 + c[2].a * f2};
                           std::uint32_t& d =
                               px[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + x];
                           d = blendPixel(d, s, mode, opaque);
                       });
    }
}

void SoftwareRasterizer::drawTiles(const TileBatch& batch, const RenderState& state) {
    if (!batch.table || !batch.table->bitmap) return;
    const BitmapData& sheet = *batch.table->bitmap;
    BlendMode mode = state.blendMode;
    switch (batch.flags & Tilesheet::TILE_BLEND_MASK) {
    case Tilesheet::TILE_BLEND_ADD:
        mode = BlendMode::ADD;
        break;
    case Tilesheet::TILE_BLEND_MULTIPLY:
        mode = BlendMode::MULTIPLY;
        break;
    case Tilesheet::TILE_BLEND_SCREEN:
        mode = BlendMode::SCREEN;
        break;
    default:
        break;
    }
    const Matrix& m = state.matrix;
    Tilesheet::forEachQuad(*batch.table, batch.data, batch.flags, [&](const TileQuad& q) {
        const float tint[4] = {static_cast<float>(q.red), static_cast<float>(q.green),
                               static_cast<float>(q.blue), static_cast<float>(q.alpha)};
        drawTexturedQuad(sheet, q.source, m.transformPoint(q.corners[0]), m.transformPoint(q.corners[1]),
                         m.transformPoint(q.corners[3]), tint, state.colorTransform, mode, batch.smooth);
    });
}

void SoftwareRasterizer::drawBitmap(const std::shared_ptr<BitmapData>& bitmap, const RenderState& state,
                                    bool smoothing) {
    if (!bitmap || !bitmap->pixels()) return;
    const double w = bitmap->width(), h = bitmap->height();
    const Matrix& m = state.matrix;
    const float tint[4] = {1, 1, 1, 1};
    drawTexturedQuad(*bitmap, Rectangle(0, 0, w, h), m.transformPoint({0, 0}), m.transformPoint({w, 0}),
                     m.transformPoint({0, h}), tint, state.colorTransform, state.blendMode, smoothing);
}

void SoftwareRasterizer::drawTexturedQuad(const BitmapData& bitmap, const Rectangle& source, const Point& c0,
                                          const Point& c1, const Point& c3, const float tint[4],
                                          const ColorTransform& ct, BlendMode blendMode, bool smooth) {
    Layer& layer = top();
    if (layer.clip.empty() || !layer.bitmap->pixels() || !bitmap.pixels()) return;
    // The source rectangle, clipped to the bitmap.
    const int sx0 = std::max(0, static_cast<int>(source.x)), sy0 = std::max(0, static_cast<int>(source.y));
    const int sx1 = std::min(bitmap.width(), static_cast<int>(source.x + source.width));
    const int sy1 = std::min(bitmap.height(), static_cast<int>(source.y + source.height));
    if (sx1 <= sx0 || sy1 <= sy0 || !(source.width > 0) || !(source.height > 0)) return;
    // Target pixel → source pixel: invert the map source → target.
    const double ux = (c1.x - c0.x) / source.width, uy = (c1.y - c0.y) / source.width;
    const double vx = (c3.x - c0.x) / source.height, vy = (c3.y - c0.y) / source.height;
    Matrix inv(ux, uy, vx, vy, c0.x - ux * source.x - vx * source.y, c0.y - uy * source.x - vy * source.y);
    const double det = inv.a * inv.d - inv.b * inv.c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return;
    inv.invert();
    const Point c2(c1.x + c3.x - c0.x, c1.y + c3.y - c0.y);
    const std::uint32_t* src = bitmap.pixels();
    const int sw = bitmap.width();
    std::uint32_t* px = layer.bitmap->mutablePixels();
    layer.touched = true;
    const int stride = layer.bitmap->width();
    const bool opaque = !layer.bitmap->transparent();
    const BlendMode mode = supported(blendMode);
    const bool bilinear = smooth || _smoothing;
    const ChannelTransform channels(ct);
    auto texel = [&](int x, int y) {
        x = std::clamp(x, sx0, sx1 - 1);
        y = std::clamp(y, sy0, sy1 - 1);
        return unpack(src[static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) + x]);
    };
    // A clear texel stays clear through the tint and a transform that adds no alpha, and a clear
    // colour leaves the target as it was: most of a text field's pixels end here.
    const bool clearStaysClear =
        ct.alphaOffset <= 0 && std::abs(ct.alphaMultiplier) < 1e30 && std::isfinite(tint[3]);

    // Sampled without smoothing, a pixel's new value depends on nothing but the one texel over it
    // and its old value; within one quad the results are remembered by that pair.
    //
    // Smoothed sampling on a texel's centre (upright, scale 1, whole-pixel offset) gives the
    // neighbours no weight: the sample is that texel's colour weighted by its alpha, over its alpha,
    // worked out in that same order so it rounds as the general sample does.
    auto blendTexel = [&](std::uint32_t argb, std::uint32_t target) {
        Color4 t = unpack(argb);
        if (bilinear) {
            const float wa = t.a;
            if (wa > 0) {
                t.r = t.r * wa / wa;
                t.g = t.g * wa / wa;
                t.b = t.b * wa / wa;
            } else {
                t.r = t.g = t.b = 0;
            }
        }
        t.r *= tint[0];
        t.g *= tint[1];
        t.b *= tint[2];
        t.a *= tint[3];
        return blendPixel(target, applyTransform(t, channels), mode, opaque);
    };
    // Upright at scale 1 on whole pixels (text, most sprites): each covered pixel takes the texel
    // a whole-number offset away, whether smoothed or not, and the covered pixels are exactly the
    // rectangle's. (A bitmap drawn onto itself keeps the triangles' order of reads and writes.)
    const auto whole = [](double v) { return v == std::floor(v) && std::abs(v) <= 1048576.0; };
    const bool aligned = src != px && inv.a == 1.0 && inv.d == 1.0 && inv.b == 0.0 && inv.c == 0.0 &&
                         whole(inv.tx) && whole(inv.ty) && whole(c0.x) && whole(c0.y) && whole(c1.x) &&
                         whole(c3.y) && c1.y == c0.y && c3.x == c0.x && c1.x > c0.x && c3.y > c0.y;
    BlendMemo* memo = nullptr;
    if (aligned || !bilinear) {
        memo = &blendMemo();
        memo->begin({tint[0], tint[1], tint[2], tint[3], ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier,
                     ct.alphaMultiplier, ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset,
                     static_cast<double>(mode), opaque ? 1.0 : 0.0, bilinear ? 1.0 : 0.0});
    }
    auto blendRemembered = [&](std::uint32_t argb, std::uint32_t& target) {
        target = memo->get(argb, target, blendTexel);
    };

    if (aligned) {
        const int x0 = std::max(layer.clip.x0, static_cast<int>(c0.x));
        const int x1 = std::min(layer.clip.x1, static_cast<int>(c1.x));
        const int y0 = std::max(layer.clip.y0, static_cast<int>(c0.y));
        const int y1 = std::min(layer.clip.y1, static_cast<int>(c3.y));
        const int ox = static_cast<int>(inv.tx), oy = static_cast<int>(inv.ty);
        // Columns whose texel lies inside the source rectangle: [inLeft, inRight); those left and
        // right of them repeat its edge texels.
        const int inLeft = std::clamp(sx0 - ox, x0, std::max(x0, x1));
        const int inRight = std::clamp(sx1 - ox, inLeft, std::max(inLeft, x1));
        for (int y = y0; y < y1; ++y) {
            const std::uint32_t* srow =
                src + static_cast<std::size_t>(std::clamp(y + oy, sy0, sy1 - 1)) * static_cast<std::size_t>(sw);
            std::uint32_t* drow = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
            auto one = [&](int x, std::uint32_t argb) {
                if (!clearStaysClear || (argb >> 24) != 0) blendRemembered(argb, drow[x]);
            };
            for (int x = x0; x < inLeft; ++x) one(x, srow[sx0]);
            for (int x = inRight; x < x1; ++x) one(x, srow[sx1 - 1]);
            // Column x takes the texel s[x - inLeft].
            const std::uint32_t* s = srow + (inLeft + ox);
            std::uint32_t* d = drow + inLeft;
            const int n = inRight - inLeft;
            int x = 0;
            while (x < n) {
                if (clearStaysClear) {
                    // Runs of clear texels, four at a time.
                    while (x + 4 <= n) {
                        std::uint64_t a, b;
                        std::memcpy(&a, s + x, sizeof a);
                        std::memcpy(&b, s + x + 2, sizeof b);
                        if (((a | b) & 0xFF000000FF000000ull) != 0) break;
                        x += 4;
                    }
                    while (x < n && (s[x] >> 24) == 0) ++x;
                    if (x == n) break;
                }
                blendRemembered(s[x], d[x]);
                ++x;
            }
        }
        return;
    }

    auto plot = [&](int x, int y, double, double, double) {
        const Point s = inv.transformPoint({x + 0.5, y + 0.5});
        std::uint32_t& d = px[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + x];
        if (!bilinear) {
            const int tx = std::clamp(static_cast<int>(std::floor(s.x)), sx0, sx1 - 1);
            const int ty = std::clamp(static_cast<int>(std::floor(s.y)), sy0, sy1 - 1);
            const std::uint32_t argb = src[static_cast<std::size_t>(ty) * static_cast<std::size_t>(sw) + tx];
            if (clearStaysClear && (argb >> 24) == 0) return;
            blendRemembered(argb, d);
            return;
        }
        if (clearStaysClear) {
            auto clear = [&](int tx, int ty) {
                tx = std::clamp(tx, sx0, sx1 - 1);
                ty = std::clamp(ty, sy0, sy1 - 1);
                return (src[static_cast<std::size_t>(ty) * static_cast<std::size_t>(sw) + tx] >> 24) == 0;
            };
            const int ix = static_cast<int>(std::floor(s.x - 0.5)), iy = static_cast<int>(std::floor(s.y - 0.5));
            if (clear(ix, iy) && clear(ix + 1, iy) && clear(ix, iy + 1) && clear(ix + 1, iy + 1)) return;
        }
        const double fx = s.x - 0.5, fy = s.y - 0.5;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const auto ax = static_cast<float>(fx - ix), ay = static_cast<float>(fy - iy);
        const Color4 t00 = texel(ix, iy), t10 = texel(ix + 1, iy), t01 = texel(ix, iy + 1),
                     t11 = texel(ix + 1, iy + 1);
        const float w00 = (1 - ax) * (1 - ay) * t00.a, w10 = ax * (1 - ay) * t10.a, w01 = (1 - ax) * ay * t01.a,
                    w11 = ax * ay * t11.a;
        const float wa = w00 + w10 + w01 + w11;
        Color4 t;
        t.a = wa;
        if (wa > 0) {
            t.r = (t00.r * w00 + t10.r * w10 + t01.r * w01 + t11.r * w11) / wa;
            t.g = (t00.g * w00 + t10.g * w10 + t01.g * w01 + t11.g * w11) / wa;
            t.b = (t00.b * w00 + t10.b * w10 + t01.b * w01 + t11.b * w11) / wa;
        } else {
            t.r = t.g = t.b = 0;
        }
        t.r *= tint[0];
        t.g *= tint[1];
        t.b *= tint[2];
        t.a *= tint[3];
        d = blendPixel(d, applyTransform(t, channels), mode, opaque);
    };
    rasterTriangle(c0.x, c0.y, c1.x, c1.y, c2.x, c2.y, layer.clip, plot);
    rasterTriangle(c0.x, c0.y, c2.x, c2.y, c3.x, c3.y, layer.clip, plot);
}

std::optional<RenderState> SoftwareRasterizer::beginClip(const Rectangle& rect, const RenderState& state) {
    const Layer& current = top();
    const Matrix& m = state.matrix;
    if (axisAligned(m)) {
        const Point a = m.transformPoint({rect.x, rect.y});
        const Point b = m.transformPoint({rect.x + rect.width, rect.y + rect.height});
        ClipBox box{static_cast<int>(std::lround(std::clamp(std::min(a.x, b.x), -1e9, 1e9))),
                    static_cast<int>(std::lround(std::clamp(std::min(a.y, b.y), -1e9, 1e9))),
                    static_cast<int>(std::lround(std::clamp(std::max(a.x, b.x), -1e9, 1e9))),
                    static_cast<int>(std::lround(std::clamp(std::max(a.y, b.y), -1e9, 1e9)))};
        box.x0 = std::max(box.x0, current.clip.x0);
        box.y0 = std::max(box.y0, current.clip.y0);
        box.x1 = std::min(box.x1, current.clip.x1);
        box.y1 = std::min(box.y1, current.clip.y1);
        if (box.empty()) return std::nullopt;
        _layers.push_back({current.bitmap, nullptr, box, Matrix()});
        return state;
    }
    // Rotated or skewed: draw the clipped content upright on a layer at the same resolution,
    // then draw the layer transformed.
    const double kx = std::hypot(m.a, m.b), ky = std::hypot(m.c, m.d);
    const int w = std::clamp(static_cast<int>(std::ceil(rect.width * kx)), 1, 4096);
    const int h = std::clamp(static_cast<int>(std::ceil(rect.height * ky)), 1, 4096);
    auto layerBitmap = std::make_shared<BitmapData>(w, h, true, 0x00000000u);
    Matrix toParent(rect.width / w, 0, 0, rect.height / h, rect.x, rect.y);
    toParent.concat(m);
    _layers.push_back({layerBitmap.get(), layerBitmap, ClipBox{0, 0, w, h}, toParent});
    RenderState content = state;
    content.matrix = Matrix(1, 0, 0, 1, -rect.x, -rect.y);
    content.matrix.concat(Matrix(w / rect.width, 0, 0, h / rect.height, 0, 0));
    return content;
}

void SoftwareRasterizer::endClip() {
    if (_layers.empty()) return;
    Layer done = _layers.back();
    _layers.pop_back();
    if (!done.owned) {
        if (done.touched) top().touched = true;
        return;
    }
    const double w = done.owned->width(), h = done.owned->height();
    const Matrix& m = done.toParent;
    const float tint[4] = {1, 1, 1, 1};
    drawTexturedQuad(*done.owned, Rectangle(0, 0, w, h), m.transformPoint({0, 0}), m.transformPoint({w, 0}),
                     m.transformPoint({0, h}), tint, ColorTransform(), BlendMode::NORMAL, false);
}

} // namespace platform
