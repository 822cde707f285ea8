#pragma once
// A tiny built-in 7-pixel-high proportional font for signs, bubbles, keycaps and logos, drawable
// at any whole-number scale, plain or as chunky bevelled blocks.
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

class PixelFont {
public:
    static constexpr int kHeight = 7;

    // Glyph rows ('#' set) for a character; upper case is used for lower-case letters; unknown
    // characters give an empty glyph of width 3.
    static const std::vector<std::string>& glyph(char ch);
    static int glyphWidth(char ch);
    // Width of a text in font pixels, with `spacing` empty columns between characters.
    static int textWidth(const std::string& text, int spacing = 1);

    // Draws text with its top-left at (x, y); every font pixel becomes a scale × scale block.
    static void draw(Canvas& c, int x, int y, const std::string& text, Argb color, int scale = 1,
                     int spacing = 1);
    // Centred horizontally on cx.
    static void drawCentered(Canvas& c, int cx, int y, const std::string& text, Argb color, int scale = 1,
                             int spacing = 1);
    // Chunky letters: every font pixel a bevelled block of size `cell` with the ramp's tones.
    static void drawBlocks(Canvas& c, int x, int y, const std::string& text, const Ramp& ramp, int cell,
                           int spacing = 1);
};

} // namespace assetgen
