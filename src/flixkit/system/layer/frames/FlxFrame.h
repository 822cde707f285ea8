#pragma once
// One drawable image of a sprite: a rectangle of a tile sheet's bitmap, its tile ID, and how it sits
// in the sprite's untrimmed image (source size, offset, centre). A frame paints itself into bitmaps
// of its own, upright or mirrored, and caches those paintings until destroyBitmapDatas.
//
// Frames are made and filled in by TileSheetData, which keeps them for the life of the sheet.
// Painting uses shared scratch statics and is not reentrant (main thread only).
#include <cstdint>
#include <memory>
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/system/layer/frames/FrameType.h"
#include "flixkit/util/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class TileSheetData;

class FlxFrame : public Reflectable {
    FLX_CLASS_NAME(FlxFrame)

public:
    // Scratch values shared by every frame's painting; each paint sets what it uses first.
    static platform::Point POINT;
    static platform::Matrix MATRIX;
    static platform::Rectangle RECT;

    explicit FlxFrame(TileSheetData* tileSheet);
    ~FlxFrame() override;

    // Sprite-sheet frames: the rectangle key; atlas frames: the image's file name.
    std::string name;
    // The stored rectangle in the sheet's bitmap; for a ROTATED frame, the turned, stored size.
    platform::Rectangle frame;
    bool trimmed = false;
    // Index of `frame` in the tile sheet; -1 until registered.
    std::int32_t tileID = -1;
    // Extra rotation of the stored image in degrees (-90 for a turned atlas frame).
    double additionalAngle = 0;
    // Size of the untrimmed image; pooled points, null once destroyed.
    Ref<FlxPoint> sourceSize;
    // Top-left of the upright image of `frame` inside the untrimmed image.
    Ref<FlxPoint> offset;
    // Where the middle of `frame` lies in the untrimmed image once upright.
    Ref<FlxPoint> center;
    FrameType type = FrameType::REGULAR;

    std::shared_ptr<platform::BitmapData> _bitmapData;
    std::shared_ptr<platform::BitmapData> _hReversedBitmapData;
    std::shared_ptr<platform::BitmapData> _vReversedBitmapData;
    std::shared_ptr<platform::BitmapData> _hvReversedBitmapData;
    // The registry whose bitmap holds `frame` (a back-reference, cleared by destroy).
    TileSheetData* _tileSheet = nullptr;

    // Paints the frame upright into bmd when it has the source size (clearing it first when the
    // rectangle does not cover it), otherwise disposes bmd and paints into a new bitmap. Returns the
    // bitmap painted.
    virtual std::shared_ptr<platform::BitmapData>
    paintOnBitmap(std::shared_ptr<platform::BitmapData> bmd = nullptr);
    // The cached upright painting, made on first request.
    virtual std::shared_ptr<platform::BitmapData> getBitmap();
    // The cached paintings mirrored left-right, top-bottom and both ways (across the whole source
    // size), made on first request.
    virtual std::shared_ptr<platform::BitmapData> getHReversedBitmap();
    virtual std::shared_ptr<platform::BitmapData> getVReversedBitmap();
    virtual std::shared_ptr<platform::BitmapData> getHVReversedBitmap();
    // Leaves in target (which must have the truncated source size) exactly what copying the
    // mirrored painting for those flips over it would: the cached painting when there is one, else
    // the same pixels worked out from the upright painting or, for a plain upright frame, straight
    // from the sheet, so that no painting is made. False, with target untouched, when that cannot be
    // matched (no flip, another size, a turned frame not yet painted upright).
    bool paintMirroredInto(platform::BitmapData& target, bool FlipX, bool FlipY) const;
    // Lets go of the name, rectangle and registry, returns the points to the pool and disposes the
    // paintings. type and tileID stay.
    virtual void destroy();
    // Disposes the four cached paintings.
    virtual void destroyBitmapDatas();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

protected:
    // The bitmap `frame` lies in; null once destroyed.
    std::shared_ptr<platform::BitmapData> sourceBitmap() const;
    // A new transparent W × H bitmap of the truncated source size.
    std::shared_ptr<platform::BitmapData> newSourceSizedBitmap() const;
    // True when bmd's size equals the source size exactly.
    bool hasSourceSize(const platform::BitmapData& bmd) const;

private:
    std::shared_ptr<platform::BitmapData> mirrored(std::shared_ptr<platform::BitmapData>& cache,
                                                   double scaleX, double scaleY);
};

} // namespace flixkit
