/*
 * Builds the bitmap at the requested size and fill, then overwrites its pixels by decoding the
 * compiled-in PNG named by resourceName, tracing a message when decoding fails.
 */
#include "flixkit/tile/GraphicAuto.h"

#include "platform/EmbeddedResources.h"
#include "platform/Trace.h"

namespace flixkit {

std::string GraphicAuto::resourceName = "__ASSET__:bitmap_flixkit_tile_GraphicAuto";

GraphicAuto::GraphicAuto(int width, int height, bool transparent, std::uint32_t fillColor)
    : platform::BitmapData(width, height, transparent, fillColor) {
    if (!loadPNG(platform::EmbeddedResources::get(resourceName)))
        platform::trace("GraphicAuto: the compiled-in image \"" + resourceName + "\" is missing or damaged");
}

} // namespace flixkit
