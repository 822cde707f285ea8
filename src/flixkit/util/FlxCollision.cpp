/*
 * Pixel-level overlap tests between two sprites and between a point and a sprite, plus wall blocks
 * around a camera. pixelPerfectCheck rejects on screen boxes first, then either compares frame
 * pixels directly when both sprites are upright and unscaled, or maps each shared screen pixel
 * back through inverted draw matrices into both frames. Corners, matrices and boxes from each
 * check go into the class's static fields, which hold the last check's values until resetStatics
 * clears them. registerFlxCollisionStatics exposes the constants and the three functions by name
 * through StaticClass.
 */
#include "flixkit/util/FlxCollision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/StaticClass.h"
#include "flixkit/tile/FlxTileblock.h"
#include "flixkit/util/FlxMath.h"
#include "flixkit/util/FlxRect.h"
#include "platform/Std.h"

namespace flixkit {

// Scratch fields overwritten by pixelPerfectCheck: screen corners, draw matrices (only overlap
// offsets on the upright path) and boxes.
platform::Point FlxCollision::pointA;
platform::Point FlxCollision::pointB;
platform::Point FlxCollision::centerA;
platform::Point FlxCollision::centerB;
platform::Matrix FlxCollision::matrixA;
platform::Matrix FlxCollision::matrixB;
platform::Matrix FlxCollision::testMatrix;
platform::Rectangle FlxCollision::boundsA;
platform::Rectangle FlxCollision::boundsB;

namespace {

// A frame bitmap read in place: alpha of a pixel, 0 outside the bitmap.
struct AlphaView {
    // Stays null without a bitmap or pixel buffer, leaving width and height 0 so every lookup
    // returns 0.
    const std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;

    explicit AlphaView(const platform::BitmapData* bitmap) {
        if (!bitmap) return;
        pixels = bitmap->pixels();
        if (!pixels) return;
        width = bitmap->width();
        height = bitmap->height();
    }
    std::int32_t at(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        // Rows are width pixels apart, and alpha is the top byte of each 32-bit pixel.
        return static_cast<std::int32_t>(pixels[static_cast<std::size_t>(y) * width + x] >> 24);
    }
};

bool usable(const FlxSprite& s) {
    // All four component points must exist, since both test paths dereference them.
    return s.scrollFactor && s.offset && s.origin && s.scale;
}

// Upright and at its frame size (pre-rotated sheets already show their angle).
bool upright(const FlxSprite& s) {
    return (s.angle == 0 || s.bakedRotationAngle > 0) && s.scale->x == 1 && s.scale->y == 1;
}

// Top-left corner of the unturned frame on screen: the position less the camera's scroll (whole
// pixels, as seen through the sprite's scroll factor) and the offset.
platform::Point screenCorner(const FlxSprite& s, double scrollX, double scrollY) {
    // Example: x 100, scroll 10.7, scroll factor 0.5 and offset 2 give 100 - trunc(5.35) - 2 = 93.
    return {s.x - std::trunc(scrollX * s.scrollFactor->x) - s.offset->x,
            s.y - std::trunc(scrollY * s.scrollFactor->y) - s.offset->y};
}

// Frame pixels → screen: about the origin, scaled, then turned, as the sprite is drawn.
platform::Matrix frameToScreen(const FlxSprite& s, const platform::Point& corner) {
    platform::Matrix m;
    // Order matters: move the origin to zero, scale, rotate, then move it back and onto the
    // corner; a baked rotation is skipped because the frame already shows it.
    m.translate(-s.origin->x, -s.origin->y);
    m.scale(s.scale->x, s.scale->y);
    if (s.angle != 0 && s.bakedRotationAngle <= 0) m.rotate(s.angle * (std::numbers::pi / 180.0));
    m.translate(corner.x + s.origin->x, corner.y + s.origin->y);
    return m;
}

platform::Rectangle screenBox(const platform::Matrix& m, double w, double h) {
    // All four corners are needed because after rotation any of them can be the extreme on either
    // axis.
    const platform::Point corners[4] = {m.transformPoint({0, 0}), m.transformPoint({w, 0}),
                                        m.transformPoint({0, h}), m.transformPoint({w, h})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool invertible(const platform::Matrix& m) {
    // A zero or non-finite determinant, or a non-finite translation, would leave no usable inverse
    // for mapping screen pixels back.
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Both upright and unscaled: the frames are compared directly over the overlap of their boxes,
// even-numbered pixels of the area first, then the odd ones.
bool checkUpright(const FlxSprite& a, const FlxSprite& b, std::int32_t tolerance, double iw, double ih) {
    const std::int32_t ow = static_cast<std::int32_t>(iw);
    const std::int32_t oh = static_cast<std::int32_t>(ih);
    // On this path the matrices hold only the overlap's offset within each frame, so negating tx
    // and ty recovers it.
    const std::int32_t ax = static_cast<std::int32_t>(-FlxCollision::matrixA.tx);
    const std::int32_t ay = static_cast<std::int32_t>(-FlxCollision::matrixA.ty);
    const std::int32_t bx = static_cast<std::int32_t>(-FlxCollision::matrixB.tx);
    const std::int32_t by = static_cast<std::int32_t>(-FlxCollision::matrixB.ty);
    // The bounds are rewritten in frame coordinates, each the size of the overlap.
    FlxCollision::boundsA = {static_cast<double>(ax), static_cast<double>(ay), static_cast<double>(ow),
                             static_cast<double>(oh)};
    FlxCollision::boundsB = {static_cast<double>(bx), static_cast<double>(by), static_cast<double>(ow),
                             static_cast<double>(oh)};
    const AlphaView pa(a.framePixels.get());
    const AlphaView pb(b.framePixels.get());
    // Walks the overlap as one sequence of ow × oh cells, stepping by 2 from 0 and then from 1.
    // Example: with ow = 3 the first pass visits (0,0), (2,0), (1,1), (0,2); with ow = 1, start 1
    // begins at row 1.
    for (std::int32_t start = 0; start < 2; ++start) {
        std::int32_t row = 0;
        std::int32_t col = start;
        while (col >= ow) {
            col -= ow;
            ++row;
        }
        while (row < oh) {
            // A cell counts only when both frames reach the tolerance there; the first such cell
            // ends the search.
            if (pa.at(ax + col, ay + row) >= tolerance && pb.at(bx + col, by + row) >= tolerance) return true;
            col += 2;
            while (col >= ow) {
                col -= ow;
                ++row;
            }
        }
    }
    return false;
}

// Either sprite turned or scaled: every screen pixel whose centre lies in both transformed boxes is
// mapped back into both frames (nearest pixel, as drawing samples them).
bool checkTransformed(const FlxSprite& a, const FlxSprite& b, std::int32_t tolerance,
                      const platform::Matrix& toA, const platform::Matrix& toB,
                      const platform::Rectangle& area) {
    const AlphaView pa(a.framePixels.get());
    const AlphaView pb(b.framePixels.get());
    if (!pa.pixels || !pb.pixels) return false;
    // Pixel centres c + 0.5 inside [x, x + width].
    const double firstCol = std::ceil(area.x - 0.5);
    // Example: area.x 2.3 and width 3 give columns 2 to 4, whose centres 2.5, 3.5 and 4.5 lie
    // within 2.3..5.3.
    const double lastCol = std::floor(area.x + area.width - 0.5);
    const double firstRow = std::ceil(area.y - 0.5);
    const double lastRow = std::floor(area.y + area.height - 0.5);
    if (!(firstCol <= lastCol && firstRow <= lastRow)) return false;
    const auto inFrame = [](double u, double v, const AlphaView& view, std::int32_t tol) {
        // Written negated so NaN coordinates fail; since u and v are non-negative here, truncation
        // picks the pixel containing the point.
        if (!(u >= 0 && v >= 0 && u < view.width && v < view.height)) return false;
        return view.at(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v)) >= tol;
    };
    for (double row = firstRow; row <= lastRow; ++row) {
        const double cy = row + 0.5;
        double cx = firstCol + 0.5;
        // Frame coordinates at the row's first centre; each step right adds the inverse's a and b
        // terms instead of a full multiply.
        double ua = toA.a * cx + toA.c * cy + toA.tx;
        double va = toA.b * cx + toA.d * cy + toA.ty;
        double ub = toB.a * cx + toB.c * cy + toB.tx;
        double vb = toB.b * cx + toB.d * cy + toB.ty;
        for (double col = firstCol; col <= lastCol; ++col) {
            if (inFrame(ua, va, pa, tolerance) && inFrame(ub, vb, pb, tolerance)) return true;
            ua += toA.a;
            va += toA.b;
            ub += toB.a;
            vb += toB.b;
        }
    }
    return false;
}

} // namespace

bool FlxCollision::pixelPerfectCheck(const Ref<FlxSprite>& Contact, const Ref<FlxSprite>& Target,
                                     std::int32_t AlphaTolerance, Ref<FlxCamera> Camera) {
    // Null sprites or missing component points count as no collision.
    if (!Contact || !Target || !usable(*Contact) || !usable(*Target)) return false;
    if (!Camera) Camera = FlxG::camera;
    // With no camera at all, or no scroll point, the scroll is 0.
    const double scrollX = Camera && Camera->scroll ? Camera->scroll->x : 0;
    const double scrollY = Camera && Camera->scroll ? Camera->scroll->y : 0;

    pointA = screenCorner(*Contact, scrollX, scrollY);
    pointB = screenCorner(*Target, scrollX, scrollY);

    // Both must be upright for the direct comparison; one turned or scaled sprite sends both
    // through the matrix path.
    if (upright(*Contact) && upright(*Target)) {
        boundsA = {pointA.x, pointA.y, static_cast<double>(Contact->frameWidth),
                   static_cast<double>(Contact->frameHeight)};
        boundsB = {pointB.x, pointB.y, static_cast<double>(Target->frameWidth),
                   static_cast<double>(Target->frameHeight)};
        const double ix = std::max(boundsA.x, boundsB.x);
        const double iy = std::max(boundsA.y, boundsB.y);
        const double iw = std::min(boundsA.x + boundsA.width, boundsB.x + boundsB.width) - ix;
        const double ih = std::min(boundsA.y + boundsA.height, boundsB.y + boundsB.height) - iy;
        // The boxes first: most pairs end here, before any pixel is touched.
        if (!(iw >= 1 && ih >= 1)) return false;
        // tx and ty are the negated offset of the overlap's corner inside each frame, which
        // checkUpright reads back.
        matrixA = platform::Matrix(1, 0, 0, 1, -(ix - boundsA.x), -(iy - boundsA.y));
        matrixB = platform::Matrix(1, 0, 0, 1, -(ix - boundsB.x), -(iy - boundsB.y));
        // Frames are refreshed only once the boxes overlap, and before their pixels are read.
        Contact->calcFrame(true);
        Target->calcFrame(true);
        return checkUpright(*Contact, *Target, AlphaTolerance, iw, ih);
    }

    centerA = {Contact->origin->x, Contact->origin->y};
    centerB = {Target->origin->x, Target->origin->y};
    matrixA = frameToScreen(*Contact, pointA);
    matrixB = frameToScreen(*Target, pointB);
    // A sprite scaled to 0 cannot be mapped back, so it never collides.
    if (!invertible(matrixA) || !invertible(matrixB)) return false;
    boundsA = screenBox(matrixA, Contact->frameWidth, Contact->frameHeight);
    boundsB = screenBox(matrixB, Target->frameWidth, Target->frameHeight);
    // The shared part of the two screen boxes; only screen pixels inside it are tested.
    const platform::Rectangle area = boundsA.intersection(boundsB);
    if (!(area.width > 0 && area.height > 0)) return false;
    Contact->calcFrame(true);
    Target->calcFrame(true);
    platform::Matrix toA = matrixA;
    // The inverses map screen pixel centres back into each frame; testMatrix holds B's.
    toA.invert();
    testMatrix = matrixB;
    testMatrix.invert();
    return checkTransformed(*Contact, *Target, AlphaTolerance, toA, testMatrix, area);
}

bool FlxCollision::pixelPerfectPointCheck(std::int32_t PointX, std::int32_t PointY,
                                          const Ref<FlxSprite>& Target, std::int32_t AlphaTolerance) {
    if (!Target) return false;
    // Points outside the box built from the floored position and truncated size are rejected
    // before the frame is touched.
    if (!FlxMath::pointInCoordinates(PointX, PointY, std::floor(Target->x), std::floor(Target->y),
                                     std::trunc(Target->width), std::trunc(Target->height)))
        return false;
    Target->calcFrame(true);
    if (!Target->framePixels) return false;
    // The point's offset from the sprite's position, floored, is the frame pixel read.
    const std::uint32_t pixel = Target->framePixels->getPixel32(platform::Std::floorInt(PointX - Target->x),
                                                                platform::Std::floorInt(PointY - Target->y));
    const std::int32_t a = static_cast<std::int32_t>((pixel >> 24) & 0xFF);
    // Pixel alpha is scaled by the sprite's alpha: 200 at sprite alpha 0.5 gives 100, then
    // compared with the tolerance.
    return platform::Std::toInt(a * Target->alpha) >= AlphaTolerance;
}

Ref<FlxGroup> FlxCollision::createCameraWall(const Ref<FlxCamera>& Camera, std::int32_t Placement,
                                             std::int32_t Thickness, bool AdjustWorldBounds) {
    auto group = std::make_shared<FlxGroup>(4);
    // A null camera gives an empty group.
    if (!Camera) return group;
    const double cx = Camera->x;
    const double cy = Camera->y;
    const std::int32_t cw = Camera->width;
    const std::int32_t ch = Camera->height;
    const std::int32_t t = Thickness;
    // Positions are floored to whole pixels before the blocks are built.
    const auto f = [](double v) { return platform::Std::floorInt(v); };
    const auto block = [](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        return std::make_shared<FlxTileblock>(x, y, w, h);
    };

    Ref<FlxTileblock> left, right, top, bottom;
    // Inside: all four blocks lie within the camera's rectangle, the side walls shortened by the
    // top and bottom. Example: camera 0, 0, 320 × 240 with thickness 10 gives left 0,10 10×220,
    // right 310,10 10×220, top 0,0 320×10 and bottom 0,230 320×10.
    if (Placement == CAMERA_WALL_INSIDE) {
        left = block(f(cx), f(cy + t), t, ch - 2 * t);
        right = block(f(cx + cw - t), f(cy + t), t, ch - 2 * t);
        top = block(f(cx), f(cy), cw, t);
        bottom = block(f(cx), f(cy) + ch - t, cw, t);
        if (AdjustWorldBounds && FlxG::worldBounds) FlxG::worldBounds->set(cx, cy, cw, ch);
    } else if (Placement == CAMERA_WALL_OUTSIDE) {
        left = block(f(cx - t), f(cy + t), t, ch - 2 * t);
        right = block(f(cx + cw), f(cy + t), t, ch - 2 * t);
        top = block(f(cx - t), f(cy - t), cw + 2 * t, t);
        bottom = block(f(cx - t), f(cy) + ch, cw + 2 * t, t);
        if (AdjustWorldBounds && FlxG::worldBounds)
            FlxG::worldBounds->set(cx - t, cy - t, cw + 2 * t, ch + 2 * t);
    } else {
        // Any other placement returns the empty group.
        return group;
    }
    group->add(left);
    group->add(right);
    group->add(top);
    group->add(bottom);
    return group;
}

void FlxCollision::resetStatics() {
    // Clears every scratch field the checks write.
    pointA = pointB = centerA = centerB = {};
    matrixA = matrixB = testMatrix = {};
    boundsA = boundsB = {};
}

} // namespace flixkit

namespace flixkit {

void registerFlxCollisionStatics(StaticClass& c) {
    using Args = std::vector<Dynamic>;
    c.property("CAMERA_WALL_OUTSIDE",
               [](const Reflectable&) { return Dynamic(FlxCollision::CAMERA_WALL_OUTSIDE); });
    c.property("CAMERA_WALL_INSIDE",
               [](const Reflectable&) { return Dynamic(FlxCollision::CAMERA_WALL_INSIDE); });
    // The numeric and boolean arguments are read with fallbacks of 1 for the alpha tolerances, 0
    // for placement and thickness, and false for adjusting world bounds.
    c.method("pixelPerfectCheck", [](const Args& a) {
        return Dynamic(FlxCollision::pixelPerfectCheck(
            StaticClass::arg(a, 0).as<FlxSprite>(), StaticClass::arg(a, 1).as<FlxSprite>(),
            StaticClass::arg<std::int32_t>(a, 2, 1), StaticClass::arg(a, 3).as<FlxCamera>()));
    });
    c.method("pixelPerfectPointCheck", [](const Args& a) {
        return Dynamic(FlxCollision::pixelPerfectPointCheck(
            StaticClass::arg<std::int32_t>(a, 0, 0), StaticClass::arg<std::int32_t>(a, 1, 0),
            StaticClass::arg(a, 2).as<FlxSprite>(), StaticClass::arg<std::int32_t>(a, 3, 1)));
    });
    c.method("createCameraWall", [](const Args& a) {
        return Dynamic(FlxCollision::createCameraWall(
            StaticClass::arg(a, 0).as<FlxCamera>(), StaticClass::arg<std::int32_t>(a, 1, 0),
            StaticClass::arg<std::int32_t>(a, 2, 0), StaticClass::arg<bool>(a, 3, false)));
    });
}

} // namespace flixkit
