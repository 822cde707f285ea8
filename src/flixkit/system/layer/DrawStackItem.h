#pragma once
// One batch of quads of one camera: consecutive draws that share a graphic, colouring, blend and
// smoothing, rendered with exactly one tile-draw call.
//
// Quad layout in drawData: x, y, tile id, a, b, c, d, then red, green, blue only in coloured items,
// then alpha — 8 floats per quad, or 11 in a coloured item. Writers store a quad from `position`
// on (growing drawData with ensureSize where it is too short) and store the new count back in
// `position`. drawData never shrinks, so an item reused in a later frame reuses its memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "flixkit/Ref.h"

namespace flixkit {

class CachedGraphics;

class DrawStackItem {
public:
    static constexpr std::int32_t FLOATS_PER_QUAD = 8;
    static constexpr std::int32_t FLOATS_PER_COLORED_QUAD = 11;

    DrawStackItem() = default;
    virtual ~DrawStackItem() = default;

    // The graphics-cache entry whose tile sheet draws this item.
    Ref<CachedGraphics> graphics;
    std::vector<double> drawData;
    // Floats written this frame; the next quad starts here.
    std::int32_t position = 0;
    // The following item in the chain (or in the spare list).
    Ref<DrawStackItem> next;
    bool colored = false;
    // Tile blend flag OR-ed into the draw flags.
    std::int32_t blending = 0;
    // Handed out in the current frame.
    bool initialized = false;
    bool antialiasing = false;

    // Empties the item for reuse; colouring, blend, float array and link stay.
    virtual void reset();
    // Lets go of the graphic, the float array and the link.
    virtual void dispose();

    // Grows drawData (never shrinks it) so that it holds at least `count` floats.
    void ensureSize(std::size_t count) {
        if (drawData.size() < count) drawData.resize(count);
    }
};

} // namespace flixkit
