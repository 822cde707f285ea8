#pragma once
// The engine's built-in 128 × 8 auto-tile image for AUTO maps: sixteen 8 × 8 tiles, tile k drawn for neighbour bit set k. Decoded from the compiled-in resource
// named by `resourceName`; a missing or damaged resource leaves the (width × height, fill) bitmap.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"

namespace flixkit {

class GraphicAuto : public platform::BitmapData {
public:
    static constexpr std::string_view fullClassName() { return "flixkit.tile.GraphicAuto"; }
    static std::string resourceName;

    GraphicAuto(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace flixkit
