/*
 * Holds a fixed palette of colour constants plus a table that maps each constant's name, spelled
 * as in the code, to its value, so a colour can be picked by a name string at run time. Everything
 * is static and constexpr: the class has no state or methods, and each value can be used in
 * constant expressions. The bytes read left to right; for example, ROYAL_BLUE 0xFF084C9E has alpha
 * 0xFF, red 0x08, green 0x4C and blue 0x9E.
 */
#pragma once
// The named colours, as opaque 32-bit ARGB values (0xAARRGGBB); only TRANSPARENT has alpha 0.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace flixkit {

// Adding a colour takes both a constant and a row in names, with the array size raised. A constant
// with no row is simply missing from name look-ups, while a row beyond the declared size fails to
// compile.
class FlxColor {
public:
    // Full red: with saturation 1 and lightness 0.5, it is the reference that RGBtoHSV and getHSBA
    // in FlxColorUtil map to hue 0.
    static constexpr std::uint32_t RED = 0xFFFF0000;
    static constexpr std::uint32_t YELLOW = 0xFFFFFF00;
    // Half intensity: full green (0xFF00FF00) has no name.
    static constexpr std::uint32_t GREEN = 0xFF008000;
    static constexpr std::uint32_t BLUE = 0xFF0000FF;
    static constexpr std::uint32_t PINK = 0xFFFFC0CB;
    static constexpr std::uint32_t PURPLE = 0xFF800080;
    static constexpr std::uint32_t WHITE = 0xFFFFFFFF;
    static constexpr std::uint32_t BLACK = 0xFF000000;
    // All three channels are equal (0x80), so RGBtoHSV in FlxColorUtil gives it saturation 0 and
    // hue 0, as it does for WHITE and BLACK.
    static constexpr std::uint32_t GRAY = 0xFF808080;
    static constexpr std::uint32_t BROWN = 0xFF964B00;
    // Its RGB bits are zero like BLACK's, so the two differ only in alpha, and ARGBtoRGB gives 0
    // for both.
    static constexpr std::uint32_t TRANSPARENT = 0x00000000;
    static constexpr std::uint32_t IVORY = 0xFFFFFFF0;
    static constexpr std::uint32_t BEIGE = 0xFFF5F5DC;
    static constexpr std::uint32_t WHEAT = 0xFFF5DEB3;
    static constexpr std::uint32_t TAN = 0xFFD2B48C;
    static constexpr std::uint32_t KHAKI = 0xFFC3B091;
    static constexpr std::uint32_t SILVER = 0xFFC0C0C0;
    static constexpr std::uint32_t CHARCOAL = 0xFF464646;
    static constexpr std::uint32_t NAVY_BLUE = 0xFF000080;
    static constexpr std::uint32_t ROYAL_BLUE = 0xFF084C9E;
    static constexpr std::uint32_t MEDIUM_BLUE = 0xFF0000CD;
    static constexpr std::uint32_t AZURE = 0xFF007FFF;
    static constexpr std::uint32_t CYAN = 0xFF00FFFF;
    static constexpr std::uint32_t MAGENTA = 0xFFFF00FF;
    static constexpr std::uint32_t AQUAMARINE = 0xFF7FFFD4;
    static constexpr std::uint32_t TEAL = 0xFF008080;
    static constexpr std::uint32_t FOREST_GREEN = 0xFF228B22;
    static constexpr std::uint32_t OLIVE = 0xFF808000;
    static constexpr std::uint32_t CHARTREUSE = 0xFF7FFF00;
    // Red 0xBF, green 0xFF, blue 0: this is not the full-green value, which has no name (see
    // GREEN).
    static constexpr std::uint32_t LIME = 0xFFBFFF00;
    static constexpr std::uint32_t GOLDEN = 0xFFFFD700;
    static constexpr std::uint32_t GOLDENROD = 0xFFDAA520;
    static constexpr std::uint32_t CORAL = 0xFFFF7F50;
    static constexpr std::uint32_t SALMON = 0xFFFA8072;
    static constexpr std::uint32_t HOT_PINK = 0xFFFC0FC0;
    static constexpr std::uint32_t FUCHSIA = 0xFFFF77FF;
    static constexpr std::uint32_t PUCE = 0xFFCC8899;
    static constexpr std::uint32_t MAUVE = 0xFFE0B0FF;
    static constexpr std::uint32_t LAVENDER = 0xFFB57EDC;
    static constexpr std::uint32_t PLUM = 0xFF843179;
    static constexpr std::uint32_t INDIGO = 0xFF4B0082;
    static constexpr std::uint32_t MAROON = 0xFF800000;
    static constexpr std::uint32_t CRIMSON = 0xFFDC143C;

    using Entry = std::pair<std::string_view, std::uint32_t>;
    // Every named colour in declaration order, for look-up by name.
    static constexpr std::array<Entry, 43> names{{
        {"RED", RED},
        {"YELLOW", YELLOW},
        {"GREEN", GREEN},
        {"BLUE", BLUE},
        {"PINK", PINK},
        {"PURPLE", PURPLE},
        {"WHITE", WHITE},
        {"BLACK", BLACK},
        {"GRAY", GRAY},
        {"BROWN", BROWN},
        {"TRANSPARENT", TRANSPARENT},
        {"IVORY", IVORY},
        {"BEIGE", BEIGE},
        {"WHEAT", WHEAT},
        {"TAN", TAN},
        {"KHAKI", KHAKI},
        {"SILVER", SILVER},
        {"CHARCOAL", CHARCOAL},
        {"NAVY_BLUE", NAVY_BLUE},
        {"ROYAL_BLUE", ROYAL_BLUE},
        {"MEDIUM_BLUE", MEDIUM_BLUE},
        {"AZURE", AZURE},
        {"CYAN", CYAN},
        {"MAGENTA", MAGENTA},
        {"AQUAMARINE", AQUAMARINE},
        {"TEAL", TEAL},
        {"FOREST_GREEN", FOREST_GREEN},
        {"OLIVE", OLIVE},
        {"CHARTREUSE", CHARTREUSE},
        {"LIME", LIME},
        {"GOLDEN", GOLDEN},
        {"GOLDENROD", GOLDENROD},
        {"CORAL", CORAL},
        {"SALMON", SALMON},
        {"HOT_PINK", HOT_PINK},
        {"FUCHSIA", FUCHSIA},
        {"PUCE", PUCE},
        {"MAUVE", MAUVE},
        {"LAVENDER", LAVENDER},
        {"PLUM", PLUM},
        {"INDIGO", INDIGO},
        {"MAROON", MAROON},
        {"CRIMSON", CRIMSON},
    }};
};

} // namespace flixkit
