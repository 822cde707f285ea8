#pragma once
// The engine's default mouse cursor: a 24 × 32 image compiled into the program. Whatever size is
// asked for, the result is that image.
#include <cstdint>
#include <string_view>

#include "platform/display/BitmapData.h"

namespace flixkit {

class GraphicCursor : public platform::BitmapData {
public:
    static constexpr std::string_view resourceName =
        "__ASSET__:bitmap_flixkit_input_mouse__FlxMouse_GraphicCursor";

    GraphicCursor(int Width = 0, int Height = 0, bool Transparent = true,
                  std::uint32_t FillColor = 0xFFFFFFFF);
};

} // namespace flixkit
