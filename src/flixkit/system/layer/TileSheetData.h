#pragma once
// The per-graphic registry each graphics-cache entry owns (made on first read of its `tilesheet`):
// the TileSheetExt of the entry's bitmap, every frame cut from it by name, and every frame
// collection made from it, keyed so that repeated requests share frames and tiles.
//
// Frames of equal rectangle and centre are shared by all collections; a sprite sheet loaded by many
// sprites is cut once. The registry owns its sheet, frames and collections; it shares the bitmap
// with the cache entry, which owns it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class FlxFrame;
class FlxSpriteFrames;
class Region;
class TextureAtlasFrame;
class TexturePackerData;

class TileSheetData : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(TileSheetData)

public:
    explicit TileSheetData(std::shared_ptr<platform::BitmapData> bitmap);
    ~TileSheetData() override;

    // The platform sheet the renderer draws.
    Ref<TileSheetExt> tileSheet;
    // Frame collections: sprite sheets under their collection key, atlases under their asset name.
    std::unordered_map<std::string, Ref<FlxSpriteFrames>> flxSpriteFrames;
    // Every frame by its name.
    std::unordered_map<std::string, Ref<FlxFrame>> flxFrames;
    // Frame names and frames in creation order.
    std::vector<std::string> frameNames;
    std::vector<Ref<FlxFrame>> framesArr;
    // The bitmap the sheet and all frames refer to.
    std::shared_ptr<platform::BitmapData> bitmap;

    // The frame under that name, or null.
    virtual Ref<FlxFrame> getFrame(const std::string& name) const;
    // The frames of a sprite sheet cut by the region, row by row (frame index = row × columns +
    // column). Every frame's centre is `origin` when given, else the middle of a tile.
    virtual Ref<FlxSpriteFrames>
    getSpriteSheetFrames(const Region& region, const std::optional<platform::Point>& origin = std::nullopt);
    // "x_y_width_height_px_py" (all numbers "%.15g").
    virtual std::string getSpriteSheetFrameKey(const platform::Rectangle& rect,
                                               const platform::Point& point) const;
    // "tw_th_sx_sy_ex_ey_spx_spy_px_py" (integers, then the point's "%.15g").
    virtual std::string getKeyForSpriteSheetFrames(std::int32_t tileWidth, std::int32_t tileHeight,
                                                   std::int32_t startX, std::int32_t startY,
                                                   std::int32_t endX, std::int32_t endY,
                                                   std::int32_t spacingX, std::int32_t spacingY,
                                                   double pointX, double pointY) const;
    virtual bool containsSpriteSheetFrames(std::int32_t tileWidth, std::int32_t tileHeight,
                                           std::int32_t startX, std::int32_t startY, std::int32_t endX,
                                           std::int32_t endY, std::int32_t spacingX, std::int32_t spacingY,
                                           double pointX, double pointY) const;
    // The frame of that rectangle and centre, made and registered when new.
    virtual Ref<FlxFrame> addSpriteSheetFrame(const platform::Rectangle& rect, const platform::Point& point);
    virtual bool containsFrame(const std::string& name) const;
    // tileSheet->addTileRectID(rect, point).
    virtual std::int32_t addTileRect(const platform::Rectangle& rect,
                                     const std::optional<platform::Point>& point = std::nullopt);
    void destroy() override;
    // Rebuilds the platform sheet on a new bitmap; every tile ID stays valid.
    virtual void onContext(std::shared_ptr<platform::BitmapData> newBitmap);
    // The frames of a texture atlas, in the descriptor's order (the start point is accepted and not
    // used).
    virtual Ref<FlxSpriteFrames> getTexturePackerFrames(const Ref<TexturePackerData>& data,
                                                        std::int32_t startX = 0, std::int32_t startY = 0);
    virtual Ref<FlxFrame> addTexturePackerFrame(const Ref<TextureAtlasFrame>& frameData,
                                                std::int32_t startX = 0, std::int32_t startY = 0);
    // Every frame drops its cached paintings (the bitmap's pixels changed).
    virtual void destroyFrameBitmapDatas();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    void registerFrame(const Ref<FlxFrame>& frame);
};

} // namespace flixkit
