/*
 * Builds a fixed grid of tile offsets at construction and, on each draw, appends one quad per cell
 * to each camera's draw stack. The constructor caches the graphic and takes its region, either
 * from a texture region or from the whole bitmap. It lays the cells one region apart, covering the
 * region plus the game size on each repeating axis. `updateFrameData` registers that region on the
 * graphic's tile sheet and keeps its id. `destroy` drops the grid and the draw point before the
 * sprite's own teardown.
 */
#include "flixkit/addons/display/FlxBackdrop.h"

#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/util/loaders/TextureRegion.h"

namespace flixkit {

FlxBackdrop::FlxBackdrop(const GraphicSource& Graphic, double ScrollX, double ScrollY, bool RepeatX, bool RepeatY)
    : FlxSprite(0, 0) {
    _numTiles = 0;
    // Null when no bitmap front end exists, which leaves `region` sized 0×0 below.
    set_cachedGraphics(FlxG::bitmap ? FlxG::bitmap->addWithSpaces(Graphic, 0, 0, 1, 1, false, "") : nullptr);

    const Ref<TextureRegion> texture = Graphic.textureRegion();
    if (texture && texture->region) {
        region = texture->region->clone();
    } else {
        const auto bitmap = cachedGraphics ? cachedGraphics->bitmap : nullptr;
        const std::int32_t w = bitmap ? bitmap->width() : 0;
        const std::int32_t h = bitmap ? bitmap->height() : 0;
        region = std::make_shared<Region>(0, 0, w, h);
        region->width = w;
        region->height = h;
    }

    std::int64_t w = region->width;
    std::int64_t h = region->height;
    // Example: a 64×64 region in a 640×480 game repeating on both axes gives w=704 and h=544,
    // hence 11 columns (0..640) by 9 rows (0..512), 99 cells. With no repeat there is just one
    // cell.
    if (RepeatX) w += FlxG::width;
    if (RepeatY) h += FlxG::height;

    _ppoint = platform::Point(0, 0);
    _scrollW = region->width;
    _scrollH = region->height;
    _repeatX = RepeatX;
    _repeatY = RepeatY;
    _tileInfo.clear();
    _numTiles = 0;
    // A tile of no size would never advance the grid cursor.
    if (_scrollW > 0 && _scrollH > 0) {
        for (double py = 0; py < static_cast<double>(h); py += region->height) {
            for (double px = 0; px < static_cast<double>(w); px += region->width) {
                _tileInfo.push_back(px);
                _tileInfo.push_back(py);
                ++_numTiles;
            }
        }
    }

    // The scroll factors are applied only when the sprite has a scrollFactor point.
    if (scrollFactor) scrollFactor->set(ScrollX, ScrollY);
    updateFrameData();
}

void FlxBackdrop::updateFrameData() {
    if (!cachedGraphics || !cachedGraphics->bitmap || !region) return;
    const Ref<TileSheetData> sheet = cachedGraphics->get_tilesheet();
    if (!sheet || !sheet->tileSheet) return;
    const std::int32_t id = sheet->tileSheet->addTileRectID(
        platform::Rectangle(region->startX, region->startY, _scrollW, _scrollH), platform::Point(0, 0));
    // A negative id from the tile sheet falls back to tile 0.
    _tileID = id < 0 ? 0 : id;
}

void FlxBackdrop::draw() {
    if (!_ppoint || !scrollFactor) return;
    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        const Ref<FlxCamera> camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists || !camera->scroll) continue;

        const double screenX = x - camera->scroll->x * scrollFactor->x;
        const double screenY = y - camera->scroll->y * scrollFactor->y;
        if (_repeatX) {
            // `fmod` keeps the sign of `screenX`, so positive remainders are moved down one tile,
            // putting x in (-scrollW, 0]. Example: with W=64, 100 gives 36 and then -28, while
            // -100 stays at -36. If `_scrollW` is 0, the result is NaN and is skipped below.
            _ppoint->x = std::fmod(screenX, _scrollW);
            if (_ppoint->x > 0) _ppoint->x -= _scrollW;
        } else {
            _ppoint->x = screenX;
        }
        if (_repeatY) {
            _ppoint->y = std::fmod(screenY, _scrollH);
            if (_ppoint->y > 0) _ppoint->y -= _scrollH;
        } else {
            _ppoint->y = screenY;
        }

        if (!cachedGraphics) return;
        if (_numTiles == 0 || !std::isfinite(_ppoint->x) || !std::isfinite(_ppoint->y)) continue;
        const Ref<DrawStackItem> item = camera->getDrawStackItem(cachedGraphics, false, 0, false);
        if (!item) continue;
        std::int32_t position = item->position;
        // Grows the buffer before taking `data()`, since growing can move it and the writes below
        // use raw pointers.
        item->ensureSize(static_cast<std::size_t>(position) +
                         static_cast<std::size_t>(_numTiles) * DrawStackItem::FLOATS_PER_QUAD);
        double* out = item->drawData.data();
        for (std::int32_t j = 0; j < _numTiles; ++j) {
            double* q = out + position;
            // Each cell is drawn at the wrapped point plus its grid offset; the remaining floats
            // of the quad are constants.
            q[0] = _ppoint->x + _tileInfo[static_cast<std::size_t>(j) * 2];
            q[1] = _ppoint->y + _tileInfo[static_cast<std::size_t>(j) * 2 + 1];
            q[2] = _tileID;
            q[3] = 1;
            q[4] = 0;
            q[5] = 0;
            q[6] = 1;
            q[7] = 1;
            position += DrawStackItem::FLOATS_PER_QUAD;
        }
        // Stored back so the next drawer on this camera appends after these quads.
        item->position = position;
    }
}

void FlxBackdrop::destroy() {
    _tileInfo.clear();
    _numTiles = 0;
    _ppoint.reset();
    FlxSprite::destroy();
}

} // namespace flixkit
