#pragma once
// One decoded cell of a TMX tile layer: its raw value, the gid without the flag bits, and the
// flips and rotation those bits encode.
#include <cstdint>

#include "flixkit/Reflectable.h"

namespace flixkit {

class TiledTile : public Reflectable {
    FLX_CLASS_NAME(TiledTile)

public:
    static constexpr std::uint32_t FLIPPED_HORIZONTAL = 0x80000000u;
    static constexpr std::uint32_t FLIPPED_VERTICAL = 0x40000000u;
    static constexpr std::uint32_t FLIPPED_DIAGONAL = 0x20000000u;
    static constexpr std::int32_t ROTATE_0 = 0;
    static constexpr std::int32_t ROTATE_90 = 1;
    static constexpr std::int32_t ROTATE_270 = 2;

    explicit TiledTile(std::int32_t OriginalId);

    std::int32_t tileID = 0;
    std::int32_t tilesetID = 0;
    bool isFlipHorizontally = false;
    bool isFlipVertically = false;
    std::int32_t rotate = ROTATE_0;

    virtual void resolveFlipAndRotation();
    // tileID without its three flag bits.
    virtual std::int32_t resolveTilesetID() const;
};

} // namespace flixkit
