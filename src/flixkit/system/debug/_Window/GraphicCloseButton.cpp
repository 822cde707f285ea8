/*
 * Builds the close-button and resize-grip images from embedded PNG resources, and draws a small
 * fallback image when a resource does not load.
 */
#include "flixkit/system/debug/_Window/GraphicCloseButton.h"

#include <vector>

#include "platform/EmbeddedResources.h"

namespace flixkit {

std::string GraphicCloseButton::resourceName =
    "__ASSET__:bitmap_flixkit_system_debug__Window_GraphicCloseButton";
std::string GraphicWindowHandle::resourceName =
    "__ASSET__:bitmap_flixkit_system_debug__Window_GraphicWindowHandle";

GraphicCloseButton::GraphicCloseButton(int width, int height, bool transparent, std::uint32_t fillColor)
    : platform::BitmapData(width, height, transparent, fillColor) {
    if (loadPNG(platform::EmbeddedResources::get(resourceName))) return;
    Pixels pixels(64, 0);
    // Fallback: an 8 by 8 clear image with both diagonals filled, giving an X shape.
    for (int i = 0; i < 8; ++i) pixels[i * 8 + i] = pixels[i * 8 + 7 - i] = 0xFFFFFFFF;
    // The drawn image replaces the size given to the constructor.
    replaceImage(8, 8, std::move(pixels));
}

GraphicWindowHandle::GraphicWindowHandle(int width, int height, bool transparent, std::uint32_t fillColor)
    : platform::BitmapData(width, height, transparent, fillColor) {
    if (loadPNG(platform::EmbeddedResources::get(resourceName))) return;
    Pixels pixels(100, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Only pixels on or below the anti-diagonal are drawn, filling the lower-right
            // triangle. (x + y) % 3 cycles them through two colours and clear, which gives
            // diagonal stripes.
            if (x + y < 9) continue;
            const int r = (x + y) % 3;
            pixels[y * 10 + x] = r == 0 ? 0xA6000000 : r == 1 ? 0xA6FFFFFF : 0;
        }
    replaceImage(10, 10, std::move(pixels));
}

} // namespace flixkit
