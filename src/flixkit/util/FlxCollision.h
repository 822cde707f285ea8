#pragma once
// Pixel-exact collision of sprites as a camera shows them, a pixel-exact point test, and solid walls
// around a camera's view.
//
// pixelPerfectCheck has two paths with one meaning: "some screen pixel is covered by both sprites
// with alpha >= AlphaTolerance in each frame bitmap (flips, colour and alpha as rendered)".
//  - Upright, unscaled sprites (the common case) compare their frame bitmaps directly over the
//    overlap of their screen boxes; the boxes are tested first, and nothing is allocated.
//  - A turned or scaled sprite (either one) switches both to a pixel-centre test over the overlap
//    of their transformed boxes: each screen pixel centre is mapped back into both frames, turned
//    and scaled about the origin exactly as the sprite is drawn. Any origin is honoured, so a turned
//    frame is never clipped, and no scratch bitmap is needed.
#include <cstdint>

#include "flixkit/Ref.h"
#include "flixkit/group/FlxGroup.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class FlxCamera;
class FlxSprite;

class FlxCollision {
public:
    static constexpr std::int32_t CAMERA_WALL_OUTSIDE = 0;
    static constexpr std::int32_t CAMERA_WALL_INSIDE = 1;

    // Scratch values of the last test (screen positions, pivots, overlap offsets, areas read).
    static platform::Point pointA, pointB;
    static platform::Point centerA, centerB;
    static platform::Matrix matrixA, matrixB;
    static platform::Matrix testMatrix;
    static platform::Rectangle boundsA, boundsB;

    // True when some pixel position is covered by both sprites with alpha >= AlphaTolerance in each.
    // A null Camera means FlxG::camera; with no camera at all the scroll counts as (0, 0).
    static bool pixelPerfectCheck(const Ref<FlxSprite>& Contact, const Ref<FlxSprite>& Target,
                                  std::int32_t AlphaTolerance = 1, Ref<FlxCamera> Camera = nullptr);
    // True when the point lies on a pixel of Target whose alpha, weighted by Target's alpha, reaches
    // AlphaTolerance.
    static bool pixelPerfectPointCheck(std::int32_t PointX, std::int32_t PointY, const Ref<FlxSprite>& Target,
                                       std::int32_t AlphaTolerance = 1);
    // Four solid blocks (left, right, top, bottom) around or just inside the camera's view, in a
    // group of maximum size 4; optionally the world bounds become the walled area.
    static Ref<FlxGroup> createCameraWall(const Ref<FlxCamera>& Camera, std::int32_t Placement,
                                          std::int32_t Thickness, bool AdjustWorldBounds = false);

    static void resetStatics();
};

} // namespace flixkit
