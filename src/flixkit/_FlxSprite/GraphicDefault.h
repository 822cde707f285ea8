#pragma once
// The engine's built-in 16 × 16 default sprite image, decoded from the compiled-in resource named
// by `resourceName`. Sprites that have no graphic of their own (or whose image could not be found)
// show it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"

namespace flixkit {

class GraphicDefault : public platform::BitmapData {
public:
    static constexpr std::string_view fullClassName() { return "flixkit._FlxSprite.GraphicDefault"; }
    static std::string resourceName;

    // The decoded resource replaces the (width × height, fillColor) bitmap. When the resource is
    // missing or damaged, a drawn 16 × 16 placeholder takes its place, so a sprite never ends up
    // with an empty default image.
    GraphicDefault(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace flixkit
