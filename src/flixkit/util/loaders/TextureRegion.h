#pragma once
// A Region tied to the graphics-cache entry whose bitmap it lies in. It can stand in for an image
// wherever a graphic is loaded, so several sprite sheets packed into one image share one bitmap
// and one tile sheet. It never changes the entry's use count.
#include <cstdint>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/system/layer/Region.h"

namespace flixkit {

class CachedGraphics;

class TextureRegion : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(TextureRegion)

public:
    // A width or height of 0 or less becomes the bitmap's. The start point is not subtracted: give
    // the size when the region does not start at (0, 0).
    explicit TextureRegion(Ref<CachedGraphics> data, std::int32_t startX = 0, std::int32_t startY = 0,
                           std::int32_t tileWidth = 0, std::int32_t tileHeight = 0, std::int32_t spacingX = 0,
                           std::int32_t spacingY = 0, std::int32_t width = 0, std::int32_t height = 0);

    // The cache entry whose bitmap holds the region (shared, not owned).
    Ref<CachedGraphics> data;
    Ref<Region> region;

    virtual Ref<TextureRegion> clone() const;
    // Lets go of the entry and the region; nothing is disposed.
    void destroy() override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
