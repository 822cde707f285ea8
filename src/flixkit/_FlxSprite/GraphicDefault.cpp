#include "flixkit/_FlxSprite/GraphicDefault.h"

#include "platform/EmbeddedResources.h"
#include "platform/Trace.h"

namespace flixkit {

std::string GraphicDefault::resourceName = "__ASSET__:bitmap_flixkit__FlxSprite_GraphicDefault";

namespace {

// A 16 × 16 stand-in when the compiled-in image is missing or damaged: a white square with a dark
// border and a diagonal cross, plainly a placeholder.
void drawPlaceholder(platform::BitmapData& bitmap) {
    bitmap.fillRect(platform::Rectangle(0, 0, 16, 16), 0xFF202020);
    bitmap.fillRect(platform::Rectangle(1, 1, 14, 14), 0xFFFFFFFF);
    for (int i = 1; i < 15; ++i) {
        bitmap.setPixel32(i, i, 0xFFFF00FF);
        bitmap.setPixel32(15 - i, i, 0xFFFF00FF);
    }
}

} // namespace

GraphicDefault::GraphicDefault(int width, int height, bool transparent, std::uint32_t fillColor)
    : platform::BitmapData(width, height, transparent, fillColor) {
    if (loadPNG(platform::EmbeddedResources::get(resourceName))) return;
    platform::trace("GraphicDefault: the compiled-in image \"" + resourceName +
                    "\" is missing or damaged; using a placeholder");
    replaceImage(16, 16, Pixels(16 * 16, 0));
    drawPlaceholder(*this);
}

} // namespace flixkit
