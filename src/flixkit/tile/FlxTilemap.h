#pragma once
// The engine's tile map: a grid of integer cell values shown as tiles of one tile sheet, with one
// collision object (FlxTile) per value. Collision and overlap tests place those objects over the
// cells under the other object; drawing appends one quad per visible cell of each camera's view.
//
// Safety beyond the plain model: map data larger than MAX_CELLS cells, shorter than
// widthInTiles × heightInTiles, tiles of zero size or sheets with more than MAX_TILE_OBJECTS values
// are refused by loadMap with an error. A cell value without a tile object (negative, or beyond
// the sheet) is drawn as nothing and collides with nothing. A map whose screen position is not a
// finite number (a NaN or infinite scroll factor) is not drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"
#include "flixkit/interfaces/IFlxTilemapCollision.h"
#include "flixkit/system/layer/Region.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/tile/FlxTile.h"
#include "flixkit/tile/FlxTilemapBuffer.h"
#include "flixkit/util/FlxCallbackPoint.h"
#include "flixkit/util/FlxSignal.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "flixkit/util/loaders/GraphicSource.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class FlxCamera;
class FlxRect;
class FlxSprite;

class FlxTilemap : public FlxObject, public IFlxTilemapCollision {
    FLX_CLASS_NAME(FlxTilemap)

public:
    static constexpr std::int32_t OFF = 0;
    static constexpr std::int32_t AUTO = 1;
    static constexpr std::int32_t ALT = 2;
    // The most cells a map may hold.
    static constexpr std::int64_t MAX_CELLS = std::int64_t{1} << 22;
    // The most tile objects (cell values) one load may make.
    static constexpr std::int64_t MAX_TILE_OBJECTS = std::int64_t{1} << 16;

    // Scratch of onGameResize.
    static Ref<FlxTilemapBuffer> _helperBuffer;

    using RandomLambda = std::function<double()>;
    using PointList = std::vector<Ref<FlxPoint>>;

    FlxTilemap();
    ~FlxTilemap() override;

    // The auto-tile mode (`auto` is a keyword).
    std::int32_t auto_ = OFF;
    std::int32_t widthInTiles = 0;
    std::int32_t heightInTiles = 0;
    std::int32_t totalTiles = 0;
    double tileScaleHack = 1.01;
    std::optional<std::vector<std::int32_t>> customTileRemap;
    Ref<FlxCallbackPoint> scale;
    Ref<Region> region;
    Ref<FlxSpriteFrames> framesData;
    // Write through set_cachedGraphics.
    Ref<CachedGraphics> cachedGraphics;
    std::optional<std::vector<std::int32_t>> _randomIndices;
    std::optional<std::vector<std::vector<std::int32_t>>> _randomChoices;
    RandomLambda _randomLambda;
    platform::Point _flashPoint;
    std::vector<Ref<FlxTilemapBuffer>> _buffers;
    std::vector<std::int32_t> _data;
    std::int32_t _tileWidth = 0;
    std::int32_t _tileHeight = 0;
    double _scaledTileWidth = 0;
    double _scaledTileHeight = 0;
    std::vector<Ref<FlxTile>> _tileObjects;
    std::int32_t _startingIndex = 0;
    platform::Point _helperPoint;
    std::vector<std::int32_t> _rectIDs;

    // ---- data and loading ----
    // CSV text: rows at line feeds, values at commas (C-like integers, 0 for none); the first line
    // fixes the width.
    virtual FlxTilemap* loadMap(const std::string& MapData, const GraphicSource& TileGraphic,
                                std::int32_t TileWidth = 0, std::int32_t TileHeight = 0,
                                std::int32_t AutoTile = OFF, std::int32_t StartingIndex = 0,
                                std::int32_t DrawIndex = 1, std::int32_t CollideIndex = 1);
    // An array of cell values, row after row; widthInTiles and heightInTiles are the caller's.
    virtual FlxTilemap* loadMap(const std::vector<std::int32_t>& MapData, const GraphicSource& TileGraphic,
                                std::int32_t TileWidth = 0, std::int32_t TileHeight = 0,
                                std::int32_t AutoTile = OFF, std::int32_t StartingIndex = 0,
                                std::int32_t DrawIndex = 1, std::int32_t CollideIndex = 1);
    // Untyped map data: a string or an array of Ints; anything else is a format error.
    virtual FlxTilemap* loadMap(const Dynamic& MapData, const GraphicSource& TileGraphic,
                                std::int32_t TileWidth = 0, std::int32_t TileHeight = 0,
                                std::int32_t AutoTile = OFF, std::int32_t StartingIndex = 0,
                                std::int32_t DrawIndex = 1, std::int32_t CollideIndex = 1);
    FlxTilemap* loadMap(const char* MapData, const GraphicSource& TileGraphic, std::int32_t TileWidth = 0,
                        std::int32_t TileHeight = 0, std::int32_t AutoTile = OFF,
                        std::int32_t StartingIndex = 0, std::int32_t DrawIndex = 1,
                        std::int32_t CollideIndex = 1) {
        return loadMap(std::string(MapData ? MapData : ""), TileGraphic, TileWidth, TileHeight, AutoTile,
                       StartingIndex, DrawIndex, CollideIndex);
    }
    virtual void
    setCustomTileMappings(std::optional<std::vector<std::int32_t>> mappings,
                          std::optional<std::vector<std::int32_t>> randomIndices = std::nullopt,
                          std::optional<std::vector<std::vector<std::int32_t>>> randomChoices = std::nullopt,
                          RandomLambda randomLambda = nullptr);
    // The live cell array, or (Simple) 1 per colliding cell and 0 elsewhere.
    virtual std::vector<std::int32_t> getData(bool Simple = false);
    // Direct access to the live cell array.
    std::vector<std::int32_t>& data() { return _data; }
    virtual void setDirty(bool Dirty = true);
    virtual std::int32_t getTile(std::int32_t X, std::int32_t Y) const;
    virtual std::int32_t getTileByIndex(std::int32_t Index) const;
    virtual bool setTile(std::int32_t X, std::int32_t Y, std::int32_t Tile, bool UpdateGraphics = true);
    virtual bool setTileByIndex(std::int32_t Index, std::int32_t Tile, bool UpdateGraphics = true);
    virtual void setTileProperties(std::int32_t Tile, std::int32_t AllowCollisions = ANY,
                                   FlxTile::Callback Callback = nullptr,
                                   FlxTile::Filter CallbackFilter = nullptr, std::int32_t Range = 1);
    virtual void autoTile(std::int32_t Index);
    virtual void updateTile(std::int32_t Index);
    // The tile object of a value, or null when the value has none.
    FlxTile* tileObject(std::int32_t value) const;

    // ---- drawing ----
    void draw() override;
    virtual void drawTilemap(FlxTilemapBuffer& Buffer, const Ref<FlxCamera>& Camera);
    virtual Ref<FlxTilemapBuffer> createBuffer(const Ref<FlxCamera>& camera);
    virtual void updateBuffers();
    virtual void onGameResize(std::int32_t Width, std::int32_t Height);
    virtual void updateFrameData();
    virtual Ref<FlxSprite> tileToFlxSprite(std::int32_t X, std::int32_t Y, std::int32_t NewTile = 0);
    virtual void setScaleXYCallback(FlxPoint& Scale);
    virtual void setScaleXCallback(FlxPoint& Scale);
    virtual void setScaleYCallback(FlxPoint& Scale);
    bool set_pixelPerfectRender(bool Value) override;
    virtual Ref<CachedGraphics> set_cachedGraphics(const Ref<CachedGraphics>& Value);

    // ---- collision and queries ----
    bool overlapsWithCallback(const Ref<FlxObject>& Object, const TileCallback& Callback = nullptr,
                              bool FlipCallbackParams = false,
                              const Ref<FlxPoint>& Position = nullptr) override;
    bool overlaps(const Ref<FlxBasic>& ObjectOrGroup, bool InScreenSpace = false,
                  const Ref<FlxCamera>& Camera = nullptr) override;
    virtual bool tilemapOverlapsCallback(const Ref<FlxBasic>& ObjectOrGroup, double X, double Y,
                                         bool InScreenSpace, const Ref<FlxCamera>& Camera);
    bool overlapsAt(double X, double Y, const Ref<FlxBasic>& ObjectOrGroup, bool InScreenSpace = false,
                    const Ref<FlxCamera>& Camera = nullptr) override;
    virtual bool tilemapOverlapsAtCallback(const Ref<FlxBasic>& ObjectOrGroup, double X, double Y,
                                           bool InScreenSpace, const Ref<FlxCamera>& Camera);
    bool overlapsPoint(const Ref<FlxPoint>& WorldPoint, bool InScreenSpace = false,
                       const Ref<FlxCamera>& Camera = nullptr) override;
    virtual std::int32_t getTileCollisions(std::int32_t Index) const;
    virtual std::optional<std::vector<std::int32_t>> getTileInstances(std::int32_t Index) const;
    virtual std::optional<PointList> getTileCoords(std::int32_t Index, bool Midpoint = true) const;
    virtual Ref<FlxRect> getBounds(Ref<FlxRect> Bounds = nullptr);
    virtual void follow(Ref<FlxCamera> Camera = nullptr, std::int32_t Border = 0, bool UpdateWorld = false);
    // True when nothing solid lies between Start and End; otherwise false, with the impact point
    // (relative to the map's corner) in Result.
    virtual bool ray(const Ref<FlxPoint>& Start, const Ref<FlxPoint>& End, Ref<FlxPoint> Result = nullptr,
                     double Resolution = 1);

    // ---- path finding ----
    // The route from Start to End through cells that collide with nothing, or none.
    virtual std::optional<PointList> findPath(const Ref<FlxPoint>& Start, const Ref<FlxPoint>& End,
                                              bool Simplify = true, bool RaySimplify = false,
                                              bool WideDiagonal = true);
    // Steps from the start cell (-2 walls, -1 unreached), or none when the end was not reached.
    virtual std::optional<std::vector<std::int32_t>> computePathDistance(std::int32_t StartIndex,
                                                                         std::int32_t EndIndex,
                                                                         bool WideDiagonal,
                                                                         bool StopOnEnd = true);
    virtual void walkPath(const std::vector<std::int32_t>& Data, std::int32_t Start, PointList& Points);
    // Thin the list in place: dropped entries become null (their points go back to the pool).
    virtual void simplifyPath(PointList& Points);
    virtual void raySimplifyPath(PointList& Points);

    void destroy() override;

private:
    // Shared tail of the three loadMap forms, after _data and the sizes are set.
    FlxTilemap* finishLoad(const GraphicSource& TileGraphic, std::int32_t TileWidth, std::int32_t TileHeight,
                           std::int32_t DrawIndex, std::int32_t CollideIndex);
    // The cell's value, 0 outside _data.
    std::int32_t valueAt(std::int64_t index) const;
    bool collides(std::int64_t index) const;
    void addResizeListener();
    void removeResizeListener();
    // The signal the map listens to, held weakly: a map that outlives the engine's statics (at
    // exit) finds it gone instead of reaching into freed memory.
    std::weak_ptr<FlxSignal2<std::int32_t, std::int32_t>> _resizeSignal;
};

} // namespace flixkit
