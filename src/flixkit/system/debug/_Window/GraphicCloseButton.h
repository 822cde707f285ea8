#pragma once
// The debug window's close-button image (8 × 8, a white anti-aliased cross), from the compiled-in
// resource; a drawn cross stands in when the resource is missing or damaged.
#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace flixkit {

class GraphicCloseButton : public platform::BitmapData {
public:
    static std::string resourceName;
    GraphicCloseButton(int width = 0, int height = 0, bool transparent = true,
                       std::uint32_t fillColor = 0xFFFFFFFF);
};

// The debug window's resize grip (10 × 10, three diagonal lines in the lower-right triangle).
class GraphicWindowHandle : public platform::BitmapData {
public:
    static std::string resourceName;
    GraphicWindowHandle(int width = 0, int height = 0, bool transparent = true,
                        std::uint32_t fillColor = 0xFFFFFFFF);
};

} // namespace flixkit
