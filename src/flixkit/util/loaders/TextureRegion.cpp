/*
 * Builds, copies and releases a region tied to a graphics-cache entry. The constructor fills a
 * missing width or height from the entry's bitmap and wraps all the numbers in a shared Region.
 * clone rebuilds a new region from those numbers, and destroy drops both references. The property
 * table exposes the two fields.
 */
#include "flixkit/util/loaders/TextureRegion.h"

#include "flixkit/util/loaders/CachedGraphics.h"

namespace flixkit {

TextureRegion::TextureRegion(Ref<CachedGraphics> data, std::int32_t startX, std::int32_t startY,
                             std::int32_t tileWidth, std::int32_t tileHeight, std::int32_t spacingX,
                             std::int32_t spacingY, std::int32_t width, std::int32_t height)
    : data(std::move(data)) {
    // An entry without a bitmap (destroyed) has no size to lend: the area stays as given.
    const platform::BitmapData* bitmap = this->data ? this->data->bitmap.get() : nullptr;
    if (width <= 0 && bitmap) width = bitmap->width();
    if (height <= 0 && bitmap) height = bitmap->height();
    region =
        std::make_shared<Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height);
}

Ref<TextureRegion> TextureRegion::clone() const {
    // Without a region the copy keeps only the entry, so the constructor takes the bitmap's full
    // size, or 0 by 0 when there is no bitmap.
    if (!region) return std::make_shared<TextureRegion>(data);
    const Region& r = *region;
    return std::make_shared<TextureRegion>(data, r.startX, r.startY, r.tileWidth, r.tileHeight, r.spacingX,
                                           r.spacingY, r.width, r.height);
}

void TextureRegion::destroy() {
    data = nullptr;
    region = nullptr;
}

const PropertyTable& TextureRegion::properties() {
    static const PropertyTable table = PropertyTable::Builder<TextureRegion>(Reflectable::properties())
                                           .field("data", &TextureRegion::data)
                                           .field("region", &TextureRegion::region)
                                           .build();
    return table;
}

} // namespace flixkit
