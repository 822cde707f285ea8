#pragma once
// Turns outlines and lines into coloured triangles for Graphics. Pure geometry, shared by the
// GPU renderer, the bitmap rasteriser and hit tests, so all three agree on what a shape covers.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/geom/Point.h"

namespace platform {

struct GradientStop {
    double ratio; // 0 … 255
    float r, g, b, a;
};

class GraphicsTessellator {
public:
    // Triangles (three points each, back to back) covering the even-odd interior of the
    // outlines. A single convex outline becomes a fan; anything else is cut into trapezoids
    // between the heights of the vertices and edge crossings.
    static std::vector<Point> triangulate(const std::vector<std::vector<Point>>& outlines);

    static bool isConvex(const std::vector<Point>& outline);

    // Appends triangles in one colour.
    static void appendSolid(GraphicsMesh& mesh, const std::vector<Point>& triangles, float r, float g,
                            float b, float a);

    // Appends triangles shaded by a gradient whose position at p is ratio(p) = k[0]·x + k[1]·y +
    // k[2] (linear gradients). Each triangle is cut at the stops so that the colours between two
    // stops interpolate exactly; beyond the end stops the end colours hold.
    static void appendLinearGradient(GraphicsMesh& mesh, const std::vector<Point>& triangles,
                                     const std::array<double, 3>& k, const std::vector<GradientStop>& stops);

    // Appends triangles shaded per vertex by a radial gradient: ratio = 255 · |inverse(p)| / 819.2.
    static void appendRadialGradient(GraphicsMesh& mesh, const std::vector<Point>& triangles,
                                     const Matrix& inverseGradientMatrix,
                                     const std::vector<GradientStop>& stops);

    // Appends a line along points (closing back to the first when closed) of the given width,
    // with round joins and, when roundCaps, round ends (for widths above 1.5 pixels).
    static void appendStroke(GraphicsMesh& mesh, const std::vector<Point>& points, bool closed, double width,
                             bool roundCaps, float r, float g, float b, float a);

    // The gradient's colour at a ratio.
    static GradientStop sample(const std::vector<GradientStop>& stops, double ratio);

    static bool pointInMesh(const GraphicsMesh& mesh, double x, double y);
    static bool pointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c);
};

} // namespace platform
