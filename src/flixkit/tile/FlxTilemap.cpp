/*
 * Keeps a grid of integer cell values and drives its drawing, collision and queries. The loadMap
 * overloads fill _data and hand off to finishLoad, which applies auto-tiling, remapping and random
 * choices, takes the tile sheet, settles the tile size and builds one FlxTile per tile value;
 * updateFrameData then maps each cell to a sheet frame id in _rectIDs. draw writes those ids as
 * quads through one buffer per camera, while the scale callbacks and the resize listener keep
 * sizes and buffers in step. Collision goes from cell value to FlxTile to allowCollisions, and
 * findPath floods step counts over the grid and walks them back.
 */
#include "flixkit/tile/FlxTilemap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "flixkit/util/loaders/TextureRegion.h"
#include "platform/Std.h"
#include "platform/Trace.h"

namespace flixkit {

// One scratch buffer shared by all maps: onGameResize sizes it for a camera only to compare its
// column and row counts with the map's own buffer.
Ref<FlxTilemapBuffer> FlxTilemap::_helperBuffer = std::make_shared<FlxTilemapBuffer>();

namespace {

using platform::Std::floorInt;
using platform::Std::toInt;

// The collisionType of tile maps; the overlap callbacks treat this value and 1 as kinds with a box
// to test, and anything else as a possible group.
constexpr std::int32_t TILEMAP = 3;

// A double clamped into [lo, hi]; NaN gives lo.
std::int32_t clampToInt(double value, std::int32_t lo, std::int32_t hi) {
    // Written as a negated test so that NaN fails it. Values inside the range are truncated: 3.7
    // in [0, 10] gives 3, -2.5 gives 0 and 12 gives 10.
    if (!(value >= lo)) return lo;
    if (value > hi) return hi;
    return static_cast<std::int32_t>(value);
}

// Names the kind of a Dynamic for the loadMap error message.
std::string describe(const Dynamic& value) {
    switch (value.type()) {
    case Dynamic::Type::Null:
        return "TNull";
    case Dynamic::Type::Bool:
        return "TBool";
    case Dynamic::Type::Int:
        return "TInt";
    case Dynamic::Type::Float:
        return "TFloat";
    case Dynamic::Type::String:
        return "TClass(String)";
    case Dynamic::Type::Array:
        return "TClass(Array)";
    case Dynamic::Type::Record:
        return "TObject";
    default:
        return "TClass(Object)";
    }
}

// A whole cell number as an index; NaN and far-off values give -1 (no cell).
std::int64_t cellIndex(double cell) {
    // The 1e15 bound keeps the conversion to a 64-bit integer within range.
    return std::isfinite(cell) && std::fabs(cell) < 1e15 ? static_cast<std::int64_t>(cell) : -1;
}

// Formats a size for messages, e.g. 40 and 30 give "40 x 30".
std::string cellCount(std::int64_t w, std::int64_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

} // namespace

// The scale point calls back into this map whenever a component is set, so changing it recomputes
// tile sizes, width, height and buffer layouts. The callbacks capture this, which is why destroy
// tears the point down.
FlxTilemap::FlxTilemap() : FlxObject() {
    collisionType = TILEMAP;
    set_immovable(true);
    set_moves(false);
    scale = std::make_shared<FlxCallbackPoint>([this](FlxPoint& p) { setScaleXCallback(p); },
                                               [this](FlxPoint& p) { setScaleYCallback(p); },
                                               [this](FlxPoint& p) { setScaleXYCallback(p); });
    scale->set(1, 1);
    addResizeListener();
}

FlxTilemap::~FlxTilemap() {
    // The resize signal must never call a map that is gone.
    removeResizeListener();
}

void FlxTilemap::addResizeListener() {
    // Without a signals front end there is nothing to join, and _resizeSignal stays empty, so
    // removal does nothing.
    if (!FlxG::signals || !FlxG::signals->gameResized) return;
    FlxG::signals->gameResized->add(FlxSignalListener<std::int32_t, std::int32_t>(
        this, "onGameResize", [this](std::int32_t w, std::int32_t h) { onGameResize(w, h); }));
    // Kept weakly, so removal only reaches the signal while it still exists.
    _resizeSignal = FlxG::signals->gameResized;
}

void FlxTilemap::removeResizeListener() {
    // The listener handed to remove carries the same owner and name as the one added; its empty
    // function is never called here.
    if (const auto signal = _resizeSignal.lock())
        signal->remove(FlxSignalListener<std::int32_t, std::int32_t>(this, "onGameResize",
                                                                     [](std::int32_t, std::int32_t) {}));
    // Cleared so that the second call, from the destructor after destroy, has nothing to remove.
    _resizeSignal.reset();
}

// ---- loading ----------------------------------------------------------------------------------

FlxTilemap* FlxTilemap::loadMap(const std::string& MapData, const GraphicSource& TileGraphic,
                                std::int32_t TileWidth, std::int32_t TileHeight, std::int32_t AutoTile,
                                std::int32_t StartingIndex, std::int32_t DrawIndex,
                                std::int32_t CollideIndex) {
    // Negative starting indexes are stored as 0.
    auto_ = AutoTile;
    _startingIndex = StartingIndex <= 0 ? 0 : StartingIndex;

    // Trailing tabs, line breaks and spaces are cut, so a final newline does not add an empty row.
    std::size_t end = MapData.size();
    while (end > 0 && ((MapData[end - 1] >= 9 && MapData[end - 1] <= 13) || MapData[end - 1] == ' ')) --end;
    const std::string_view text(MapData.data(), end);

    std::vector<std::string_view> lines;
    for (std::size_t from = 0;;) {
        const std::size_t found = text.find('\n', from);
        lines.push_back(
            text.substr(from, found == std::string_view::npos ? std::string_view::npos : found - from));
        if (found == std::string_view::npos) break;
        from = found + 1;
    }
    // Splitting always yields at least one line, even for empty input, so lines[0] exists; the
    // first line's comma count sets the width, e.g. "1,2,3" gives 3 columns.
    const std::int64_t rows = static_cast<std::int64_t>(lines.size());
    const std::int64_t columns = std::count(lines[0].begin(), lines[0].end(), ',') + 1;
    // Short lines are padded, so a long first line over many short ones could ask for far more
    // cells than the text holds: the size is checked before anything is made.
    if (rows * columns > MAX_CELLS)
        throw FlxError("Map data of " + cellCount(columns, rows) + " cells is larger than the limit of " +
                       std::to_string(MAX_CELLS));

    heightInTiles = static_cast<std::int32_t>(rows);
    widthInTiles = static_cast<std::int32_t>(columns);
    std::vector<std::int32_t> data;
    data.reserve(static_cast<std::size_t>(rows * columns));
    for (std::string_view line : lines) {
        std::int32_t column = 0;
        std::size_t from = 0;
        // Each row gets exactly widthInTiles cells. Pieces past the width are ignored and a short
        // line is padded with zeros: width 3 and the line "4" give 4, 0, 0.
        while (column < widthInTiles) {
            if (from > line.size()) {
                data.push_back(0);
            } else {
                const std::size_t comma = line.find(',', from);
                const std::string_view piece = line.substr(
                    from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
                // Tile ids may carry flag bits up to bit 31 (written unsigned, read wrapped); a
                // number past 32 bits is no tile id.
                const std::int64_t value = platform::Std::parseLong(piece).value_or(0);
                // Values from INT32_MIN up to UINT32_MAX are accepted and wrapped to 32 bits, e.g.
                // 2147483649 is stored as -2147483647.
                if (value < INT32_MIN || value > UINT32_MAX)
                    throw FlxError("Map data cell " + platform::Std::quoteToken(piece) +
                                   " is outside the 32-bit range");
                data.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
                // After the last piece, from moves past the line's end, which switches the rest of
                // the row to padding.
                from = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
            }
            ++column;
        }
    }
    _data = std::move(data);
    return finishLoad(TileGraphic, TileWidth, TileHeight, DrawIndex, CollideIndex);
}

// Takes the map size from widthInTiles and heightInTiles as they already stand, so the caller sets
// them before loading. Values beyond width × height are kept and counted in totalTiles.
FlxTilemap* FlxTilemap::loadMap(const std::vector<std::int32_t>& MapData, const GraphicSource& TileGraphic,
                                std::int32_t TileWidth, std::int32_t TileHeight, std::int32_t AutoTile,
                                std::int32_t StartingIndex, std::int32_t DrawIndex,
                                std::int32_t CollideIndex) {
    auto_ = AutoTile;
    _startingIndex = StartingIndex <= 0 ? 0 : StartingIndex;
    const std::int64_t needed = static_cast<std::int64_t>(widthInTiles) * heightInTiles;
    if (widthInTiles < 0 || heightInTiles < 0 || needed > MAX_CELLS ||
        static_cast<std::int64_t>(MapData.size()) > MAX_CELLS) {
        throw FlxError("Map data of " + cellCount(widthInTiles, heightInTiles) + " cells (" +
                       std::to_string(MapData.size()) + " given) is out of range");
    }
    // Every query reads the cells of widthInTiles × heightInTiles: fewer would be read past the end.
    if (static_cast<std::int64_t>(MapData.size()) < needed) {
        throw FlxError("Map data holds " + std::to_string(MapData.size()) + " cells, fewer than the " +
                       cellCount(widthInTiles, heightInTiles) + " of the map");
    }
    _data = MapData;
    return finishLoad(TileGraphic, TileWidth, TileHeight, DrawIndex, CollideIndex);
}

FlxTilemap* FlxTilemap::loadMap(const Dynamic& MapData, const GraphicSource& TileGraphic,
                                std::int32_t TileWidth, std::int32_t TileHeight, std::int32_t AutoTile,
                                std::int32_t StartingIndex, std::int32_t DrawIndex,
                                std::int32_t CollideIndex) {
    if (MapData.isString())
        return loadMap(MapData.asString(), TileGraphic, TileWidth, TileHeight, AutoTile, StartingIndex,
                       DrawIndex, CollideIndex);
    // An array counts only when every element is an Int; an empty array passes and reaches the
    // vector overload with no cells.
    bool ints = MapData.isArray();
    for (std::size_t i = 0; ints && i < MapData.size(); ++i) ints = MapData.at(i).isInt();
    if (!ints) {
        // Sets the same fields the other overloads set before their checks, then refuses any other
        // input.
        auto_ = AutoTile;
        _startingIndex = StartingIndex <= 0 ? 0 : StartingIndex;
        throw FlxError("Unexpected MapData format '" + describe(MapData) +
                       "' passed into loadMap. Map data must be CSV string or Array<Int>.");
    }
    std::vector<std::int32_t> values;
    values.reserve(MapData.size());
    for (std::size_t i = 0; i < MapData.size(); ++i) values.push_back(MapData.at(i).asInt());
    return loadMap(values, TileGraphic, TileWidth, TileHeight, AutoTile, StartingIndex, DrawIndex,
                   CollideIndex);
}

FlxTilemap* FlxTilemap::finishLoad(const GraphicSource& TileGraphic, std::int32_t TileWidth,
                                   std::int32_t TileHeight, std::int32_t DrawIndex,
                                   std::int32_t CollideIndex) {
    // The count of stored cells, which can exceed width × height when a vector holds extra values;
    // the per-cell passes below and _rectIDs cover all of them.
    totalTiles = static_cast<std::int32_t>(_data.size());

    // Auto-tiled maps keep 0 as empty and write shapes 1 to 16, so the first frame, drawing and
    // collision all start at value 1 whatever was passed.
    if (auto_ > OFF) {
        _startingIndex = 1;
        DrawIndex = 1;
        CollideIndex = 1;
        // The order of cells does not matter: autoTile only tests whether neighbours are above 0,
        // and it turns positive values into other positive values and leaves 0 alone.
        for (std::int32_t i = 0; i < totalTiles; ++i) autoTile(i);
    }

    // Values below the table's size are replaced, and negatives become 0; larger values are kept.
    // With the table {0, 5, 5}, 1 and 2 become 5, 3 stays 3 and -4 becomes 0.
    if (customTileRemap) {
        const auto& remap = *customTileRemap;
        for (std::int32_t& v : _data) {
            if (v < static_cast<std::int64_t>(remap.size()))
                v = v < 0 ? 0 : remap[static_cast<std::size_t>(v)];
        }
    }

    // Each cell equal to randomIndices[j] is replaced by an element of randomChoices[j], chosen by
    // scaling k by the list's length: three choices and k = 0.7 give 2.1, so choice 2. A missing
    // list or an out-of-range pick gives 0. v keeps the cell's first value, so when indices
    // repeat, the last matching entry wins.
    if (_randomIndices) {
        const RandomLambda random =
            _randomLambda ? _randomLambda : RandomLambda([] { return FlxRandom::float_(); });
        const auto& indices = *_randomIndices;
        for (std::int32_t& cell : _data) {
            const std::int32_t v = cell;
            for (std::size_t j = 0; j < indices.size(); ++j) {
                if (indices[j] != v) continue;
                const double k = random();
                const std::vector<std::int32_t>* choices =
                    _randomChoices && j < _randomChoices->size() ? &(*_randomChoices)[j] : nullptr;
                const double at = choices ? static_cast<double>(choices->size()) * k : 0;
                const std::int32_t pick = toInt(at);
                cell = choices && pick >= 0 && static_cast<std::size_t>(pick) < choices->size()
                           ? (*choices)[static_cast<std::size_t>(pick)]
                           : 0;
            }
        }
    }

    // The sheet is cached through the bitmap front end, and set_cachedGraphics raises its use
    // count; with no front end there is no bitmap, and the sizes below fall back to 0.
    set_cachedGraphics(FlxG::bitmap ? FlxG::bitmap->addWithSpaces(TileGraphic, 0, 0, 1, 1, false, "")
                                    : nullptr);
    const auto bitmap = cachedGraphics ? cachedGraphics->bitmap : nullptr;
    const std::int32_t bitmapWidth = bitmap ? bitmap->width() : 0;
    const std::int32_t bitmapHeight = bitmap ? bitmap->height() : 0;

    // A width of 0 or less takes the sheet's height, so a one-row strip gives square tiles; a
    // height of 0 or less copies the width.
    _tileWidth = TileWidth > 0 ? TileWidth : bitmapHeight;
    _tileHeight = TileHeight > 0 ? TileHeight : _tileWidth;

    const Ref<TextureRegion> texture = TileGraphic.textureRegion();
    // With no texture region, the whole bitmap is cut into tiles and trimmed to whole tiles: a 100
    // × 40 sheet of 16-pixel tiles uses 96 × 32.
    if (!texture || !texture->region) {
        if (_tileWidth <= 0 || _tileHeight <= 0)
            throw FlxError("Tile size " + cellCount(_tileWidth, _tileHeight) +
                           " is not usable: tiles need at least one pixel");
        region = std::make_shared<Region>(0, 0, _tileWidth, _tileHeight, 0, 0,
                                          (bitmapWidth / _tileWidth) * _tileWidth,
                                          (bitmapHeight / _tileHeight) * _tileHeight);
    } else {
        // A region's own tile size wins; where the region has none, it takes the size worked out
        // above.
        region = texture->region->clone();
        if (region->tileWidth > 0)
            _tileWidth = region->tileWidth;
        else
            region->tileWidth = _tileWidth;
        if (region->tileHeight > 0)
            _tileHeight = region->tileHeight;
        else
            region->tileHeight = _tileHeight;
        if (_tileWidth <= 0 || _tileHeight <= 0)
            throw FlxError("Tile size " + cellCount(_tileWidth, _tileHeight) +
                           " is not usable: tiles need at least one pixel");
    }

    // One tile object per value, from 0 up to the sheet's tile count plus the starting index: 8
    // tiles with starting index 1 give values 0 to 8.
    const std::int64_t count =
        static_cast<std::int64_t>(std::max(region->get_numTiles(), 0)) + _startingIndex;
    if (count > MAX_TILE_OBJECTS)
        throw FlxError("Tile sheet gives " + std::to_string(count) + " tile values, more than the limit of " +
                       std::to_string(MAX_TILE_OBJECTS));
    // Reloading replaces every tile object, so properties set through setTileProperties must be
    // set again after each load.
    for (const Ref<FlxTile>& tile : _tileObjects)
        if (tile) tile->destroy();
    _tileObjects.clear();
    _tileObjects.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // Values below DrawIndex are invisible, and values below CollideIndex collide with
        // nothing; the rest take the map's allowCollisions as it is at load time.
        _tileObjects.push_back(std::make_shared<FlxTile>(this, i, _tileWidth, _tileHeight, i >= DrawIndex,
                                                         i >= CollideIndex ? allowCollisions : NONE));
    }

    // Values past the sheet cannot be shown or collided with: say so once instead of failing.
    std::int64_t beyond = 0;
    std::int32_t largest = 0;
    for (std::int32_t v : _data) {
        if (v >= count) {
            ++beyond;
            largest = std::max(largest, v);
        }
    }
    // Only reported when a sheet bitmap exists.
    if (beyond > 0 && bitmap) {
        platform::trace("FlxTilemap: " + std::to_string(beyond) +
                        " cells hold values the tile sheet has no tile for (up to " +
                        std::to_string(largest) + ", sheet values below " + std::to_string(count) +
                        "); they are drawn as nothing and collide with nothing");
    }

    // Width and height follow the loaded tile size and the current scale: 20 columns of 16-pixel
    // tiles at scale 2 give a width of 640.
    _scaledTileWidth = _tileWidth * scale->x;
    _scaledTileHeight = _tileHeight * scale->y;
    set_width(widthInTiles * _scaledTileWidth);
    set_height(heightInTiles * _scaledTileHeight);

    // Must run after the tile objects exist, since each cell's frame id depends on its tile's
    // visibility.
    updateFrameData();
    return this;
}

// finishLoad reads the stored tables, so they take effect on the next loadMap. All four are stored
// before the check, so they stay set even when it throws.
void FlxTilemap::setCustomTileMappings(std::optional<std::vector<std::int32_t>> mappings,
                                       std::optional<std::vector<std::int32_t>> randomIndices,
                                       std::optional<std::vector<std::vector<std::int32_t>>> randomChoices,
                                       RandomLambda randomLambda) {
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    if (_randomIndices && (!_randomChoices || _randomChoices->empty())) {
        throw FlxError(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please "
            "read documentation of 'setCustomTileMappings' function.");
    }
}

// Cells outside the stored data read as value 0.
std::int32_t FlxTilemap::valueAt(std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(_data.size())) return 0;
    return _data[static_cast<std::size_t>(index)];
}

// Null for values with no tile object, such as negatives or values past the sheet.
FlxTile* FlxTilemap::tileObject(std::int32_t value) const {
    if (value < 0 || static_cast<std::size_t>(value) >= _tileObjects.size()) return nullptr;
    return _tileObjects[static_cast<std::size_t>(value)].get();
}

// A cell collides when its value has a tile object with any collision side; a value with no tile
// object never collides.
bool FlxTilemap::collides(std::int64_t index) const {
    const FlxTile* tile = tileObject(valueAt(index));
    return tile && tile->allowCollisions > 0;
}

// The simple form gives 1 for each colliding cell and 0 otherwise, one entry per stored cell.
std::vector<std::int32_t> FlxTilemap::getData(bool Simple) {
    if (!Simple) return _data;
    std::vector<std::int32_t> simple(static_cast<std::size_t>(std::max(totalTiles, 0)), 0);
    for (std::size_t i = 0; i < simple.size(); ++i)
        simple[i] = collides(static_cast<std::int64_t>(i)) ? 1 : 0;
    return simple;
}

// Marks every camera buffer for redrawing; the argument is not used.
void FlxTilemap::setDirty(bool) {
    for (const Ref<FlxTilemapBuffer>& buffer : _buffers)
        if (buffer) buffer->dirty = true;
}

// Cells are stored row by row, so (X, Y) is cell Y × widthInTiles + X.
std::int32_t FlxTilemap::getTile(std::int32_t X, std::int32_t Y) const {
    return valueAt(static_cast<std::int64_t>(Y) * widthInTiles + X);
}

std::int32_t FlxTilemap::getTileByIndex(std::int32_t Index) const {
    return valueAt(Index);
}

bool FlxTilemap::setTile(std::int32_t X, std::int32_t Y, std::int32_t Tile, bool UpdateGraphics) {
    if (X < 0 || Y < 0 || X >= widthInTiles || Y >= heightInTiles) return false;
    const std::int64_t index = static_cast<std::int64_t>(Y) * widthInTiles + X;
    // Guards the narrowing to int32 for very large maps.
    if (index > INT32_MAX) return false;
    return setTileByIndex(static_cast<std::int32_t>(index), Tile, UpdateGraphics);
}

// An out-of-range index changes nothing and returns false.
bool FlxTilemap::setTileByIndex(std::int32_t Index, std::int32_t Tile, bool UpdateGraphics) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= _data.size()) return false;
    _data[static_cast<std::size_t>(Index)] = Tile;
    if (!UpdateGraphics) return true;
    setDirty();
    // Without auto-tiling, only this cell's frame id changes.
    if (auto_ == OFF) {
        updateTile(Index);
        return true;
    }
    // A cell's shape depends on its neighbours, so the 3 × 3 block around it is recomputed: index
    // 10 on a 4-wide map is row 2, column 2, giving rows 1 to 3 and columns 1 to 3. The cell
    // itself is recomputed too, so a non-zero Tile is replaced by its shape.
    if (widthInTiles <= 0) return true;
    const std::int32_t row = Index / widthInTiles;
    const std::int32_t column = Index % widthInTiles;
    for (std::int32_t r = row - 1; r <= row + 1; ++r) {
        for (std::int32_t c = column - 1; c <= column + 1; ++c) {
            if (r < 0 || r >= heightInTiles || c < 0 || c >= widthInTiles) continue;
            const std::int32_t i = r * widthInTiles + c;
            autoTile(i);
            updateTile(i);
        }
    }
    return true;
}

void FlxTilemap::setTileProperties(std::int32_t Tile, std::int32_t AllowCollisions,
                                   FlxTile::Callback Callback, FlxTile::Filter CallbackFilter,
                                   std::int32_t Range) {
    // Range counts tile values from Tile on: Tile 4 with Range 3 sets 4, 5 and 6. Values with no
    // tile object are skipped.
    if (Range <= 0) Range = 1;
    for (std::int64_t i = Tile; i < static_cast<std::int64_t>(Tile) + Range; ++i) {
        FlxTile* tile = i >= 0 && i <= INT32_MAX ? tileObject(static_cast<std::int32_t>(i)) : nullptr;
        if (!tile) continue;
        tile->allowCollisions = AllowCollisions;
        tile->callbackFunction = Callback;
        tile->filter = CallbackFilter;
    }
}

// Writes a shape number worked out from the cell's neighbours; empty cells (0) stay 0.
void FlxTilemap::autoTile(std::int32_t Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= _data.size() ||
        _data[static_cast<std::size_t>(Index)] == 0)
        return;
    const std::int64_t w = widthInTiles;
    if (w <= 0) return;
    const std::int64_t i = Index;
    const std::int64_t total = totalTiles;
    auto filled = [&](std::int64_t cell) { return valueAt(cell) > 0; };
    std::int32_t value = 0;
    // Each side adds a bit when its neighbour is filled or lies off the map: up 1, right 2, down
    // 4, left 8. A cell away from the edges with only up and left filled gets 9 and stores 10.
    if (i - w < 0 || filled(i - w)) value += 1;
    if (i % w >= w - 1 || filled(i + 1)) value += 2;
    if (i + w >= total || filled(i + w)) value += 4;
    if (i % w <= 0 || filled(i - 1)) value += 8;
    // A cell closed on all four sides looks at its diagonals instead. Each empty diagonal sets a
    // single bit, and later checks override earlier ones, in the order lower-left 1, upper-left 2,
    // upper-right 4, lower-right 8. With no diagonal empty, it keeps 15.
    if (auto_ == ALT && value == 15) {
        if (i % w > 0 && i + w < total && !filled(i + w - 1)) value = 1;
        if (i % w > 0 && i - w >= 0 && !filled(i - w - 1)) value = 2;
        if (i % w < w - 1 && i - w >= 0 && !filled(i - w + 1)) value = 4;
        if (i % w < w - 1 && i + w < total && !filled(i + w + 1)) value = 8;
    }
    // Stored one higher, so shapes run from 1 to 16 and never read as empty.
    _data[static_cast<std::size_t>(Index)] = value + 1;
}

void FlxTilemap::updateTile(std::int32_t Index) {
    // _rectIDs is empty until updateFrameData sizes it, so this does nothing before the first
    // load.
    if (Index < 0 || static_cast<std::size_t>(Index) >= _rectIDs.size()) return;
    const std::int32_t v = valueAt(Index);
    const FlxTile* tile = tileObject(v);
    std::int32_t id = -1;
    if (tile && tile->visible && framesData) {
        // The sheet frame is the value minus the starting index: with starting index 1, value 3
        // shows frame 2. Missing tiles, invisible tiles and frames outside the sheet keep -1,
        // which drawTilemap skips.
        const std::int64_t frame = static_cast<std::int64_t>(v) - _startingIndex;
        if (frame >= 0 && frame < static_cast<std::int64_t>(framesData->frames.size()) &&
            framesData->frames[static_cast<std::size_t>(frame)])
            id = framesData->frames[static_cast<std::size_t>(frame)]->tileID;
    }
    _rectIDs[static_cast<std::size_t>(Index)] = id;
}

// ---- drawing ----------------------------------------------------------------------------------

void FlxTilemap::updateFrameData() {
    // Needs a loaded bitmap, a tile size and a region.
    if (!cachedGraphics || !cachedGraphics->bitmap || _tileWidth <= 0 || _tileHeight <= 0 || !region) return;
    const Ref<TileSheetData> sheet = cachedGraphics->get_tilesheet();
    if (!sheet) return;
    framesData = sheet->getSpriteSheetFrames(*region, platform::Point(0, 0));
    // Every stored cell starts as -1 and is then filled in by updateTile.
    _rectIDs.assign(static_cast<std::size_t>(std::max(totalTiles, 0)), -1);
    for (std::int32_t i = 0; i < totalTiles; ++i) updateTile(i);
}

// A buffer sized for one camera, with the current tile size and scale.
Ref<FlxTilemapBuffer> FlxTilemap::createBuffer(const Ref<FlxCamera>& camera) {
    auto buffer = std::make_shared<FlxTilemapBuffer>(_tileWidth, _tileHeight, widthInTiles, heightInTiles,
                                                     camera, scale ? scale->x : 1.0, scale ? scale->y : 1.0);
    buffer->pixelPerfectRender = pixelPerfectRender;
    return buffer;
}

// Buffers are only destroyed here; draw recreates them per camera when next needed.
void FlxTilemap::updateBuffers() {
    for (const Ref<FlxTilemapBuffer>& buffer : _buffers)
        if (buffer) buffer->destroy();
    _buffers.clear();
}

void FlxTilemap::draw() {
    // Nothing loaded, or destroyed.
    if (!scale || !scrollFactor || !_point || !cachedGraphics || _rectIDs.empty()) return;
    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    // Buffers are indexed by a camera's position in the list, so the slots of hidden cameras stay
    // and keep their buffers.
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        const Ref<FlxCamera> camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        if (!_buffers[i]) _buffers[i] = createBuffer(camera);
        // The buffer is marked dirty every frame.
        _buffers[i]->dirty = true;
        drawTilemap(*_buffers[i], camera);
    }
}

void FlxTilemap::drawTilemap(FlxTilemapBuffer& Buffer, const Ref<FlxCamera>& Camera) {
    if (!Camera || !Camera->scroll || !scrollFactor || !scale || !_point) return;
    const FlxPoint& scroll = *Camera->scroll;
    // _helperPoint is where the map's origin appears on screen after scrolling by the scroll
    // factor.
    _helperPoint.x = x - scroll.x * scrollFactor->x;
    _helperPoint.y = y - scroll.y * scrollFactor->y;
    // A NaN or infinite scroll factor (or position) has no place on the screen.
    if (!std::isfinite(_helperPoint.x) || !std::isfinite(_helperPoint.y)) return;

    const double sx = tileScaleHack * scale->x;
    const double sy = tileScaleHack * scale->y;

    const Ref<DrawStackItem> item = Camera->getDrawStackItem(cachedGraphics, false, 0);
    if (!item) return;

    // _point is the scroll offset inside the map, which picks the first column and row of the
    // window: an offset of 70 with 16-pixel scaled tiles starts at column 4. The start is then
    // clamped so that the window ends inside the map.
    _point->x = scroll.x * scrollFactor->x - x;
    _point->y = scroll.y * scrollFactor->y - y;
    std::int32_t c0 = floorInt(_point->x / _scaledTileWidth);
    std::int32_t r0 = floorInt(_point->y / _scaledTileHeight);
    const std::int32_t maxC = widthInTiles - Buffer.columns;
    const std::int32_t maxR = heightInTiles - Buffer.rows;
    if (c0 < 0) c0 = 0;
    if (c0 > maxC) c0 = maxC;
    if (r0 < 0) r0 = 0;
    if (r0 > maxR) r0 = maxR;

    const std::int32_t rows = std::max(Buffer.rows, 0);
    const std::int32_t columns = std::max(Buffer.columns, 0);
    std::int32_t position = item->position;
    // Grown once for the whole window, so a frame appends without reallocating.
    item->ensureSize(static_cast<std::size_t>(position) + static_cast<std::size_t>(rows) *
                                                              static_cast<std::size_t>(columns) *
                                                              DrawStackItem::FLOATS_PER_QUAD);
    double* out = item->drawData.data();
    const std::int64_t w = widthInTiles;
    const std::int64_t idCount = static_cast<std::int64_t>(_rectIDs.size());
    std::int64_t rowStart = static_cast<std::int64_t>(r0) * w + c0;
    for (std::int32_t r = 0; r < rows; ++r, rowStart += w) {
        for (std::int32_t c = 0; c < columns; ++c) {
            const std::int64_t cell = rowStart + c;
            const std::int32_t id =
                cell >= 0 && cell < idCount ? _rectIDs[static_cast<std::size_t>(cell)] : 0;
            // A -1 frame id (no tile, a hidden tile or a value past the sheet) adds no quad.
            if (id == -1) continue;
            // The screen position comes from the cell's own column and row, so the window's start
            // is already included in cell.
            double qx = _helperPoint.x + static_cast<double>(cell % w) * _scaledTileWidth;
            double qy = _helperPoint.y + std::floor(static_cast<double>(cell / w)) * _scaledTileHeight;
            if (pixelPerfectRender) {
                qx = std::floor(qx);
                qy = std::floor(qy);
            }
            // Each quad is eight floats: screen x and y, frame id, the 2 × 2 scale matrix and 1.0;
            // position then moves on by FLOATS_PER_QUAD.
            double* q = out + position;
            q[0] = qx;
            q[1] = qy;
            q[2] = id;
            q[3] = sx;
            q[4] = 0;
            q[5] = 0;
            q[6] = sy;
            q[7] = 1.0;
            position += DrawStackItem::FLOATS_PER_QUAD;
        }
    }
    // Stored back so that later draws into the same item append after these quads.
    item->position = position;
    // Records the window's top-left corner in map pixels.
    Buffer.x = c0 * _scaledTileWidth;
    Buffer.y = r0 * _scaledTileHeight;
}

// Keeps the scaled width, the object's width and every existing buffer's column count in step with
// scale.x; buffers are paired with cameras by position.
void FlxTilemap::setScaleXCallback(FlxPoint&) {
    if (!scale) return;
    _scaledTileWidth = _tileWidth * scale->x;
    set_width(widthInTiles * _scaledTileWidth);
    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size() && i < _buffers.size(); ++i)
        if (_buffers[i]) _buffers[i]->updateColumns(_tileWidth, widthInTiles, scale->x, (*cameras)[i]);
}

// Does the same for scale.y, the height and the row counts.
void FlxTilemap::setScaleYCallback(FlxPoint&) {
    if (!scale) return;
    _scaledTileHeight = _tileHeight * scale->y;
    set_height(heightInTiles * _scaledTileHeight);
    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size() && i < _buffers.size(); ++i)
        if (_buffers[i]) _buffers[i]->updateRows(_tileHeight, heightInTiles, scale->y, (*cameras)[i]);
}

void FlxTilemap::setScaleXYCallback(FlxPoint& Scale) {
    setScaleXCallback(Scale);
    setScaleYCallback(Scale);
}

// On a game resize, each camera's needed columns and rows are worked out on the shared helper
// buffer; a buffer is replaced only when it does not exist yet or its counts differ.
void FlxTilemap::onGameResize(std::int32_t, std::int32_t) {
    if (!scale) return;
    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        const Ref<FlxCamera> camera = (*cameras)[i];
        Ref<FlxTilemapBuffer> b = i < _buffers.size() ? _buffers[i] : nullptr;
        _helperBuffer->updateColumns(_tileWidth, widthInTiles, scale->x, camera);
        _helperBuffer->updateRows(_tileHeight, heightInTiles, scale->y, camera);
        if (!b || b->columns != _helperBuffer->columns || b->rows != _helperBuffer->rows) {
            if (b) b->destroy();
            if (_buffers.size() <= i) _buffers.resize(i + 1);
            _buffers[i] = createBuffer(camera);
        }
    }
}

// Passes the setting to every existing buffer as well as to the object.
bool FlxTilemap::set_pixelPerfectRender(bool Value) {
    for (const Ref<FlxTilemapBuffer>& buffer : _buffers)
        if (buffer) buffer->pixelPerfectRender = Value;
    return FlxObject::set_pixelPerfectRender(Value);
}

// Moves one use from the old graphics to the new; setting the same graphics again changes no
// count.
Ref<CachedGraphics> FlxTilemap::set_cachedGraphics(const Ref<CachedGraphics>& Value) {
    const Ref<CachedGraphics> old = cachedGraphics;
    if (Value && Value != old) Value->set_useCount(Value->useCount + 1);
    if (old && old != Value) old->set_useCount(old->useCount - 1);
    cachedGraphics = Value;
    return Value;
}

// Copies one cell's tile image into a new sprite, placed at the cell's position in unscaled tile
// size.
Ref<FlxSprite> FlxTilemap::tileToFlxSprite(std::int32_t X, std::int32_t Y, std::int32_t NewTile) {
    const std::int64_t cell = static_cast<std::int64_t>(X) + static_cast<std::int64_t>(Y) * widthInTiles;
    const std::int32_t v = valueAt(cell);
    const FlxTile* tile = tileObject(v);
    std::optional<platform::Rectangle> rect;
    if (tile && tile->visible && region && region->width > 0) {
        // The frame's pixel offset runs along the region and wraps into rows. With 16-pixel tiles,
        // no spacing, a 64-pixel region and value 5 at starting index 0, the offset is 80, which
        // becomes row 16 and column 16, plus the region's start.
        double rx = static_cast<double>(static_cast<std::int64_t>(v) - _startingIndex) *
                    (_tileWidth + region->spacingX);
        double ry = 0;
        if (rx >= region->width) {
            ry = std::floor(rx / region->width) * (_tileHeight + region->spacingY);
            rx = std::fmod(rx, region->width);
        }
        rect = platform::Rectangle(rx + region->startX, ry + region->startY, _tileWidth, _tileHeight);
    }
    auto sprite = std::make_shared<FlxSprite>(0, 0);
    // The sprite stays transparent when the tile is hidden or has no image.
    sprite->makeGraphic(_tileWidth, _tileHeight, 0x00000000u, true);
    sprite->setPosition(x + static_cast<double>(X) * _tileWidth, y + static_cast<double>(Y) * _tileHeight);
    if (scale && sprite->scale) sprite->scale->set(scale->x, scale->y);
    if (rect && cachedGraphics && cachedGraphics->bitmap && sprite->get_pixels())
        sprite->get_pixels()->copyPixels(cachedGraphics->bitmap, *rect, platform::Point(0, 0), nullptr,
                                         nullptr, true);
    sprite->dirty = true;
    sprite->resetFrameBitmapDatas();
    // A NewTile of 0 or more replaces the cell after its image has been taken.
    if (NewTile >= 0) setTile(X, Y, NewTile);
    return sprite;
}

// ---- collision and queries ----------------------------------------------------------------------

bool FlxTilemap::overlapsWithCallback(const Ref<FlxObject>& Object, const TileCallback& Callback,
                                      bool FlipCallbackParams, const Ref<FlxPoint>& Position) {
    // Needs the object and this map's previous position; without either, or on an empty map,
    // nothing overlaps.
    if (!Object || !last || widthInTiles <= 0 || heightInTiles <= 0) return false;
    const double X = Position ? Position->x : x;
    const double Y = Position ? Position->y : y;
    bool results = false;

    // Covers the object's cells plus one more column and row, for objects straddling a tile edge.
    // An object at x 40 that is 20 wide, with 16-pixel tiles and the map at 0, gives columns 2 to
    // 4. The range is clamped to the map.
    const double firstColumn = std::floor((Object->x - X) / _scaledTileWidth);
    const double firstRow = std::floor((Object->y - Y) / _scaledTileHeight);
    const double endColumn = firstColumn + std::ceil(Object->get_width() / _scaledTileWidth) + 1;
    const double endRow = firstRow + std::ceil(Object->get_height() / _scaledTileHeight) + 1;
    const std::int32_t c0 = clampToInt(firstColumn, 0, widthInTiles);
    const std::int32_t r0 = clampToInt(firstRow, 0, heightInTiles);
    const std::int32_t c1 = clampToInt(endColumn, 0, widthInTiles);
    const std::int32_t r1 = clampToInt(endRow, 0, heightInTiles);

    // How far the map moved since its last position; each tile's last position is offset by the
    // same amount, so the tile carries the map's motion.
    const double deltaX = X - last->x;
    const double deltaY = Y - last->y;

    for (std::int32_t row = r0; row < r1; ++row) {
        for (std::int32_t column = c0; column < c1; ++column) {
            const std::int64_t cell = static_cast<std::int64_t>(row) * widthInTiles + column;
            if (cell >= static_cast<std::int64_t>(_data.size())) continue;
            const std::int32_t value = _data[static_cast<std::size_t>(cell)];
            if (value < 0 || static_cast<std::size_t>(value) >= _tileObjects.size()) continue;
            const Ref<FlxTile>& tile = _tileObjects[static_cast<std::size_t>(value)];
            if (!tile || !tile->last) continue;
            // One tile object per value is shared by every cell holding that value and is moved
            // onto each cell examined, so after the call it sits on the last such cell.
            tile->set_width(_scaledTileWidth);
            tile->set_height(_scaledTileHeight);
            tile->set_x(X + column * tile->width);
            tile->set_y(Y + row * tile->height);
            tile->last->set(tile->x - deltaX, tile->y - deltaY);

            bool overlapFound =
                Object->x + Object->get_width() > tile->x && Object->x < tile->x + tile->width &&
                Object->y + Object->get_height() > tile->y && Object->y < tile->y + tile->height;
            // For a colliding tile, a given callback decides instead of the box test;
            // FlipCallbackParams swaps which argument is the tile.
            if (tile->allowCollisions != NONE && Callback) {
                overlapFound = FlipCallbackParams ? Callback(Object, tile) : Callback(tile, Object);
            }
            if (overlapFound) {
                // A tile's own callback runs on any overlap, colliding or not, when its filter is
                // absent or accepts the object.
                if (tile->callbackFunction && (!tile->filter || tile->filter(*Object))) {
                    tile->mapIndex = static_cast<std::int32_t>(cell);
                    tile->callbackFunction(tile, Object);
                }
                // Only colliding tiles count toward the result.
                if (tile->allowCollisions != NONE) results = true;
            }
        }
    }
    return results;
}

bool FlxTilemap::overlaps(const Ref<FlxBasic>& ObjectOrGroup, bool InScreenSpace,
                          const Ref<FlxCamera>& Camera) {
    // Groups are tested member by member through FlxGroup::overlaps with this map's callback;
    // anything else goes straight to the callback.
    if (!ObjectOrGroup) return false;
    if (Ref<FlxTypedGroupBase> group = FlxGroup::resolveGroup(ObjectOrGroup)) {
        return FlxGroup::overlaps(
            [this](const Ref<FlxBasic>& member, double X, double Y, bool screen, const Ref<FlxCamera>& cam) {
                return tilemapOverlapsCallback(member, X, Y, screen, cam);
            },
            group, 0, 0, InScreenSpace, Camera);
    }
    return tilemapOverlapsCallback(ObjectOrGroup, 0, 0, InScreenSpace, Camera);
}

bool FlxTilemap::tilemapOverlapsCallback(const Ref<FlxBasic>& ObjectOrGroup, double, double,
                                         bool InScreenSpace, const Ref<FlxCamera>& Camera) {
    if (!ObjectOrGroup) return false;
    // Kinds 1 and TILEMAP are tested against the tiles; any other group is handed back to
    // overlaps.
    if (ObjectOrGroup->collisionType == 1 || ObjectOrGroup->collisionType == TILEMAP) {
        auto object = std::dynamic_pointer_cast<FlxObject>(ObjectOrGroup);
        return object && overlapsWithCallback(object);
    }
    // A plain FlxBasic (no collision kind) has no box to test.
    if (!FlxGroup::resolveGroup(ObjectOrGroup)) return false;
    return overlaps(ObjectOrGroup, InScreenSpace, Camera);
}

bool FlxTilemap::overlapsAt(double X, double Y, const Ref<FlxBasic>& ObjectOrGroup, bool InScreenSpace,
                            const Ref<FlxCamera>& Camera) {
    if (!ObjectOrGroup) return false;
    if (Ref<FlxTypedGroupBase> group = FlxGroup::resolveGroup(ObjectOrGroup)) {
        return FlxGroup::overlaps(
            [this](const Ref<FlxBasic>& member, double PX, double PY, bool screen,
                   const Ref<FlxCamera>& cam) {
                return tilemapOverlapsAtCallback(member, PX, PY, screen, cam);
            },
            group, X, Y, InScreenSpace, Camera);
    }
    return tilemapOverlapsAtCallback(ObjectOrGroup, X, Y, InScreenSpace, Camera);
}

bool FlxTilemap::tilemapOverlapsAtCallback(const Ref<FlxBasic>& ObjectOrGroup, double X, double Y,
                                           bool InScreenSpace, const Ref<FlxCamera>& Camera) {
    if (!ObjectOrGroup || !_point) return false;
    if (ObjectOrGroup->collisionType == 1 || ObjectOrGroup->collisionType == TILEMAP) {
        auto object = std::dynamic_pointer_cast<FlxObject>(ObjectOrGroup);
        // The test places the map at (X, Y) instead of at its own position.
        _point->set(X, Y);
        return object && overlapsWithCallback(object, nullptr, false, _point);
    }
    if (!FlxGroup::resolveGroup(ObjectOrGroup)) return false;
    return overlapsAt(X, Y, ObjectOrGroup, InScreenSpace, Camera);
}

bool FlxTilemap::overlapsPoint(const Ref<FlxPoint>& WorldPoint, bool InScreenSpace,
                               const Ref<FlxCamera>& Camera) {
    if (!WorldPoint) return false;
    if (!InScreenSpace) {
        // In world space, the cell is the floored row times the width plus the floored column: a
        // point at (35, 20) with 16-pixel tiles on a 10-wide map at the origin gives row 1 and
        // cell 12.
        const double row = std::floor((WorldPoint->y - y) / _scaledTileHeight);
        const double cell = std::floor((WorldPoint->x - x) / _scaledTileWidth + row * widthInTiles);
        return collides(cellIndex(cell));
    }
    Ref<FlxCamera> camera = Camera ? Camera : FlxG::camera;
    if (!camera || !camera->scroll || !_point) return false;
    // Screen space shifts the given point by the camera scroll in place and compares it with the
    // map's screen position, truncating instead of flooring; the point is then handed to putWeak.
    WorldPoint->x -= camera->scroll->x;
    WorldPoint->y -= camera->scroll->y;
    getScreenXY(_point, camera);
    const double row = std::trunc((WorldPoint->y - _point->y) / _scaledTileHeight);
    const double cell = std::trunc((WorldPoint->x - _point->x) / _scaledTileWidth + row * widthInTiles);
    const bool result = collides(cellIndex(cell));
    WorldPoint->putWeak();
    return result;
}

// Values with no tile object report NONE.
std::int32_t FlxTilemap::getTileCollisions(std::int32_t Index) const {
    const FlxTile* tile = tileObject(Index);
    return tile ? tile->allowCollisions : NONE;
}

// Scans the width × height cells for the value; finding none gives no list.
std::optional<std::vector<std::int32_t>> FlxTilemap::getTileInstances(std::int32_t Index) const {
    std::vector<std::int32_t> cells;
    const std::int64_t count = static_cast<std::int64_t>(widthInTiles) * heightInTiles;
    for (std::int64_t i = 0; i < count; ++i)
        if (valueAt(i) == Index) cells.push_back(static_cast<std::int32_t>(i));
    if (cells.empty()) return std::nullopt;
    return cells;
}

std::optional<FlxTilemap::PointList> FlxTilemap::getTileCoords(std::int32_t Index, bool Midpoint) const {
    PointList points;
    const std::int64_t count = static_cast<std::int64_t>(widthInTiles) * heightInTiles;
    for (std::int64_t i = 0; i < count; ++i) {
        if (valueAt(i) != Index) continue;
        // The top-left corner of each matching cell in world space, or its centre when Midpoint is
        // set.
        auto point = FlxPoint::get(x + static_cast<double>(i % widthInTiles) * _scaledTileWidth,
                                   y + static_cast<double>(i / widthInTiles) * _scaledTileHeight);
        if (Midpoint) {
            point->x += _scaledTileWidth * 0.5;
            point->y += _scaledTileHeight * 0.5;
        }
        points.push_back(std::move(point));
    }
    if (points.empty()) return std::nullopt;
    return points;
}

Ref<FlxRect> FlxTilemap::getBounds(Ref<FlxRect> Bounds) {
    if (!Bounds) Bounds = FlxRect::get();
    Bounds->set(x, y, get_width(), get_height());
    return Bounds;
}

void FlxTilemap::follow(Ref<FlxCamera> Camera, std::int32_t Border, bool UpdateWorld) {
    if (!Camera) Camera = FlxG::camera;
    if (!Camera) return;
    // Insets the camera bounds by Border tiles on every side: Border 1 with 16-pixel tiles on a
    // 320-pixel-wide map gives x + 16 and a width of 288.
    Camera->setBounds(x + Border * _scaledTileWidth, y + Border * _scaledTileHeight,
                      get_width() - Border * _scaledTileWidth * 2,
                      get_height() - Border * _scaledTileHeight * 2, UpdateWorld);
}

// Returns true when the segment reaches no colliding tile, and false on a hit, with the entry
// point written to Result. Null endpoints count as clear.
bool FlxTilemap::ray(const Ref<FlxPoint>& Start, const Ref<FlxPoint>& End, Ref<FlxPoint> Result,
                     double Resolution) {
    if (!Start || !End) return true;
    // Samples every smaller scaled tile side divided by Resolution: 16-pixel tiles, Resolution 1
    // and a 40-pixel segment give 3 steps of about 13.3.
    const double step = std::min(_scaledTileWidth, _scaledTileHeight) / Resolution;
    const double deltaX = End->x - Start->x;
    const double deltaY = End->y - Start->y;
    const double distance = std::sqrt(deltaX * deltaX + deltaY * deltaY);
    const double stepsExact = std::ceil(distance / step);
    const double stepX = deltaX / stepsExact;
    const double stepY = deltaY / stepsExact;
    // Starts one step back, in map-relative coordinates, so the first step lands on the start
    // point.
    double curX = Start->x - stepX - x;
    double curY = Start->y - stepY - y;
    // Both endpoints are handed to putWeak once their values have been read.
    Start->putWeak();
    End->putWeak();
    // Also covers NaN; a non-finite or absurd count (a zero tile size or resolution) walks nothing.
    if (!(stepsExact >= 1)) return true;
    const std::int64_t steps = stepsExact > 1e7 ? 10000000 : static_cast<std::int64_t>(stepsExact);

    for (std::int64_t i = 0; i < steps; ++i) {
        curX += stepX;
        curY += stepY;
        // Samples outside the map are skipped, not stopped at.
        if (curX < 0 || curX > width || curY < 0 || curY > height) continue;
        const std::int64_t tileX = floorInt(curX / _scaledTileWidth);
        const std::int64_t tileY = floorInt(curY / _scaledTileHeight);
        if (!collides(tileY * widthInTiles + tileX)) continue;

        // On the first colliding sample, the segment is intersected with the tile's near vertical
        // edge (left when moving right, right when moving left); if that crossing lies within the
        // tile's height, it is the hit. With stepX 0 the crossing is not finite, and this check
        // fails.
        const double px = static_cast<double>(tileX) * toInt(_scaledTileWidth);
        const double py = static_cast<double>(tileY) * toInt(_scaledTileHeight);
        const double lx = curX - stepX;
        const double ly = curY - stepY;

        double qx = px;
        if (deltaX < 0) qx += _scaledTileWidth;
        const double ry = ly + stepY * ((qx - lx) / stepX);
        if (ry > py && ry < py + _scaledTileHeight) {
            if (!Result) Result = FlxPoint::get();
            Result->set(qx, ry);
            return false;
        }
        // Otherwise the near horizontal edge is tried the same way.
        double qy = py;
        if (deltaY < 0) qy += _scaledTileHeight;
        const double rx = lx + stepX * ((qy - ly) / stepY);
        if (rx > px && rx < px + _scaledTileWidth) {
            if (!Result) Result = FlxPoint::get();
            Result->set(rx, qy);
            return false;
        }
        // When neither crossing falls inside the tile, the walk ends and reports a clear line.
        return true;
    }
    return true;
}

// ---- path finding -------------------------------------------------------------------------------

std::optional<FlxTilemap::PointList> FlxTilemap::findPath(const Ref<FlxPoint>& Start,
                                                          const Ref<FlxPoint>& End, bool Simplify,
                                                          bool RaySimplify, bool WideDiagonal) {
    if (!Start || !End) return std::nullopt;
    // Truncates a point to a cell; points outside the map give -1.
    auto cellOf = [this](const FlxPoint& p) -> std::int64_t {
        const double row = std::trunc((p.y - y) / _scaledTileHeight);
        const double column = std::trunc((p.x - x) / _scaledTileWidth);
        // Outside the map (or not a number): no cell.
        if (!(row >= 0 && row < heightInTiles && column >= 0 && column < widthInTiles)) return -1;
        return static_cast<std::int64_t>(row) * widthInTiles + static_cast<std::int64_t>(column);
    };
    const std::int64_t startIndex = cellOf(*Start);
    const std::int64_t endIndex = cellOf(*End);
    if (startIndex < 0 || endIndex < 0) return std::nullopt;
    // A start or end on a colliding cell has no path.
    if (collides(startIndex) || collides(endIndex)) return std::nullopt;

    // The flood stops once the end is reached.
    const auto distances = computePathDistance(static_cast<std::int32_t>(startIndex),
                                               static_cast<std::int32_t>(endIndex), WideDiagonal, true);
    if (!distances) return std::nullopt;

    PointList points;
    // walkPath runs from the end back to the start, so the list is end-first; its last and first
    // points are then moved from cell centres to the exact start and end.
    walkPath(*distances, static_cast<std::int32_t>(endIndex), points);
    if (points.empty()) return std::nullopt;
    points.back()->set(Start->x, Start->y);
    points.front()->set(End->x, End->y);
    if (Simplify) simplifyPath(points);
    if (RaySimplify) raySimplifyPath(points);

    // Reversed into start-to-end order, skipping points the simplifiers removed.
    PointList path;
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (*it) path.push_back(*it);
    return path;
}

// A breadth-first flood from the start: each step to one of the eight neighbours costs 1, so a
// diagonal neighbour gets the same count as a side one.
std::optional<std::vector<std::int32_t>> FlxTilemap::computePathDistance(std::int32_t StartIndex,
                                                                         std::int32_t EndIndex,
                                                                         bool WideDiagonal, bool StopOnEnd) {
    const std::int64_t w = widthInTiles;
    const std::int64_t count = w * std::max(heightInTiles, 0);
    if (w <= 0 || count <= 0 || count > MAX_CELLS) return std::nullopt;
    if (StartIndex < 0 || StartIndex >= count || EndIndex < 0 || EndIndex >= count) return std::nullopt;

    std::vector<std::int32_t> distances(static_cast<std::size_t>(count));
    // -2 marks colliding cells and -1 unreached ones; reached cells hold their step count.
    for (std::int64_t i = 0; i < count; ++i) distances[static_cast<std::size_t>(i)] = collides(i) ? -2 : -1;
    distances[static_cast<std::size_t>(StartIndex)] = 0;

    std::vector<std::int32_t> current{StartIndex};
    std::vector<std::int32_t> next;
    std::int32_t distance = 1;
    bool foundEnd = false;
    auto at = [&](std::int64_t i) -> std::int32_t& { return distances[static_cast<std::size_t>(i)]; };
    while (!current.empty()) {
        next.clear();
        for (std::int32_t c : current) {
            // Reaching the end sets foundEnd; with StopOnEnd, the rest of this ring and all
            // further rings are dropped, so cells beyond may stay -1.
            if (c == EndIndex) {
                foundEnd = true;
                if (StopOnEnd) {
                    next.clear();
                    break;
                }
                // The flood does not go on through the end cell.
                continue;
            }
            // Edge tests keep neighbours inside the grid: on a 3-wide map, cell 5 is on the right
            // edge, so c + 1 is not visited.
            const bool up = c >= w;
            const bool right = c % w < w - 1;
            const bool down = c < count - w;
            const bool left = c % w >= 1;
            auto visit = [&](std::int64_t n) {
                if (at(n) == -1) {
                    at(n) = distance;
                    next.push_back(static_cast<std::int32_t>(n));
                }
            };
            if (up) visit(c - w);
            if (right) visit(c + 1);
            if (down) visit(c + w);
            if (left) visit(c - 1);
            auto diagonal = [&](bool exists, std::int64_t n, std::int64_t sideA, std::int64_t sideB) {
                if (!exists) return;
                // WideDiagonal only allows a diagonal when neither side cell it passes collides;
                // without it, a diagonal is taken even between two colliding side cells.
                if (WideDiagonal && !(at(sideA) > -2 && at(sideB) > -2)) return;
                visit(n);
            };
            diagonal(up && right, c - w + 1, c - w, c + 1);
            diagonal(right && down, c + w + 1, c + w, c + 1);
            diagonal(left && down, c + w - 1, c + w, c - 1);
            diagonal(up && left, c - w - 1, c - w, c - 1);
        }
        // The next ring becomes the current one, and the distance grows by one.
        current.swap(next);
        ++distance;
    }
    // No route to the end gives no result.
    if (!foundEnd) return std::nullopt;
    return distances;
}

// Follows falling step counts from Start until it reaches a cell holding 0, adding each cell's
// centre on the way.
void FlxTilemap::walkPath(const std::vector<std::int32_t>& Data, std::int32_t Start, PointList& Points) {
    const std::int64_t w = widthInTiles;
    const std::int64_t count = static_cast<std::int64_t>(Data.size());
    if (w <= 0) return;
    // A loop, not recursion: a route may be as long as the map has cells.
    std::int64_t cell = Start;
    while (cell >= 0 && cell < count) {
        Points.push_back(
            FlxPoint::get(x + static_cast<double>(cell % w) * _scaledTileWidth + _scaledTileWidth * 0.5,
                          y + static_cast<double>(cell / w) * _scaledTileHeight + _scaledTileHeight * 0.5));
        const std::int32_t d = Data[static_cast<std::size_t>(cell)];
        if (d == 0) return;
        const bool up = cell >= w;
        const bool right = cell % w < w - 1;
        const bool down = cell < count - w;
        const bool left = cell % w >= 1;
        const std::int64_t candidates[8] = {cell - w,     cell + 1,     cell + w,     cell - 1,
                                            cell - w + 1, cell + w + 1, cell + w - 1, cell - w - 1};
        const bool exists[8] = {up, right, down, left, up && right, right && down, left && down, up && left};
        std::int64_t nextCell = -1;
        // Takes the first neighbour with a smaller non-negative count, sides before diagonals, in
        // the order up, right, down, left; with none, nextCell stays -1 and the loop ends.
        for (int k = 0; k < 8; ++k) {
            if (!exists[k]) continue;
            const std::int64_t n = candidates[k];
            if (n < 0 || n >= count) continue;
            const std::int32_t value = Data[static_cast<std::size_t>(n)];
            if (value >= 0 && value < d) {
                nextCell = n;
                break;
            }
        }
        cell = nextCell;
    }
}

// Drops a middle point when its kept predecessor and its successor share an x or a y, or when both
// slopes match: (8, 8), (24, 24), (40, 40) give slopes 1 and 1, so (24, 24) goes. Dropped points
// are released with put and left null; the first and last points are never dropped.
void FlxTilemap::simplifyPath(PointList& Points) {
    if (Points.size() < 3) return;
    Ref<FlxPoint> lastPoint = Points[0];
    for (std::size_t i = 1; i + 1 < Points.size(); ++i) {
        const Ref<FlxPoint> node = Points[i];
        const Ref<FlxPoint> nextPoint = Points[i + 1];
        if (!node || !nextPoint || !lastPoint) continue;
        const bool drop = lastPoint->x == nextPoint->x || lastPoint->y == nextPoint->y ||
                          (node->x - lastPoint->x) / (node->y - lastPoint->y) ==
                              (node->x - nextPoint->x) / (node->y - nextPoint->y);
        if (drop) {
            node->put();
            Points[i] = nullptr;
        } else {
            lastPoint = node;
        }
    }
}

// When the ray from source to a node is clear, the node before it is dropped; when the ray is
// blocked, that earlier node becomes the new source. _point takes each hit point.
void FlxTilemap::raySimplifyPath(PointList& Points) {
    if (Points.empty() || !_point) return;
    Ref<FlxPoint> source = Points[0];
    std::optional<std::size_t> previous;
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const Ref<FlxPoint> node = Points[i];
        if (!node) continue;
        if (ray(source, node, _point, 1)) {
            if (previous && Points[*previous]) {
                Points[*previous]->put();
                Points[*previous] = nullptr;
            }
        } else if (previous) {
            // A blocked first ray has no earlier node to go on from: the source stays.
            source = Points[*previous];
        }
        previous = i;
    }
}

// ---- lifetime -----------------------------------------------------------------------------------

void FlxTilemap::destroy() {
    // Tiles, buffers, cell data and frame ids go first; set_cachedGraphics(nullptr) then drops
    // this map's use of the sheet.
    _flashPoint = platform::Point();
    for (const Ref<FlxTile>& tile : _tileObjects)
        if (tile) tile->destroy();
    _tileObjects.clear();
    updateBuffers();
    _data.clear();
    _rectIDs.clear();
    framesData = nullptr;
    set_cachedGraphics(nullptr);
    region = nullptr;
    if (scale) {
        // Drops the callbacks (they point back at this map) and the point.
        scale->destroy();
        scale = nullptr;
    }
    removeResizeListener();
    // Base cleanup runs last; afterwards draw returns at once because scale is null.
    FlxObject::destroy();
}

} // namespace flixkit
