#pragma once
// The part of a bitmap that a sprite sheet occupies and how it is cut into a grid of equal tiles.
// A tile size of 0 means one tile as large as the area; the tile counts are derived on every read.
#include <cstdint>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class Region : public Reflectable {
    FLX_CLASS_NAME(Region)

public:
    // Note the argument order: the area size comes last.
    explicit Region(std::int32_t startX = 0, std::int32_t startY = 0, std::int32_t tileWidth = 0,
                    std::int32_t tileHeight = 0, std::int32_t spacingX = 0, std::int32_t spacingY = 0,
                    std::int32_t width = 0, std::int32_t height = 0);

    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t spacingX = 0;
    std::int32_t spacingY = 0;

    // numRows × numCols.
    virtual std::int32_t get_numTiles() const;
    // 1 for a tile height of 0; otherwise (height + spacingY) / (tileHeight + spacingY), truncated.
    // Sizes that cannot make a tile (a step of 0 or less, a negative count) give 0.
    virtual std::int32_t get_numRows() const;
    // The same across, from width, tileWidth and spacingX.
    virtual std::int32_t get_numCols() const;
    virtual Ref<Region> clone() const;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
