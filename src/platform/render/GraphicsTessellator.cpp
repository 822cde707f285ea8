/*
 * Turns polygon outlines and polylines into triangle lists and coloured meshes. triangulate cleans
 * each outline and fans a single convex one. Anything else is sliced into horizontal strips at
 * every vertex height and edge crossing, and edges are paired left to right inside each strip for
 * the even-odd fill. The append functions add vertices and indices to a GraphicsMesh, offset by
 * its current vertex count, so several calls can share one mesh. pointInMesh tests the finished
 * index list, so hit tests see the same triangles that are drawn.
 */
#include "platform/render/GraphicsTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Coordinates closer than this are treated as equal, both when merging points and when merging
// strip heights.
constexpr double kEps = 1e-9;

// Twice the signed area of triangle o, a, b: its sign tells on which side of the line o→a point b
// lies, and it is zero when the three are collinear.
double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops non-finite points and each point equal to the one before. For example, (0,0), (1,0),
// (1,0), (1,1), (0,0) becomes (0,0), (1,0), (1,1).
std::vector<Point> cleaned(const std::vector<Point>& in) {
    std::vector<Point> out;
    out.reserve(in.size());
    for (const auto& p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!out.empty() && std::abs(out.back().x - p.x) < kEps && std::abs(out.back().y - p.y) < kEps)
            continue;
        out.push_back(p);
    }
    // A closed outline given with its first point repeated at the end keeps that vertex once; this
    // loop can shrink a list down to one point.
    while (out.size() > 1 && std::abs(out.front().x - out.back().x) < kEps &&
           std::abs(out.front().y - out.back().y) < kEps)
        out.pop_back();
    return out;
}

// top always has the smaller y, and horizontal edges are never stored, so xAt never divides by
// zero.
struct Edge {
    Point top, bottom;
    double xAt(double y) const {
        const double t = (y - top.y) / (bottom.y - top.y);
        return top.x + (bottom.x - top.x) * t;
    }
};

// Triangles with next to no area are dropped rather than drawn as slivers.
void pushTri(std::vector<Point>& out, const Point& a, const Point& b, const Point& c) {
    if (std::abs(cross(a, b, c)) < 1e-12) return;
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Keeps the part of polygon where sign·(ratio(p) − level) ≥ 0.
std::vector<Point> clipHalf(const std::vector<Point>& poly, const std::array<double, 3>& k, double level,
                            double sign) {
    std::vector<Point> out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % n];
        // Signed distance of each end from the cut line. A vertex on the kept side is kept, and
        // where an edge changes side the crossing point is added. This clips the polygon against
        // one straight line.
        const double da = sign * (k[0] * a.x + k[1] * a.y + k[2] - level);
        const double db = sign * (k[0] * b.x + k[1] * b.y + k[2] - level);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // da and db lie on opposite sides here, so da − db is never zero and t lies in 0…1.
            const double t = da / (da - db);
            out.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
    }
    return out;
}

void appendVertex(GraphicsMesh& mesh, const Point& p, const GradientStop& c) {
    mesh.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), c.r, c.g, c.b, c.a});
}

void appendFan(GraphicsMesh& mesh, const std::vector<Point>& poly, const std::array<double, 3>& k,
               const std::vector<GradientStop>& stops) {
    if (poly.size() < 3) return;
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const auto& p : poly)
        appendVertex(mesh, p, GraphicsTessellator::sample(stops, k[0] * p.x + k[1] * p.y + k[2]));
    // Fan from vertex 0. A triangle clipped by two parallel lines stays convex, so the fan covers
    // it.
    for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + i);
        mesh.indices.push_back(base + i + 1);
    }
}

void appendCircleFan(GraphicsMesh& mesh, const Point& c, double radius, float r, float g, float b, float a) {
    // About one segment per pixel of diameter, kept between 8 and 48. Radius 3 gives ceil(6) = 6,
    // raised to 8; radius 10 gives 20.
    const int segments = std::clamp(static_cast<int>(std::ceil(radius * 2.0)), 8, 48);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({static_cast<float>(c.x), static_cast<float>(c.y), r, g, b, a});
    for (int i = 0; i < segments; ++i) {
        const double t = 2.0 * std::numbers::pi * i / segments;
        mesh.vertices.push_back({static_cast<float>(c.x + radius * std::cos(t)),
                                 static_cast<float>(c.y + radius * std::sin(t)), r, g, b, a});
    }
    for (int i = 0; i < segments; ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + 1 + static_cast<std::uint32_t>(i));
        mesh.indices.push_back(base + 1 + static_cast<std::uint32_t>((i + 1) % segments));
    }
}

} // namespace

// Convex means every turn that is not collinear bends the same way, and the directions turn
// through exactly one full circle in total. Collinear vertices do not set the sign.
bool GraphicsTessellator::isConvex(const std::vector<Point>& outline) {
    const std::size_t n = outline.size();
    if (n < 3) return false;
    int sign = 0;
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % n];
        const Point& c = outline[(i + 2) % n];
        const double z = cross(a, b, c);
        if (std::abs(z) > 1e-12) {
            const int s = z > 0 ? 1 : -1;
            if (sign == 0)
                sign = s;
            else if (s != sign)
                return false;
        }
        const double a1 = std::atan2(b.y - a.y, b.x - a.x);
        const double a2 = std::atan2(c.y - b.y, c.x - b.x);
        // Each turn is folded into −π…π, so a sharp bend counts as a left or right turn, not a
        // turn the long way round.
        double d = a2 - a1;
        while (d > std::numbers::pi) d -= 2 * std::numbers::pi;
        while (d < -std::numbers::pi) d += 2 * std::numbers::pi;
        turning += d;
    }
    // A convex outline turns exactly once; a star-shaped self-crossing one turns more often.
    return sign != 0 && std::abs(std::abs(turning) - 2 * std::numbers::pi) < 1e-3;
}

std::vector<Point> GraphicsTessellator::triangulate(const std::vector<std::vector<Point>>& outlines) {
    std::vector<std::vector<Point>> polys;
    for (const auto& o : outlines) {
        auto c = cleaned(o);
        if (c.size() >= 3) polys.push_back(std::move(c));
    }
    std::vector<Point> out;
    if (polys.empty()) return out;
    // A single convex outline needs no strips: a fan from its first vertex covers it.
    if (polys.size() == 1 && isConvex(polys[0])) {
        const auto& p = polys[0];
        for (std::size_t i = 1; i + 1 < p.size(); ++i) pushTri(out, p[0], p[i], p[i + 1]);
        return out;
    }

    std::vector<Edge> edges;
    std::vector<double> ys;
    for (const auto& p : polys) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point& a = p[i];
            const Point& b = p[(i + 1) % p.size()];
            ys.push_back(a.y);
            // A horizontal edge still gives its height, but in the strips it lies on a boundary,
            // so it never forms a side.
            if (std::abs(a.y - b.y) < kEps) continue;
            edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
        }
    }
    // Heights where two edges cross.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const Edge& e = edges[i];
            const Edge& f = edges[j];
            // Only the height range both edges span can hold a crossing. When the horizontal
            // distance between the edges changes sign across that range, the crossing height is
            // found by linear interpolation.
            const double y0 = std::max(e.top.y, f.top.y), y1 = std::min(e.bottom.y, f.bottom.y);
            if (y1 - y0 <= kEps) continue;
            const double d0 = e.xAt(y0) - f.xAt(y0);
            const double d1 = e.xAt(y1) - f.xAt(y1);
            if ((d0 < 0) != (d1 < 0) && std::abs(d0 - d1) > 1e-12)
                ys.push_back(y0 + (y1 - y0) * d0 / (d0 - d1));
        }
    }
    std::sort(ys.begin(), ys.end());
    // Heights that differ by less than kEps are merged, so no strip is thinner than the tolerance.
    ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return std::abs(a - b) < kEps; }),
             ys.end());

    struct Active {
        double x0, x1, xm;
    };
    std::vector<Active> active;
    // No two edges cross inside a strip, because every crossing height is a strip boundary. So the
    // edge order at the middle height holds across the whole strip. Under even-odd, the spans
    // between edges 0–1, 2–3 and so on are inside, and each becomes a trapezoid of two triangles.
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const double y0 = ys[k], y1 = ys[k + 1];
        if (y1 - y0 < kEps) continue;
        const double ym = 0.5 * (y0 + y1);
        active.clear();
        for (const auto& e : edges)
            if (e.top.y < ym && e.bottom.y > ym) active.push_back({e.xAt(y0), e.xAt(y1), e.xAt(ym)});
        std::sort(active.begin(), active.end(), [](const Active& a, const Active& b) { return a.xm < b.xm; });
        // An odd edge left over at the right has no partner and adds nothing.
        for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
            const Active& l = active[i];
            const Active& r = active[i + 1];
            const Point a(l.x0, y0), b(r.x0, y0), c(r.x1, y1), d(l.x1, y1);
            pushTri(out, a, b, c);
            pushTri(out, a, c, d);
        }
    }
    return out;
}

void GraphicsTessellator::appendSolid(GraphicsMesh& mesh, const std::vector<Point>& triangles, float r,
                                      float g, float b, float a) {
    // Each point becomes its own vertex with consecutive indices; no vertex is shared between
    // triangles.
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const auto& p : triangles) {
        mesh.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), r, g, b, a});
        mesh.indices.push_back(base++);
    }
}

GradientStop GraphicsTessellator::sample(const std::vector<GradientStop>& stops, double ratio) {
    // With no stops the result is transparent black.
    if (stops.empty()) return {ratio, 0, 0, 0, 0};
    // The negated test also sends NaN to the first stop.
    if (!(ratio > stops.front().ratio)) return stops.front();
    if (ratio >= stops.back().ratio) return stops.back();
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const auto& s0 = stops[i];
        const auto& s1 = stops[i + 1];
        if (ratio <= s1.ratio) {
            const double span = s1.ratio - s0.ratio;
            // Two stops with the same ratio give t = 1, so the later colour starts there as a hard
            // edge. Stops 0 (red) and 255 (blue) at ratio 127.5 give t = 0.5, halfway between
            // them.
            const float t = span > 0 ? static_cast<float>((ratio - s0.ratio) / span) : 1.0f;
            return {ratio, s0.r + (s1.r - s0.r) * t, s0.g + (s1.g - s0.g) * t, s0.b + (s1.b - s0.b) * t,
                    s0.a + (s1.a - s0.a) * t};
        }
    }
    return stops.back();
}

void GraphicsTessellator::appendLinearGradient(GraphicsMesh& mesh, const std::vector<Point>& triangles,
                                               const std::array<double, 3>& k,
                                               const std::vector<GradientStop>& stops) {
    // Triangles are read three points at a time; leftover points that do not make a whole triangle
    // are ignored.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::vector<Point> tri{triangles[t], triangles[t + 1], triangles[t + 2]};
        // Bands: below the first stop, between each pair of stops, above the last.
        for (std::size_t band = 0; band <= stops.size(); ++band) {
            std::vector<Point> poly = tri;
            // Keeps the part at or above the lower stop of this band. Band 0 has no lower stop,
            // and the last band, numbered stops.size(), has no upper one. So n stops give n + 1
            // pieces, and within each piece the ratio runs between two neighbouring stops, where
            // per-vertex colours interpolate exactly.
            if (band > 0) poly = clipHalf(poly, k, stops[band - 1].ratio, 1.0);
            // Keeps the part at or below the band's upper stop; a piece already emptied by the
            // first cut is skipped.
            if (poly.size() >= 3 && band < stops.size()) poly = clipHalf(poly, k, stops[band].ratio, -1.0);
            appendFan(mesh, poly, k, stops);
        }
    }
}

void GraphicsTessellator::appendRadialGradient(GraphicsMesh& mesh, const std::vector<Point>& triangles,
                                               const Matrix& inverse,
                                               const std::vector<GradientStop>& stops) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const auto& p : triangles) {
        const Point q = inverse.transformPoint(p);
        // Colour is sampled only at the vertices and interpolated between them. A point whose
        // gradient-space distance is 409.6 gets ratio 127.5.
        const double ratio = 255.0 * std::sqrt(q.x * q.x + q.y * q.y) / 819.2;
        appendVertex(mesh, p, sample(stops, ratio));
        mesh.indices.push_back(base++);
    }
}

void GraphicsTessellator::appendStroke(GraphicsMesh& mesh, const std::vector<Point>& rawPoints, bool closed,
                                       double width, bool roundCaps, float r, float g, float b, float a) {
    std::vector<Point> points = cleaned(rawPoints);
    if (points.empty()) return;
    // A width that is zero, negative or NaN becomes 1 pixel.
    if (!(width > 0)) width = 1.0;
    const double hw = width * 0.5;
    const bool round = width > 1.5;
    // A single point draws only a dot, and only when round caps are asked for and the line is wide
    // enough to be round.
    if (points.size() == 1) {
        if (round && roundCaps) appendCircleFan(mesh, points[0], hw, r, g, b, a);
        return;
    }
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        if (len < kEps) continue;
        // The normal is scaled to half the width. Each segment becomes its own rectangle of four
        // corners and two triangles, and segments meet without mitres; round joins cover the gaps.
        const double nx = -dy / len * hw, ny = dx / len * hw;
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        auto v = [&](double x, double y) {
            mesh.vertices.push_back({static_cast<float>(x), static_cast<float>(y), r, g, b, a});
        };
        v(p.x + nx, p.y + ny);
        v(q.x + nx, q.y + ny);
        v(q.x - nx, q.y - ny);
        v(p.x - nx, p.y - ny);
        for (std::uint32_t idx : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + idx);
    }
    if (round) {
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Only an open line has ends, which take caps. On a closed line every vertex is a
            // join.
            const bool end = !closed && (i == 0 || i + 1 == n);
            if (end) {
                if (roundCaps) appendCircleFan(mesh, points[i], hw, r, g, b, a);
                continue;
            }
            // A join only where the line turns noticeably: along a flattened curve the segments
            // meet almost straight, and a disc there would show as a darker dot under alpha.
            const Point& p = points[(i + n - 1) % n];
            const Point& q = points[i];
            const Point& s = points[(i + 1) % n];
            const double turn =
                std::abs(std::atan2(cross(p, q, s), (q.x - p.x) * (s.x - q.x) + (q.y - p.y) * (s.y - q.y)));
            if (turn > 0.35) appendCircleFan(mesh, q, hw, r, g, b, a);
        }
    }
}

bool GraphicsTessellator::pointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    // The point is inside, or on an edge, when no two cross products have opposite signs. This
    // works for either winding.
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

bool GraphicsTessellator::pointInMesh(const GraphicsMesh& mesh, double x, double y) {
    const Point p(x, y);
    // Walks the index list in threes and stops at the first triangle that contains the point.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        if (pointInTriangle(p, {a.x, a.y}, {b.x, b.y}, {c.x, c.y})) return true;
    }
    return false;
}

} // namespace platform
