/*
 * Turns drawing commands into triangle meshes. Fill outlines gather in _subpaths and line
 * polylines in _strokes. flush turns them into meshes through GraphicsTessellator and appends
 * those meshes to _items. flush runs when a fill starts or ends and before tile batches are
 * appended, which keeps items in call order. pendingItems builds not-yet-flushed drawing on demand
 * and caches the result until changed() marks it stale, along with the cached bounds. clear moves
 * tile buffers, meshes and path vectors into spare lists so that drawings rebuilt every frame
 * reuse memory. flush reuses the last solid-fill triangulation when the outlines repeat. bounds
 * and hitTest walk both meshes and tile quads through forEachItem.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "platform/render/GraphicsTessellator.h"

namespace platform {

namespace {

// The sRGB transfer curve: toLinear decodes a 0…1 channel to linear light, and fromLinear encodes
// it back.
double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double fromLinear(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Linear-RGB mixing through straight per-vertex shading: every interval between two stops gets
// intermediate stops whose colours are mixed in linear light, so the shading between them follows
// the linear-light curve closely.
void linearRgbStops(std::vector<std::uint32_t>& colors, std::vector<double>& alphas,
                    std::vector<double>& ratios) {
    // Each interval between neighbouring stops becomes 16 stops, so n stops become 16(n−1)+1; two
    // stops become 17. Alphas and ratios are mixed linearly, not in linear light.
    constexpr int STEPS = 16;
    std::vector<std::uint32_t> c;
    std::vector<double> a, r;
    const auto channel = [](std::uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; };
    for (std::size_t i = 0; i + 1 < colors.size(); ++i) {
        for (int k = 0; k < STEPS; ++k) {
            const double t = static_cast<double>(k) / STEPS;
            std::uint32_t mixed = 0;
            for (const int shift : {16, 8, 0}) {
                const double v = fromLinear(toLinear(channel(colors[i], shift)) * (1 - t) +
                                            toLinear(channel(colors[i + 1], shift)) * t);
                // Clamped and rounded back to an 8-bit channel.
                mixed |= static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << shift;
            }
            c.push_back(mixed);
            a.push_back(alphas[i] * (1 - t) + alphas[i + 1] * t);
            r.push_back(ratios[i] * (1 - t) + ratios[i + 1] * t);
        }
    }
    // The last stop is added once, because the inner loop stops short of t = 1. A single stop
    // passes through unchanged.
    c.push_back(colors.back());
    a.push_back(alphas.back());
    r.push_back(ratios.back());
    colors = std::move(c);
    alphas = std::move(a);
    ratios = std::move(r);
}

} // namespace

namespace {

float channel(std::uint32_t color, int shift) {
    return static_cast<float>((color >> shift) & 0xFFu) / 255.0f;
}

float clamp01(double v) {
    return static_cast<float>(std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0));
}

// The segment count grows with the square root of the radius: radius 4 gives 16 and radius 100
// gives 80. Small radii are raised to 12, large ones capped at 128, and a non-finite radius gives
// 8.
int arcSegments(double radius) {
    const double r = std::abs(radius);
    if (!std::isfinite(r)) return 8;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(r) * 8.0)), 12, 128);
}

void appendArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double from, double to,
               int segments) {
    // Emits segments+1 points, with both end angles included.
    for (int i = 0; i <= segments; ++i) {
        const double t = from + (to - from) * i / segments;
        out.emplace_back(cx + rx * std::cos(t), cy + ry * std::sin(t));
    }
}

// Non-finite points are ignored. The first finite point starts a zero-size rectangle.
void extend(Rectangle& r, bool& any, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) {
        r = Rectangle(x, y, 0, 0);
        any = true;
        return;
    }
    const double x0 = std::min(r.x, x), y0 = std::min(r.y, y);
    const double x1 = std::max(r.x + r.width, x), y1 = std::max(r.y + r.height, y);
    r = Rectangle(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

// Called after any change to the drawing; it invalidates both the pending-item cache and the
// bounds cache.
void Graphics::changed() {
    _pendingValid = false;
    _boundsValid = false;
}

void Graphics::clear() {
    // Drawings redrawn every frame (a camera's canvas) reuse the memory of the last frame's items.
    // Last item first, so that the next frame's first batch takes the first batch's buffer back.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (auto* batch = std::get_if<TileBatch>(&*it))
            _spareTileData.push_back(std::move(batch->data));
        else if (auto* mesh = std::get_if<GraphicsMesh>(&*it))
            _spareMeshes.push_back(std::move(*mesh));
    }
    _items.clear();
    clearSubpaths();
    _strokes.clear();
    _fill = FillState{};
    _line = LineState{};
    _pen = Point();
    _penDown = false;
    changed();
}

// Commits the previous fill and its lines before the fill state changes, and lifts the pen.
void Graphics::startFill() {
    flush();
    _penDown = false;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    startFill();
    _fill.kind = FillState::SOLID;
    // Any bits above the 24 RGB bits are dropped; alpha is kept separately.
    _fill.color = color & 0xFFFFFFu;
    _fill.alpha = alpha;
}

void Graphics::beginGradientFill(GradientType type, std::vector<std::uint32_t> colors,
                                 std::vector<double> alphas, std::vector<double> ratios, const Matrix* matrix,
                                 SpreadMethod, InterpolationMethod interpolation, double) {
    startFill();
    // Arrays of different lengths are cut to the shortest.
    const std::size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    if (n == 0) return; // nothing to fill with: the outlines that follow stay unfilled
    colors.resize(n);
    alphas.resize(n);
    ratios.resize(n);
    if (interpolation == InterpolationMethod::LINEAR_RGB) linearRgbStops(colors, alphas, ratios);
    _fill.kind = FillState::GRADIENT;
    _fill.gradientType = type;
    _fill.colors = std::move(colors);
    _fill.alphas = std::move(alphas);
    _fill.ratios = std::move(ratios);
    // A null matrix means the identity.
    _fill.matrix = matrix ? *matrix : Matrix();
}

void Graphics::endFill() {
    flush();
    _fill = FillState{};
    _penDown = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool, LineScaleMode,
                         CapsStyle caps, JointStyle, double) {
    // A NaN thickness turns lines off. A negative thickness is clamped to 0.
    _line.enabled = !std::isnan(thickness);
    _line.thickness = std::isnan(thickness) ? 1.0 : std::max(thickness, 0.0);
    _line.color = color & 0xFFFFFFu;
    _line.alpha = alpha;
    _line.caps = caps;
    // A new style starts a new line from the pen; an open fill outline goes on where it is.
    if (_penDown && _line.enabled) _strokes.push_back({{_pen}, false, _line});
}

void Graphics::moveTo(double x, double y) {
    _pen = Point(x, y);
    // Lifting the pen makes the next segment open a new subpath and stroke at this point.
    _penDown = false;
}

void Graphics::penTo(const Point& p, bool fillPoint) {
    // The first segment after a lift opens a fill subpath (when filling) and a stroke (when lines
    // are on), both starting at the pen.
    if (!_penDown) {
        if (fillPoint && _fill.kind != FillState::NONE) _subpaths.push_back({_pen});
        if (_line.enabled) _strokes.push_back({{_pen}, false, _line});
        _penDown = true;
    }
    if (fillPoint && _fill.kind != FillState::NONE) {
        // Reopens at the pen if the list was emptied while the pen stayed down.
        if (_subpaths.empty()) _subpaths.push_back({_pen});
        _subpaths.back().push_back(p);
    }
    if (_line.enabled) {
        if (_strokes.empty()) _strokes.push_back({{_pen}, false, _line});
        _strokes.back().points.push_back(p);
    }
    _pen = p;
    changed();
}

void Graphics::lineTo(double x, double y) {
    penTo(Point(x, y), true);
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    const Point p0 = _pen;
    // The segment count comes from the control-polygon length, about one per 4 units, between 4
    // and 64: a length of 100 gives 25.
    const double len = std::hypot(cx - p0.x, cy - p0.y) + std::hypot(ax - cx, ay - cy);
    const int n = std::isfinite(len) ? std::clamp(static_cast<int>(std::ceil(len / 4.0)), 4, 64) : 4;
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1.0 - t;
        // Quadratic Bézier point at t.
        penTo(Point(u * u * p0.x + 2 * u * t * cx + t * t * ax, u * u * p0.y + 2 * u * t * cy + t * t * ay),
              true);
    }
}

void Graphics::clearSubpaths() {
    for (auto& path : _subpaths) _sparePaths.push_back(std::move(path));
    _subpaths.clear();
}

void Graphics::addShape(const std::vector<Point>& outline) {
    // Outlines of fewer than two points are ignored.
    if (outline.size() < 2) return;
    if (_fill.kind != FillState::NONE) {
        std::vector<Point> path;
        if (!_sparePaths.empty()) {
            path = std::move(_sparePaths.back());
            _sparePaths.pop_back();
        }
        path.assign(outline.begin(), outline.end());
        _subpaths.push_back(std::move(path));
    }
    // Shapes are drawn as closed lines.
    if (_line.enabled) _strokes.push_back({outline, true, _line});
    // The pen moves to the shape's start and lifts, so a following lineTo begins a new subpath.
    _pen = outline.front();
    _penDown = false;
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    // Reuses a member buffer for the four corners.
    _rectOutline.assign({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    addShape(_rectOutline);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A NaN eh takes ew. Each radius is capped at half the side, and a zero or NaN radius draws a
    // plain rectangle.
    if (std::isnan(eh)) eh = ew;
    double rx = std::min(std::abs(ew) * 0.5, std::abs(w) * 0.5);
    double ry = std::min(std::abs(eh) * 0.5, std::abs(h) * 0.5);
    if (!(rx > 0) || !(ry > 0)) {
        drawRect(x, y, w, h);
        return;
    }
    // Negative sizes are normalised so that the corner centres sit inside the rectangle.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // Each corner gets a quarter of the segments a full ellipse would, with at least 3.
    const int seg = std::max(3, arcSegments(std::max(rx, ry)) / 4);
    constexpr double pi = std::numbers::pi;
    std::vector<Point> o;
    // The corners go top-right, bottom-right, bottom-left, top-left, clockwise in y-down
    // coordinates.
    appendArc(o, x + w - rx, y + ry, rx, ry, -pi / 2, 0, seg);
    appendArc(o, x + w - rx, y + h - ry, rx, ry, 0, pi / 2, seg);
    appendArc(o, x + rx, y + h - ry, rx, ry, pi / 2, pi, seg);
    appendArc(o, x + rx, y + ry, rx, ry, pi, 1.5 * pi, seg);
    addShape(o);
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    const double rx = w * 0.5, ry = h * 0.5;
    const int seg = arcSegments(std::max(std::abs(rx), std::abs(ry)));
    // The polygon's corners sit slightly outside the ellipse so that it covers the same area.
    const double k = std::sqrt(2 * std::numbers::pi / (seg * std::sin(2 * std::numbers::pi / seg)));
    std::vector<Point> o;
    // Produces seg distinct points; the first point is not repeated at the end.
    appendArc(o, x + rx, y + ry, std::abs(rx) * k, std::abs(ry) * k, 0,
              2 * std::numbers::pi * (seg - 1) / seg, seg - 1);
    addShape(o);
}

namespace {

// Takes a spare tile buffer for `wanted` doubles (empty when none is left).
std::vector<double> takeSpare(std::vector<std::vector<double>>& spares, std::size_t wanted) {
    // Takes the last spare. The roomiest spare only sets the size: if the roomiest has capacity
    // 1000 and 300 is wanted, the spare is reserved to bit_ceil(1000) = 1024.
    if (spares.empty()) return {};
    auto roomiest = spares.begin();
    for (auto it = spares.begin(); it != spares.end(); ++it)
        if (it->capacity() > roomiest->capacity()) roomiest = it;
    // Batches change places and sizes from frame to frame: every buffer is given the room of the
    // largest, rounded up to a power of two, so that none has to grow again whichever batch it
    // goes to next, and a slowly growing largest batch costs few rounds of growth.
    const std::size_t room = std::max(wanted, roomiest->capacity());
    std::vector<double> spare = std::move(spares.back());
    spares.pop_back();
    if (spare.capacity() < room) spare.reserve(std::bit_ceil(room));
    return spare;
}

} // namespace

void Graphics::appendTiles(std::shared_ptr<const TileTable> table, std::span<const double> data, bool smooth,
                           int flags) {
    // Committing pending outlines first keeps items in call order.
    flush();
    _penDown = false;
    TileBatch batch;
    batch.table = std::move(table);
    batch.data = takeSpare(_spareTileData, data.size());
    batch.data.assign(data.begin(), data.end());
    batch.flags = flags;
    batch.smooth = smooth;
    _items.emplace_back(std::move(batch));
    changed();
}

void Graphics::exchangeTiles(std::shared_ptr<const TileTable> table, std::vector<double>& data,
                             std::size_t count, bool smooth, int flags) {
    flush();
    _penDown = false;
    const std::size_t size = data.size();
    std::vector<double> spare = takeSpare(_spareTileData, size);
    TileBatch batch;
    batch.table = std::move(table);
    // The caller's buffer becomes the batch without copying, cut to count entries: size 400 with
    // count 250 keeps the first 250. The caller gets back a spare of at least the same size, whose
    // contents are left as they were.
    batch.data.swap(data);
    batch.data.resize(std::min(count, size));
    if (spare.size() < size) spare.resize(size);
    data.swap(spare);
    batch.flags = flags;
    batch.smooth = smooth;
    _items.emplace_back(std::move(batch));
    changed();
}

namespace {

// Builds the items of one fill and its lines.
void buildItems(std::vector<GraphicsItem>& out, const std::vector<std::vector<Point>>& subpaths,
                const auto& fill, const auto& strokes) {
    using Kind = std::remove_cvref_t<decltype(fill)>;
    // All subpaths of the fill are triangulated together into one mesh.
    if (fill.kind != Kind::NONE && !subpaths.empty()) {
        const std::vector<Point> tris = GraphicsTessellator::triangulate(subpaths);
        GraphicsMesh mesh;
        if (fill.kind == Kind::SOLID) {
            GraphicsTessellator::appendSolid(mesh, tris, channel(fill.color, 16), channel(fill.color, 8),
                                             channel(fill.color, 0), clamp01(fill.alpha));
        } else {
            std::vector<GradientStop> stops;
            for (std::size_t i = 0; i < fill.colors.size(); ++i) {
                // A NaN ratio becomes 0, and ratios are clamped to 0…255. A stop whose ratio falls
                // below the previous one is dropped: ratios 0, 200, 100, 255 lose the 100.
                const double ratio =
                    std::isnan(fill.ratios[i]) ? 0.0 : std::clamp(fill.ratios[i], 0.0, 255.0);
                if (!stops.empty() && ratio < stops.back().ratio) continue; // ratios must not go back
                stops.push_back({ratio, channel(fill.colors[i], 16), channel(fill.colors[i], 8),
                                 channel(fill.colors[i], 0), clamp01(fill.alphas[i])});
            }
            // The inverse maps drawing coordinates into the gradient box's space.
            Matrix inv = fill.matrix;
            inv.invert();
            if (fill.gradientType == GradientType::LINEAR) {
                // ratio = 255 · (x' + 819.2) / 1638.4 with x' = inv.a·x + inv.c·y + inv.tx
                const double s = 255.0 / 1638.4;
                // The coefficients give ratio = k0·x + k1·y + k2 directly, so x′ from −819.2 to
                // 819.2 spans ratios 0 to 255.
                const std::array<double, 3> k{inv.a * s, inv.c * s, (inv.tx + 819.2) * s};
                GraphicsTessellator::appendLinearGradient(mesh, tris, k, stops);
            } else {
                GraphicsTessellator::appendRadialGradient(mesh, tris, inv, stops);
            }
        }
        // Meshes that produced no triangles are not added.
        if (!mesh.indices.empty()) out.emplace_back(std::move(mesh));
    }
    for (const auto& s : strokes) {
        GraphicsMesh mesh;
        // Each stroke gets its own mesh. Ends are capped unless the caps style is NONE.
        GraphicsTessellator::appendStroke(mesh, s.points, s.closed, s.style.thickness,
                                          s.style.caps != CapsStyle::NONE, channel(s.style.color, 16),
                                          channel(s.style.color, 8), channel(s.style.color, 0),
                                          clamp01(s.style.alpha));
        if (!mesh.indices.empty()) out.emplace_back(std::move(mesh));
    }
}

} // namespace

void Graphics::flush() {
    if (!_subpaths.empty() || !_strokes.empty()) {
        // Applies only to a solid fill with no lines; all other cases go through buildItems.
        if (_strokes.empty() && _fill.kind == FillState::SOLID) {
            // A plain solid fill over the same outlines as the last one (a background repainted
            // every frame, a flash over it) takes the triangles made then, in its own colour, into
            // the memory of a cleared mesh.
            if (!_solidMemo.valid || _solidMemo.subpaths != _subpaths) {
                _solidMemo.triangles = GraphicsTessellator::triangulate(_subpaths);
                _solidMemo.subpaths = _subpaths;
                _solidMemo.valid = true;
            }
            GraphicsMesh mesh;
            if (!_spareMeshes.empty()) {
                mesh = std::move(_spareMeshes.back());
                _spareMeshes.pop_back();
            }
            // A reused mesh keeps its capacity but none of its old data.
            mesh.vertices.clear();
            mesh.indices.clear();
            GraphicsTessellator::appendSolid(mesh, _solidMemo.triangles, channel(_fill.color, 16),
                                             channel(_fill.color, 8), channel(_fill.color, 0), clamp01(_fill.alpha));
            if (!mesh.indices.empty()) _items.emplace_back(std::move(mesh));
        } else {
            buildItems(_items, _subpaths, _fill, _strokes);
        }
        // Commits the pending outlines and lines; the fill state stays for the shapes that follow.
        clearSubpaths();
        _strokes.clear();
    }
    // Runs even when nothing was built.
    changed();
}

const std::vector<GraphicsItem>& Graphics::pendingItems() const {
    // Builds not-yet-flushed drawing from the current state without committing it, so that drawing
    // is visible early. The result is cached until changed().
    if (!_pendingValid) {
        _pending.clear();
        if (!_subpaths.empty() || !_strokes.empty()) buildItems(_pending, _subpaths, _fill, _strokes);
        _pendingValid = true;
    }
    return _pending;
}

bool Graphics::empty() const {
    // Empty only when there are neither committed nor pending items.
    return _items.empty() && pendingItems().empty();
}

Rectangle Graphics::bounds() const {
    if (_boundsValid) return _bounds;
    Rectangle r;
    bool any = false;
    forEachItem(
        [&](const GraphicsMesh& mesh) {
            for (const auto& v : mesh.vertices) extend(r, any, v.x, v.y);
        },
        [&](const TileBatch& batch) {
            // A batch without a table adds nothing to the bounds.
            if (!batch.table) return;
            Tilesheet::forEachQuad(*batch.table, batch.data, batch.flags, [&](const TileQuad& q) {
                for (const auto& c : q.corners) extend(r, any, c.x, c.y);
            });
        });
    // When nothing has finite coordinates, the bounds are a default Rectangle.
    _bounds = any ? r : Rectangle();
    _boundsValid = true;
    return _bounds;
}

bool Graphics::hitTest(double x, double y) const {
    const Rectangle b = bounds();
    // Quick rejection by bounds, with the edges counted inside.
    if (x < b.x || y < b.y || x > b.x + b.width || y > b.y + b.height) return false;
    bool hit = false;
    forEachItem(
        [&](const GraphicsMesh& mesh) {
            // Once hit is set, later items are not tested.
            if (!hit) hit = GraphicsTessellator::pointInMesh(mesh, x, y);
        },
        [&](const TileBatch& batch) {
            if (hit || !batch.table) return;
            Tilesheet::forEachQuad(*batch.table, batch.data, batch.flags, [&](const TileQuad& q) {
                const Point p(x, y);
                // Each tile quad is tested as two triangles, corners 0-1-2 and 0-2-3.
                if (!hit &&
                    (GraphicsTessellator::pointInTriangle(p, q.corners[0], q.corners[1], q.corners[2]) ||
                     GraphicsTessellator::pointInTriangle(p, q.corners[0], q.corners[2], q.corners[3])))
                    hit = true;
            });
        });
    return hit;
}

} // namespace platform
