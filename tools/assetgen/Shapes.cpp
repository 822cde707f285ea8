/*
 * Builds and draws shaded 2D primitives. The capsule, ellipse, polygon and box constructors fill
 * in a Prim. primInside tests whether a point is covered, primNormal gives a flat surface normal
 * whose length is at most 1, and primBounds gives a padded box to scan. drawPart takes each prim
 * in turn over that box: it runs an outline pass with the shapes grown by one pixel, then a fill
 * pass that turns the normal into one of four tones through toneFor. Because all of a part's
 * outlines are drawn before its fills, each fill covers the inner side of the outline and only a
 * one-pixel rim is left.
 */
#include "Shapes.h"

#include <algorithm>
#include <limits>

namespace assetgen {

Prim capsule(Vec2 a, Vec2 b, double ra, double rb) {
    Prim p;
    p.kind = PrimKind::Capsule;
    p.a = a;
    p.b = b;
    p.ra = ra;
    // A negative rb means both ends get the radius ra.
    p.rb = rb < 0 ? ra : rb;
    return p;
}

Prim ellipse(Vec2 c, double rx, double ry, double angle) {
    Prim p;
    p.kind = PrimKind::Ellipse;
    p.a = c;
    p.ra = rx;
    p.rb = ry;
    p.angle = angle;
    return p;
}

Prim polygon(std::vector<Vec2> pts, double bevel) {
    Prim p;
    p.kind = PrimKind::Polygon;
    p.pts = std::move(pts);
    // The bevel is kept in ra; for polygons primNormal reads it as the width of the shaded rim
    // along the edges.
    p.ra = bevel;
    return p;
}

Prim box(Vec2 c, double hw, double hh, double angle, double bevel) {
    // The corners are rotated about the centre, so a box is an ordinary polygon; its kind is Box,
    // but every switch here treats it the same as Polygon.
    std::vector<Vec2> pts = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (Vec2& v : pts) v = c + rotated(v, angle);
    Prim p = polygon(std::move(pts), bevel);
    p.kind = PrimKind::Box;
    return p;
}

namespace {

struct Nearest {
    double dist = std::numeric_limits<double>::max();
    Vec2 normal;
};

// Distance from q to the polygon's edges with the outward normal of the nearest edge.
Nearest nearestEdge(const std::vector<Vec2>& pts, Vec2 q) {
    // Twice the signed area by the shoelace sum; only its sign is used, to tell the winding, and
    // zero area counts as positive.
    double area = 0;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    const double orient = area >= 0 ? 1.0 : -1.0;
    Nearest best;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[j], b = pts[i];
        const Vec2 ab = b - a;
        // Edges of zero length (repeated points) would divide by zero; the floor makes t come out
        // as 0, so the distance is just the distance to that point.
        const double len2 = std::max(dot(ab, ab), 1e-12);
        const double t = std::clamp(dot(q - a, ab) / len2, 0.0, 1.0);
        const double d = length(q - (a + ab * t));
        if (d < best.dist) {
            best.dist = d;
            // With y pointing down, a positive signed area means clockwise on screen.
            best.normal = normalized(Vec2{ab.y, -ab.x}) * (-orient);
        }
    }
    return best;
}

bool insidePoly(const std::vector<Vec2>& pts, Vec2 q) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        // The half-open test counts a vertex shared by two edges only once and never picks a
        // horizontal edge, so the division below cannot be by zero. This is the even-odd rule
        // along a ray toward +x.
        if ((a.y > q.y) != (b.y > q.y)) {
            const double xc = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (q.x < xc) in = !in;
        }
    }
    return in;
}

} // namespace

bool primInside(const Prim& p, Vec2 q, double grow) {
    switch (p.kind) {
    case PrimKind::Capsule: {
        const Vec2 ab = p.b - p.a;
        const double len2 = std::max(dot(ab, ab), 1e-12);
        const double t = std::clamp(dot(q - p.a, ab) / len2, 0.0, 1.0);
        // The radius changes linearly along the segment: with ra 4, rb 2 and q level with the
        // midpoint, t is 0.5 and r is 3.
        const double r = p.ra + (p.rb - p.ra) * t;
        return length(q - (p.a + ab * t)) <= r + grow;
    }
    case PrimKind::Ellipse: {
        const Vec2 d = rotated(q - p.a, -p.angle);
        // grow is added to both semi-axes, which is close to a true offset but not exact for long,
        // thin ellipses.
        const double u = d.x / (p.ra + grow), v = d.y / (p.rb + grow);
        return u * u + v * v <= 1.0;
    }
    case PrimKind::Polygon:
    case PrimKind::Box:
        if (p.pts.size() < 3) return false;
        if (insidePoly(p.pts, q)) return true;
        // Points outside a polygon only count when the shape is grown, and then when they lie
        // within grow of an edge.
        return grow > 0 && nearestEdge(p.pts, q).dist <= grow;
    }
    return false;
}

Vec2 primNormal(const Prim& p, Vec2 q) {
    // A flat prim gets a zero normal, so toneFor shades it as facing the viewer.
    if (p.flat) return {0, 0};
    switch (p.kind) {
    case PrimKind::Capsule: {
        const Vec2 ab = p.b - p.a;
        const double len2 = std::max(dot(ab, ab), 1e-12);
        const double tr = dot(q - p.a, ab) / len2;
        const double t = std::clamp(tr, 0.0, 1.0);
        // The 0.5 floor keeps tiny radii from blowing up the normal. Outline pixels lie up to one
        // pixel outside the shape, so their normal is cut back to length 1.
        const double r = std::max(p.ra + (p.rb - p.ra) * t, 0.5);
        Vec2 n = (q - (p.a + ab * t)) * (1.0 / r);
        const double l = length(n);
        if (l > 1) n = n * (1.0 / l);
        return n;
    }
    case PrimKind::Ellipse: {
        const Vec2 d = rotated(q - p.a, -p.angle);
        // The offset is divided by each semi-axis in the ellipse's own frame and then rotated
        // back, which gives a cheap normal, not a true geometric one.
        Vec2 u{d.x / std::max(p.ra, 0.5), d.y / std::max(p.rb, 0.5)};
        const double l = length(u);
        if (l > 1) u = u * (1.0 / l);
        return rotated(u, p.angle);
    }
    case PrimKind::Polygon:
    case PrimKind::Box: {
        const Nearest n = nearestEdge(p.pts, q);
        const double bevel = std::max(p.ra, 0.01);
        // Deeper inside than the bevel a polygon is flat. Within the bevel the normal leans
        // outward toward the nearest edge: with bevel 4 and distance 1 its length is 0.95 × 0.75 ≈
        // 0.71.
        if (n.dist >= bevel) return {0, 0};
        return n.normal * (0.95 * (1.0 - n.dist / bevel));
    }
    }
    return {0, 0};
}

void primBounds(const Prim& p, double& x0, double& y0, double& x1, double& y1) {
    switch (p.kind) {
    case PrimKind::Capsule: {
        // The 2-pixel pad covers the one-pixel outline growth plus rounding. An ellipse gets a
        // square of its larger radius, which holds it at any angle.
        const double r = std::max(p.ra, p.rb) + 2;
        x0 = std::min(p.a.x, p.b.x) - r;
        x1 = std::max(p.a.x, p.b.x) + r;
        y0 = std::min(p.a.y, p.b.y) - r;
        y1 = std::max(p.a.y, p.b.y) + r;
        return;
    }
    case PrimKind::Ellipse: {
        const double r = std::max(p.ra, p.rb) + 2;
        x0 = p.a.x - r;
        x1 = p.a.x + r;
        y0 = p.a.y - r;
        y1 = p.a.y + r;
        return;
    }
    case PrimKind::Polygon:
    case PrimKind::Box:
        x0 = y0 = std::numeric_limits<double>::max();
        x1 = y1 = -std::numeric_limits<double>::max();
        for (const Vec2& v : p.pts) {
            x0 = std::min(x0, v.x - 2);
            y0 = std::min(y0, v.y - 2);
            x1 = std::max(x1, v.x + 2);
            y1 = std::max(y1, v.y + 2);
        }
        // With no points the box collapses to (0, 0); primInside still rejects that pixel because
        // a polygon needs at least three points.
        if (p.pts.empty()) x0 = y0 = x1 = y1 = 0;
        return;
    }
}

int toneFor(Vec2 n, const Light& light) {
    const double ll = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    // The disc normal is lifted onto a unit hemisphere: a zero normal gives nz 1, and a normal of
    // length 1 gives nz 0, facing sideways.
    const double nz = std::sqrt(std::max(0.0, 1.0 - dot(n, n)));
    // The cosine against the normalised light is cut into tones 1 to 4 at 0.28, 0.74 and 0.95.
    const double d = (n.x * light.x + n.y * light.y + nz * light.z) / ll;
    if (d < 0.28) return 1;
    if (d < 0.74) return 2;
    if (d < 0.95) return 3;
    return 4;
}

void drawPart(Canvas& c, const Part& part, const Light& light) {
    const Ramp r = part.far ? farSide(part.ramp) : part.ramp;
    auto forEachPixel = [&](const Prim& p, auto&& f) {
        double x0, y0, x1, y1;
        primBounds(p, x0, y0, x1, y1);
        // The scan box is clamped to the canvas, so prims that run past the edges are cut off
        // safely.
        const int ix0 = std::max(static_cast<int>(std::floor(x0)), 0);
        const int iy0 = std::max(static_cast<int>(std::floor(y0)), 0);
        const int ix1 = std::min(static_cast<int>(std::ceil(x1)), c.width() - 1);
        const int iy1 = std::min(static_cast<int>(std::ceil(y1)), c.height() - 1);
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) f(x, y, Vec2{x + 0.5, y + 0.5});
    };
    // The outline pass uses a growth of one pixel; the fill pass below then paints over everything
    // except that outer ring.
    if (part.outline)
        for (const Prim& p : part.prims)
            forEachPixel(p, [&](int x, int y, Vec2 q) {
                if (primInside(p, q, 1.0)) c.set(x, y, r.outline);
            });
    for (const Prim& p : part.prims)
        forEachPixel(p, [&](int x, int y, Vec2 q) {
            if (!primInside(p, q, 0.0)) return;
            // A nonzero solid colour skips shading altogether.
            if (p.solid) {
                c.set(x, y, p.solid);
                return;
            }
            int t = toneFor(primNormal(p, q), light);
            // Tone 4 is kept for glossy parts; the clamp below also caps the biases at 3 for parts
            // that are not glossy.
            if (t == 4 && !part.glossy) t = 3;
            t = std::clamp(t + p.toneBias + part.toneBias, 1, part.glossy ? 4 : 3);
            c.set(x, y, r.tone(t));
        });
}

void drawParts(Canvas& c, const std::vector<Part>& parts, const Light& light) {
    for (const Part& p : parts) drawPart(c, p, light);
}

void transformParts(std::vector<Part>& parts, const Xform& xf) {
    for (Part& part : parts)
        for (Prim& p : part.prims) {
            p.a = xf.apply(p.a);
            p.b = xf.apply(p.b);
            for (Vec2& v : p.pts) v = xf.apply(v);
            p.angle += xf.angle;
            if (xf.sx < 0 && (p.kind == PrimKind::Ellipse)) p.angle = -p.angle + 2 * xf.angle;
        }
}

} // namespace assetgen
