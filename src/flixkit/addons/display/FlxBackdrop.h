#pragma once
// A sprite that fills the view with copies of one image laid edge to edge along x, y or both,
// scrolling against each camera at its own scroll factor: an endless parallax layer. The grid of
// copies is fixed at construction (the game size plus one tile on each repeating axis); every draw
// wraps the screen position into one tile and appends one quad per grid cell.
//
// An image that yields no tile of at least one pixel (a missing or empty graphic) makes a backdrop
// without cells, which draws nothing; a screen position that is not a finite number (a NaN or
// infinite scroll factor) draws nothing on that camera.
#include <cstdint>
#include <optional>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/util/loaders/GraphicSource.h"
#include "platform/geom/Point.h"

namespace flixkit {

class FlxBackdrop : public FlxSprite {
    FLX_CLASS_NAME(FlxBackdrop)

public:
    explicit FlxBackdrop(const GraphicSource& Graphic, double ScrollX = 1, double ScrollY = 1, bool RepeatX = true,
                         bool RepeatY = true);

    // Null once destroyed.
    std::optional<platform::Point> _ppoint;
    std::int32_t _scrollW = 0;
    std::int32_t _scrollH = 0;
    bool _repeatX = false;
    bool _repeatY = false;
    std::int32_t _tileID = 0;
    // Two per cell: x then y, from the grid's origin.
    std::vector<double> _tileInfo;
    std::int32_t _numTiles = 0;

    void draw() override;
    void destroy() override;
    void updateFrameData() override;
};

} // namespace flixkit
