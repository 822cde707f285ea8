/*
 * Empties draw batches for reuse, or releases what they hold.
 */
#include "flixkit/system/layer/DrawStackItem.h"

#include "flixkit/util/loaders/CachedGraphics.h"

namespace flixkit {

void DrawStackItem::reset() {
    graphics = nullptr;
    initialized = false;
    antialiasing = false;
    position = 0;
}

void DrawStackItem::dispose() {
    graphics = nullptr;
    // Assigning a fresh vector drops the capacity as well, which clear() would keep.
    drawData = std::vector<double>();
    next = nullptr;
}

} // namespace flixkit
