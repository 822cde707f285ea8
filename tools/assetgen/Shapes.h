#pragma once
// Shaded, outlined shapes: the building blocks of figures, props and vehicles.
//
// A Part is a group of primitives sharing one material ramp. Drawing a part first paints its
// outline (every primitive grown by one pixel, in the ramp's outline tone) and then its fill, each
// pixel's tone chosen from a pseudo 3-D normal lit from the upper left and slightly in front. Parts
// drawn later overlap earlier ones with their own outline, which keeps overlapping limbs readable.
#include <vector>

#include "Canvas.h"

namespace assetgen {

enum class PrimKind { Capsule, Ellipse, Polygon, Box };

struct Prim {
    PrimKind kind = PrimKind::Capsule;
    // Capsule: a to b with radii ra (at a) and rb (at b). Ellipse: centre a, radii (ra, rb), angle.
    // Box: polygon with flat shading but bevelled edges. Polygon: pts, bevel width in ra.
    Vec2 a;
    Vec2 b;
    double ra = 1;
    double rb = 1;
    double angle = 0;
    std::vector<Vec2> pts;
    // Tone offset for this primitive (-1 darker, +1 lighter).
    int toneBias = 0;
    // Flat: skip the normal and use the base tone (plus bias).
    bool flat = false;
    // Override colour (ignores ramp shading) when non-zero.
    Argb solid = 0;
};

Prim capsule(Vec2 a, Vec2 b, double ra, double rb = -1);
Prim ellipse(Vec2 c, double rx, double ry, double angle = 0);
Prim polygon(std::vector<Vec2> pts, double bevel = 2.5);
// A rectangle centred at c with half sizes (hw, hh), rotated by angle.
Prim box(Vec2 c, double hw, double hh, double angle = 0, double bevel = 2.0);

struct Part {
    std::vector<Prim> prims;
    Ramp ramp;
    bool outline = true;
    // Tone bias for the whole part.
    int toneBias = 0;
    // When set, pixels get only the darker half of the shading (far-side limbs).
    bool far = false;
    // Shiny materials (metal, glass) also use the ramp's highlight tone.
    bool glossy = false;
};

// The light: a direction in screen space (x right, y down) plus a component towards the viewer.
struct Light {
    double x = -0.48;
    double y = -0.62;
    double z = 0.62;
};

// Inside test with an optional growth (for outlines), at pixel centre p.
bool primInside(const Prim& p, Vec2 q, double grow);
// Pseudo-normal in screen space (length ≤ 1; the remainder points at the viewer).
Vec2 primNormal(const Prim& p, Vec2 q);
// Bounding box (with margin).
void primBounds(const Prim& p, double& x0, double& y0, double& x1, double& y1);

// Tone index 1..4 for a normal under the light.
int toneFor(Vec2 n, const Light& light);

void drawPart(Canvas& c, const Part& part, const Light& light = Light());
void drawParts(Canvas& c, const std::vector<Part>& parts, const Light& light = Light());

// Transforms every point of a primitive (used to rotate whole figures when they fall).
struct Xform {
    Vec2 pivot;
    double angle = 0;
    Vec2 offset;
    double sx = 1;
    Vec2 apply(Vec2 p) const {
        Vec2 d = p - pivot;
        d.x *= sx;
        return pivot + rotated(d, angle) + offset;
    }
};
void transformParts(std::vector<Part>& parts, const Xform& xf);

} // namespace assetgen
