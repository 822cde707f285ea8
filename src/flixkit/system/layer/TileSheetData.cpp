/*
 * Fills the per-graphic frame registry on demand. Sprite-sheet and atlas requests first look for a
 * collection under their key; otherwise they build frames through addSpriteSheetFrame or
 * addTexturePackerFrame. Both of those look up an existing frame by name first, and only new
 * frames get a tile ID from tileSheet and are recorded by registerFrame. onContext moves every
 * tile onto a sheet for a new bitmap. destroy tears down collections, then frames, then empties
 * every map and list.
 */
#include "flixkit/system/layer/TileSheetData.h"

#include "flixkit/system/layer/Region.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxRotatedFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/loaders/TexturePackerData.h"
#include "platform/Std.h"

namespace flixkit {

using platform::Std::string;

TileSheetData::TileSheetData(std::shared_ptr<platform::BitmapData> bitmap)
    : tileSheet(std::make_shared<TileSheetExt>(bitmap)), bitmap(std::move(bitmap)) {}

TileSheetData::~TileSheetData() {
    // Frames point back here; make sure none outlives the registry with a dangling pointer.
    for (const Ref<FlxFrame>& frame : framesArr)
        if (frame && frame->_tileSheet == this) frame->_tileSheet = nullptr;
}

// A lookup that misses returns null and does not create an entry, unlike operator[].
Ref<FlxFrame> TileSheetData::getFrame(const std::string& name) const {
    auto it = flxFrames.find(name);
    return it == flxFrames.end() ? nullptr : it->second;
}

bool TileSheetData::containsFrame(const std::string& name) const {
    return flxFrames.count(name) != 0;
}

std::string TileSheetData::getSpriteSheetFrameKey(const platform::Rectangle& rect,
                                                  const platform::Point& point) const {
    // A 16×16 rectangle at the origin with centre (8, 8) gives "0_0_16_16_8_8". Frames of equal
    // rectangle and point get the same name and are therefore shared.
    return string(rect.x) + "_" + string(rect.y) + "_" + string(rect.width) + "_" + string(rect.height) +
           "_" + string(point.x) + "_" + string(point.y);
}

std::string TileSheetData::getKeyForSpriteSheetFrames(std::int32_t tileWidth, std::int32_t tileHeight,
                                                      std::int32_t startX, std::int32_t startY,
                                                      std::int32_t endX, std::int32_t endY,
                                                      std::int32_t spacingX, std::int32_t spacingY,
                                                      double pointX, double pointY) const {
    return string(tileWidth) + "_" + string(tileHeight) + "_" + string(startX) + "_" + string(startY) + "_" +
           string(endX) + "_" + string(endY) + "_" + string(spacingX) + "_" + string(spacingY) + "_" +
           string(pointX) + "_" + string(pointY);
}

bool TileSheetData::containsSpriteSheetFrames(std::int32_t tileWidth, std::int32_t tileHeight,
                                              std::int32_t startX, std::int32_t startY, std::int32_t endX,
                                              std::int32_t endY, std::int32_t spacingX, std::int32_t spacingY,
                                              double pointX, double pointY) const {
    // Builds the same key that getSpriteSheetFrames stores collections under, so the answer
    // matches what that call would find in the cache.
    return flxSpriteFrames.count(getKeyForSpriteSheetFrames(tileWidth, tileHeight, startX, startY, endX, endY,
                                                            spacingX, spacingY, pointX, pointY)) != 0;
}

Ref<FlxSpriteFrames> TileSheetData::getSpriteSheetFrames(const Region& region,
                                                         const std::optional<platform::Point>& origin) {
    using platform::Std::wrapAdd;
    const std::int32_t startX = region.startX;
    const std::int32_t startY = region.startY;
    // The end coordinates serve only the cache key. wrapAdd keeps the sum defined when it
    // overflows.
    const std::int32_t endX = wrapAdd(startX, region.width);
    const std::int32_t endY = wrapAdd(startY, region.height);
    const std::int32_t spacingX = region.spacingX;
    const std::int32_t spacingY = region.spacingY;
    // A tile size of 0 means one tile spanning the whole area, matching Region's count of 1 along
    // that axis.
    const std::int32_t tileWidth = region.tileWidth == 0 ? region.width : region.tileWidth;
    const std::int32_t tileHeight = region.tileHeight == 0 ? region.height : region.tileHeight;

    // With no origin, a 16×16 tile gets centre (8, 8). Because the centre is part of the key, the
    // same region with different origins yields separate collections.
    const platform::Point centre = origin ? *origin : platform::Point(0.5 * tileWidth, 0.5 * tileHeight);
    const std::string key = getKeyForSpriteSheetFrames(tileWidth, tileHeight, startX, startY, endX, endY,
                                                       spacingX, spacingY, centre.x, centre.y);
    // A repeated request returns the same collection object, so sprites loading one sheet share
    // it.
    if (auto it = flxSpriteFrames.find(key); it != flxSpriteFrames.end()) return it->second;

    // Region returns 0 rows or columns for sizes that cannot form a grid, so both loops then add
    // no frames.
    const std::int32_t rows = region.get_numRows();
    const std::int32_t cols = region.get_numCols();
    auto collection = std::make_shared<FlxSpriteFrames>(key);
    // Worked example: region start (0, 0), size 64×32, tiles 16×16, spacing 2 gives step 18, 2
    // columns ((64+2)/18 = 3.67 truncated to 3; wait, recounting, that is 3 columns) and 1 row
    // ((32+2)/18 = 1.89 truncated to 1). The frame at column 2 sits at x = 36.
    const double stepX = static_cast<double>(tileWidth) + spacingX;
    const double stepY = static_cast<double>(tileHeight) + spacingY;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const platform::Rectangle rect(startX + c * stepX, startY + r * stepY, tileWidth, tileHeight);
            // addSpriteSheetFrame reuses any frame that already has this rectangle and centre, so
            // overlapping collections hold the same frame objects.
            collection->addFrame(addSpriteSheetFrame(rect, centre));
        }
    }
    // The collection is cached only after all its frames are added. A request that fails midway
    // therefore leaves no partial collection under the key.
    flxSpriteFrames[key] = collection;
    return collection;
}

void TileSheetData::registerFrame(const Ref<FlxFrame>& frame) {
    // Both callers check the name before calling, so each name reaches this point once. frameNames
    // and framesArr therefore stay in step with flxFrames.
    flxFrames[frame->name] = frame;
    frameNames.push_back(frame->name);
    framesArr.push_back(frame);
}

Ref<FlxFrame> TileSheetData::addSpriteSheetFrame(const platform::Rectangle& rect,
                                                 const platform::Point& point) {
    const std::string name = getSpriteSheetFrameKey(rect, point);
    // An existing frame comes back unchanged. Its tile keeps the ID it was given on first
    // registration.
    if (auto it = flxFrames.find(name); it != flxFrames.end()) return it->second;

    auto frame = std::make_shared<FlxFrame>(this);
    // Without a tile sheet the frame gets tile ID -1. Otherwise TileSheetExt hands back the ID it
    // already holds for the same rectangle and point, or issues a new one.
    frame->tileID = tileSheet ? tileSheet->addTileRectID(rect, point) : -1;
    frame->name = name;
    frame->frame = rect;
    frame->trimmed = false;
    frame->sourceSize->set(rect.width, rect.height);
    frame->offset->set(0, 0);
    frame->center->set(0.5 * rect.width, 0.5 * rect.height);
    registerFrame(frame);
    return frame;
}

std::int32_t TileSheetData::addTileRect(const platform::Rectangle& rect,
                                        const std::optional<platform::Point>& point) {
    // Returns -1 when there is no tile sheet, the same as a destroyed sheet would.
    return tileSheet ? tileSheet->addTileRectID(rect, point) : -1;
}

Ref<FlxSpriteFrames> TileSheetData::getTexturePackerFrames(const Ref<TexturePackerData>& data,
                                                           std::int32_t startX, std::int32_t startY) {
    // A null descriptor yields a null collection and registers nothing.
    if (!data) return nullptr;
    // Atlases are cached under their asset name, so a second request with that name skips
    // parseData and returns the first collection.
    if (auto it = flxSpriteFrames.find(data->assetName); it != flxSpriteFrames.end()) return it->second;

    data->parseData();
    auto collection = std::make_shared<FlxSpriteFrames>(data->assetName);
    // Frames keep the descriptor's order. Entries whose name is already registered reuse the
    // existing frame object.
    for (const Ref<TextureAtlasFrame>& atlasFrame : data->frames)
        collection->addFrame(addTexturePackerFrame(atlasFrame, startX, startY));
    flxSpriteFrames[data->assetName] = collection;
    return collection;
}

Ref<FlxFrame> TileSheetData::addTexturePackerFrame(const Ref<TextureAtlasFrame>& frameData, std::int32_t,
                                                   std::int32_t) {
    if (!frameData) return nullptr;
    // Atlas frames are registered under the descriptor's own name, not a rectangle key, so two
    // atlas entries with the same name share one frame.
    if (auto it = flxFrames.find(frameData->name); it != flxFrames.end()) return it->second;

    Ref<FlxFrame> frame;
    if (frameData->rotated)
        frame = std::make_shared<FlxRotatedFrame>(this);
    else
        frame = std::make_shared<FlxFrame>(this);
    frame->trimmed = frameData->trimmed;
    frame->name = frameData->name;
    // Without a source size or offset in the descriptor, the frame keeps the values it was
    // constructed with.
    if (frameData->sourceSize) frame->sourceSize->set(frameData->sourceSize->x, frameData->sourceSize->y);
    if (frameData->offset) frame->offset->set(frameData->offset->x, frameData->offset->y);
    frame->frame = frameData->frame;
    const platform::Rectangle& r = frame->frame;
    // For a ROTATED frame, half the height goes to x and half the width goes to y. Example: a
    // 20×40 rectangle with offset (2, 3) gives centre (22, 13) when rotated, otherwise (12, 23).
    if (frame->type == FrameType::ROTATED)
        frame->center->set(0.5 * r.height + frame->offset->x, 0.5 * r.width + frame->offset->y);
    else
        frame->center->set(0.5 * r.width + frame->offset->x, 0.5 * r.height + frame->offset->y);
    frame->additionalAngle = frameData->additionalAngle;
    // The tile's point is the rectangle's own middle, without the offset. Identical rectangles
    // therefore get one tile ID.
    frame->tileID =
        tileSheet ? tileSheet->addTileRectID(r, platform::Point(0.5 * r.width, 0.5 * r.height)) : -1;
    registerFrame(frame);
    return frame;
}

// bitmap is replaced before the new sheet is built, so both refer to the same new bitmap.
void TileSheetData::onContext(std::shared_ptr<platform::BitmapData> newBitmap) {
    bitmap = newBitmap;
    auto sheet = std::make_shared<TileSheetExt>(std::move(newBitmap));
    // rebuildFromOld replays the old rectangles in ID order, so each frame's stored tileID still
    // names the same rectangle. With no previous sheet, the new one starts empty.
    if (tileSheet) sheet->rebuildFromOld(*tileSheet);
    tileSheet = std::move(sheet);
}

void TileSheetData::destroyFrameBitmapDatas() {
    for (const Ref<FlxFrame>& frame : framesArr)
        if (frame) frame->destroyBitmapDatas();
}

void TileSheetData::destroy() {
    bitmap = nullptr;
    // The sheet is destroyed before the frames. Collections are destroyed next, and each frame is
    // destroyed exactly once through framesArr rather than through the maps.
    tileSheet = FlxDestroyUtil::destroy(tileSheet);
    for (auto& [key, collection] : flxSpriteFrames)
        if (collection) collection->destroy();
    flxSpriteFrames.clear();
    for (const Ref<FlxFrame>& frame : framesArr)
        if (frame) frame->destroy();
    flxFrames.clear();
    frameNames.clear();
    framesArr.clear();
}

const PropertyTable& TileSheetData::properties() {
    static const PropertyTable table =
        PropertyTable::Builder<TileSheetData>(Reflectable::properties())
            .field("tileSheet", &TileSheetData::tileSheet)
            .field("bitmap", &TileSheetData::bitmap)
            .property(
                "framesArr",
                [](const TileSheetData& d) {
                    // A fresh array is built on every read. The setter below ignores what it is
                    // given, so the property is effectively read-only.
                    Dynamic frames = Dynamic::array();
                    for (const auto& f : d.framesArr) frames.push(Dynamic(f));
                    return frames;
                },
                [](TileSheetData&, const Dynamic&) {})
            .method("getFrame",
                    [](TileSheetData& d, const std::vector<Dynamic>& a) {
                        // A call with no arguments looks up an empty name.
                        return Dynamic(d.getFrame(a.empty() ? std::string() : a[0].asString()));
                    })
            .method("containsFrame",
                    [](TileSheetData& d, const std::vector<Dynamic>& a) {
                        return Dynamic(d.containsFrame(a.empty() ? std::string() : a[0].asString()));
                    })
            .method("destroyFrameBitmapDatas", &TileSheetData::destroyFrameBitmapDatas)
            .build();
    return table;
}

} // namespace flixkit
