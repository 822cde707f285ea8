#pragma once
// Colour arithmetic on 32-bit ARGB values (0xAARRGGBB): packing and unpacking channels, hue-based
// models, harmonies, interpolation, darkening / brightening and colour texts. Channel values made
// from doubles are truncated toward zero, never rounded.
#include <cstdint>
#include <string>
#include <vector>

namespace flixkit {

struct ArgbChannels {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    double alpha = 0; // 0..1, rounded to 4 decimals
};

struct HsbaValues {
    std::int32_t hue = 0; // degrees 0..359
    double brightness = 0;
    double saturation = 0;
    double alpha = 0;
};

struct HsvValues {
    double hue = 0; // whole degrees 0..360
    double saturation = 0;
    double lightness = 0;
    double value = 0; // always equal to lightness
};

struct ColorHarmony {
    std::uint32_t color1 = 0;
    std::uint32_t color2 = 0;
    std::uint32_t color3 = 0;
    std::int32_t hue1 = 0;
    std::int32_t hue2 = 0;
    std::int32_t hue3 = 0;
};

struct ColorTriad {
    std::uint32_t color1 = 0;
    std::uint32_t color2 = 0;
    std::uint32_t color3 = 0;
};

class FlxColorUtil {
public:
    // Alpha above 1 is already on the 0..255 scale; otherwise it is a fraction of 255.
    static std::uint32_t makeFromARGB(double alpha, std::int32_t red, std::int32_t green, std::int32_t blue);
    static std::uint32_t makeFromARGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
        return makeFromARGB(1, red, green, blue);
    }
    static std::uint32_t makeFromHSBA(double hue, double saturation, double brightness, double alpha = 1);

    // The optional record is accepted for callers that pass one; a new record is always returned.
    static ArgbChannels getARGB(std::uint32_t color, const ArgbChannels* = nullptr);
    static HsbaValues getHSBA(std::uint32_t color, const HsbaValues* = nullptr);

    static std::int32_t getAlpha(std::uint32_t color) { return static_cast<std::int32_t>(color >> 24); }
    static double getAlphaFloat(std::uint32_t color) { return static_cast<double>(color >> 24) / 255; }
    static std::int32_t getRed(std::uint32_t color) {
        return static_cast<std::int32_t>((color >> 16) & 0xFF);
    }
    static std::int32_t getGreen(std::uint32_t color) {
        return static_cast<std::int32_t>((color >> 8) & 0xFF);
    }
    static std::int32_t getBlue(std::uint32_t color) { return static_cast<std::int32_t>(color & 0xFF); }

    static std::uint32_t getRandomColor(std::int32_t min = 0, std::int32_t max = 255,
                                        std::int32_t alpha = 255);

    // Unmasked packers: channels above 255 spill into the neighbouring byte.
    static std::uint32_t getColor32(std::int32_t alpha, std::int32_t red, std::int32_t green,
                                    std::int32_t blue);
    static std::uint32_t getColor24(std::int32_t red, std::int32_t green, std::int32_t blue);

    static std::vector<std::uint32_t> getHSVColorWheel(std::int32_t alpha = 255);

    // Hues wrap with modulus 359, so harmony hues stay within 0..358.
    static std::uint32_t getComplementHarmony(std::uint32_t color);
    static ColorHarmony getAnalogousHarmony(std::uint32_t color, std::int32_t threshold = 30);
    static ColorHarmony getSplitComplementHarmony(std::uint32_t color, std::int32_t threshold = 30);
    static ColorTriad getTriadicHarmony(std::uint32_t color);

    static std::string getColorInfo(std::uint32_t color);
    static std::string ARGBtoHexString(std::uint32_t color);
    static std::string ARGBtoWebString(std::uint32_t color);
    // Two upper-case hex digits of a channel value; a digit index outside 0..15 gives nothing.
    static std::string colorToHexString(std::int32_t color);

    // No wrap at 360: a hue sector outside 0..5 gives 0 (alpha included).
    static std::uint32_t HSVtoARGB(double h, double s, double v, std::int32_t alpha = 255);
    static HsvValues RGBtoHSV(std::uint32_t color);
    static std::uint32_t ARGBtoRGB(std::uint32_t color) { return color & 0xFFFFFF; }

    // Steps must not be 0 (a zero step count yields saturated or zero channels, never a fault).
    static std::uint32_t interpolateColor(std::uint32_t color1, std::uint32_t color2, std::int32_t steps,
                                          std::int32_t currentStep, std::int32_t alpha = 255);
    static std::uint32_t interpolateColorWithRGB(std::uint32_t color, std::int32_t r2, std::int32_t g2,
                                                 std::int32_t b2, std::int32_t steps,
                                                 std::int32_t currentStep);
    static std::uint32_t interpolateRGB(std::int32_t red1, std::int32_t green1, std::int32_t blue1,
                                        std::int32_t red2, std::int32_t green2, std::int32_t blue2,
                                        std::int32_t steps, std::int32_t currentStep);

    static std::uint32_t darken(std::uint32_t color, double factor = 0.2);
    static std::uint32_t brighten(std::uint32_t color, double factor = 0.2);
};

} // namespace flixkit
