/*
 * Builds the default cursor by loading the embedded PNG into the bitmap, whatever size the
 * constructor was given.
 */
#include "flixkit/input/mouse/GraphicCursor.h"

#include "platform/EmbeddedResources.h"

namespace flixkit {

GraphicCursor::GraphicCursor(int Width, int Height, bool Transparent, std::uint32_t FillColor)
    : platform::BitmapData(Width, Height, Transparent, FillColor) {
    loadPNG(platform::EmbeddedResources::get(resourceName));
}

} // namespace flixkit
