/*
 * Splits a raw TMX cell value into a gid and an orientation. The constructor masks off the top
 * three flag bits to get tilesetID, then turns those bits into flip flags and a rotation code, so
 * both steps read only tileID.
 */
#include "flixkit/addons/editors/tiled/TiledTile.h"

namespace flixkit {

TiledTile::TiledTile(std::int32_t OriginalId) : tileID(OriginalId) {
    tilesetID = resolveTilesetID();
    resolveFlipAndRotation();
}

void TiledTile::resolveFlipAndRotation() {
    const auto bits = static_cast<std::uint32_t>(tileID);
    const bool h = (bits & FLIPPED_HORIZONTAL) != 0;
    const bool v = (bits & FLIPPED_VERTICAL) != 0;
    const bool d = (bits & FLIPPED_DIAGONAL) != 0;
    // Without the diagonal bit, the horizontal and vertical bits map straight onto the two flip
    // flags and rotate stays ROTATE_0.
    if (!d) {
        isFlipHorizontally = h;
        isFlipVertically = v;
        return;
    }
    // A diagonal flip combined with the others is a quarter turn, with or without a mirror.
    if (!h && !v) {
        isFlipVertically = true;
        rotate = ROTATE_270;
    } else if (!h && v) {
        rotate = ROTATE_270;
    } else if (h && !v) {
        rotate = ROTATE_90;
    } else {
        isFlipHorizontally = true;
        rotate = ROTATE_270;
    }
}

std::int32_t TiledTile::resolveTilesetID() const {
    // Keeps the low 29 bits: 0x80000005 (a horizontally flipped tile) gives 5.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tileID) & 0x1FFFFFFFu);
}

} // namespace flixkit
