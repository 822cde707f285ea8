#pragma once
// Chunky bevelled lettering for logos and headings.
#include <string>

#include "Canvas.h"

namespace assetgen {

struct LogoStyle {
    Argb top;    // face colour at the top of the letters
    Argb bottom; // and at the bottom
    Argb side;   // extruded side
    Argb outline;
    int depth; // extrusion in pixels
};

LogoStyle goldStyle();

// Text in blocks of cellW × cellH per font pixel; shine in [0, 1] places a glint band across the
// word (negative: none).
Canvas logoText(const std::string& text, int cellW, int cellH, const LogoStyle& style, double shine = -1,
                int spacing = 1);

} // namespace assetgen
