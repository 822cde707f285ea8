/*
 * Implements the ARGB colour helpers declared beside it. Channels are unpacked through the getters
 * and getARGB, and most colour results are built by pack from int channels. The hue-based
 * conversions share sector, which turns a sector index and the derived p, q and t values into RGB
 * fractions, and the three interpolations share lerpChannel. Nothing is kept between calls, and
 * random colours come from FlxRandom.
 */
#include "flixkit/util/FlxColorUtil.h"

#include <algorithm>
#include <cmath>

#include "flixkit/util/FlxMath.h"
#include "flixkit/util/FlxRandom.h"
#include "platform/Std.h"

namespace flixkit {

namespace {

using platform::Std::toInt;

// Packs channels with 32-bit wrap-around and no masking, as the unmasked packers require.
std::uint32_t pack(std::int32_t a, std::int32_t r, std::int32_t g, std::int32_t b) {
    // Example: pack(0, 256, 0, 0) gives 0x01000000, because 256 shifted into the red byte carries
    // into alpha. A negative channel sets its own byte and every higher bit.
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

std::int32_t alphaScale(double alpha) {
    // Exactly 1 counts as a fraction and gives 255, while 1.5 counts as a raw value and truncates
    // to 1, so alpha 1 and alpha 1.5 give nearly opposite results.
    return toInt(alpha > 1 ? alpha : alpha * 255);
}

struct Rgb {
    double r = 0, g = 0, b = 0;
    bool valid = true;
};

// The six hue sectors shared by the HSB and HSV conversions.
Rgb sector(std::int32_t i, double v, double p, double q, double t) {
    // Example: hue 90 gives h 1.5, so i is 1 and f is 0.5; case 1 returns red q, green v and blue
    // p.
    switch (i) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    case 5:
        return {v, p, q};
    default:
        return {0, 0, 0, false};
    }
}

// Integer difference times step (in 64 bits so it cannot overflow), then a double division.
std::int32_t lerpChannel(std::int32_t from, std::int32_t to, std::int32_t steps, std::int32_t step) {
    const auto product = (static_cast<std::int64_t>(to) - from) * step;
    return toInt(static_cast<double>(from) + static_cast<double>(product) / steps);
}

} // namespace

std::uint32_t FlxColorUtil::makeFromARGB(double alpha, std::int32_t red, std::int32_t green,
                                         std::int32_t blue) {
    return pack(alphaScale(alpha), red & 0xFF, green & 0xFF, blue & 0xFF);
}

std::uint32_t FlxColorUtil::makeFromHSBA(double hue, double saturation, double brightness, double alpha) {
    Rgb c{brightness, brightness, brightness};
    if (saturation != 0) {
        // Hue 360 would give sector 6; mapping it to 0 lands on the same red. Above 360 there is
        // no wrap: sector 6 or more falls to the default case, and the colour gets zero channels
        // with the requested alpha.
        if (hue == 360) hue = 0;
        const double h = hue / 60;
        const std::int32_t i = toInt(h);
        const double f = h - i;
        const double p = (1 - saturation) * brightness;
        const double q = (1 - f * saturation) * brightness;
        const double t = (1 - (1 - f) * saturation) * brightness;
        // Example: hue 120, saturation 1 and brightness 1 give i 2, f 0, p 0, q 1 and t 0, so case
        // 2 yields (0, 1, 0), and the result is 0xFF00FF00 at alpha 1.
        c = sector(i, brightness, p, q, t);
    }
    return pack(alphaScale(alpha), toInt(c.r * 255), toInt(c.g * 255), toInt(c.b * 255));
}

ArgbChannels FlxColorUtil::getARGB(std::uint32_t color, const ArgbChannels*) {
    // Channels come back as 0..255 ints, but alpha becomes a fraction: 0x80 gives 128 / 255,
    // rounded to 0.502.
    return {getRed(color), getGreen(color), getBlue(color),
            FlxMath::roundDecimal(getAlpha(color) / 255.0, 4)};
}

HsbaValues FlxColorUtil::getHSBA(std::uint32_t color, const HsbaValues*) {
    const double r = getRed(color) / 255.0;
    const double g = getGreen(color) / 255.0;
    const double b = getBlue(color) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    HsbaValues out;
    out.brightness = FlxMath::roundDecimal(max, 4);
    double hue = 0;
    if (max != 0) {
        out.saturation = FlxMath::roundDecimal(delta / max, 4);
        // This tests the rounded saturation, so black (max 0), greys, and a delta too small to
        // survive rounding all leave hue at 0.
        if (out.saturation != 0) {
            if (r == max)
                hue = (g - b) / delta;
            else if (g == max)
                hue = (b - r) / delta + 2;
            else
                hue = (r - g) / delta + 4;
            hue *= 60;
            // Example: red 1, green 0 and blue 0.5 give (0 - 0.5) / 1 = -0.5 sixths, which is -30
            // degrees, wrapped to 330.
            if (hue < 0) hue += 360;
        }
    }
    out.hue = toInt(hue);
    out.alpha = FlxMath::roundDecimal(getAlpha(color) / 255.0, 4);
    return out;
}

std::uint32_t FlxColorUtil::getRandomColor(std::int32_t min, std::int32_t max, std::int32_t alpha) {
    return FlxRandom::color(min, max, alpha, false);
}

std::uint32_t FlxColorUtil::getColor32(std::int32_t alpha, std::int32_t red, std::int32_t green,
                                       std::int32_t blue) {
    return pack(alpha, red, green, blue);
}

std::uint32_t FlxColorUtil::getColor24(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return pack(0, red, green, blue);
}

std::vector<std::uint32_t> FlxColorUtil::getHSVColorWheel(std::int32_t alpha) {
    std::vector<std::uint32_t> wheel;
    wheel.reserve(360);
    // The index equals the hue in degrees; 359 / 60 is below 6, so every entry stays within
    // sectors 0..5.
    for (std::int32_t i = 0; i < 360; ++i) wheel.push_back(HSVtoARGB(i, 1, 1, alpha));
    return wheel;
}

std::uint32_t FlxColorUtil::getComplementHarmony(std::uint32_t color) {
    const std::int32_t h = toInt(RGBtoHSV(color).hue);
    // Uses full saturation and value, so only the input's hue survives, and alpha is HSVtoARGB's
    // default of 255.
    return HSVtoARGB(FlxMath::wrapValue(h, 180, 359), 1, 1);
}

ColorHarmony FlxColorUtil::getAnalogousHarmony(std::uint32_t color, std::int32_t threshold) {
    const std::int32_t h = toInt(RGBtoHSV(color).hue);
    const std::int32_t warmer = FlxMath::wrapValue(h, 359 - threshold, 359);
    const std::int32_t colder = FlxMath::wrapValue(h, threshold, 359);
    return {color, HSVtoARGB(warmer, 1, 1), HSVtoARGB(colder, 1, 1), h, warmer, colder};
}

ColorHarmony FlxColorUtil::getSplitComplementHarmony(std::uint32_t color, std::int32_t threshold) {
    const HsvValues hsv = RGBtoHSV(color);
    const std::int32_t h = toInt(hsv.hue);
    const std::int32_t opposite = FlxMath::wrapValue(h, 180, 359);
    // Unlike the other harmonies, this keeps the input's saturation and value (the lightness from
    // RGBtoHSV) for both new colours.
    const std::int32_t warmer = FlxMath::wrapValue(h, opposite - threshold, 359);
    const std::int32_t colder = FlxMath::wrapValue(h, opposite + threshold, 359);
    return {color,
            HSVtoARGB(warmer, hsv.saturation, hsv.value),
            HSVtoARGB(colder, hsv.saturation, hsv.value),
            h,
            warmer,
            colder};
}

ColorTriad FlxColorUtil::getTriadicHarmony(std::uint32_t color) {
    const std::int32_t h = toInt(RGBtoHSV(color).hue);
    const std::int32_t t1 = FlxMath::wrapValue(h, 120, 359);
    const std::int32_t t2 = FlxMath::wrapValue(t1, 120, 359);
    return {color, HSVtoARGB(t1, 1, 1), HSVtoARGB(t2, 1, 1)};
}

std::string FlxColorUtil::getColorInfo(std::uint32_t color) {
    using platform::Std::string;
    const ArgbChannels argb = getARGB(color);
    const HsvValues hsv = RGBtoHSV(color);
    return ARGBtoHexString(color) + "\n" + "Alpha: " + string(argb.alpha) + " Red: " + string(argb.red) +
           " Green: " + string(argb.green) + " Blue: " + string(argb.blue) + "\n" +
           "Hue: " + string(hsv.hue) + " Saturation: " + string(hsv.saturation) +
           " Lightnes: " + string(hsv.lightness);
}

std::string FlxColorUtil::ARGBtoHexString(std::uint32_t color) {
    return "0x" + colorToHexString(getAlpha(color)) + colorToHexString(getRed(color)) +
           colorToHexString(getGreen(color)) + colorToHexString(getBlue(color));
}

std::string FlxColorUtil::ARGBtoWebString(std::uint32_t color) {
    return "#" + colorToHexString(getRed(color)) + colorToHexString(getGreen(color)) +
           colorToHexString(getBlue(color));
}

std::string FlxColorUtil::colorToHexString(std::int32_t color) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    // 64-bit so the most negative value cannot overflow.
    const std::int64_t c = color;
    // Example: 171 gives low 11 and high 10, so "AB". 256 gives high 16, which is dropped, leaving
    // "0". -1 gives low -1, since the C++ remainder keeps the sign, which is dropped, and high 0,
    // so the result is "0".
    const std::int64_t high = (c - c % 16) / 16;
    const std::int64_t low = c % 16;
    std::string out;
    if (high >= 0 && high < 16) out += digits[static_cast<std::size_t>(high)];
    if (low >= 0 && low < 16) out += digits[static_cast<std::size_t>(low)];
    return out;
}

std::uint32_t FlxColorUtil::HSVtoARGB(double h, double s, double v, std::int32_t alpha) {
    if (s == 0) {
        // Hue is ignored when saturation is 0, so any h, even one out of range, gives this grey.
        const std::int32_t grey = toInt(v * 255);
        return pack(alpha, grey, grey, grey);
    }
    const double hh = h / 60;
    // Example: h 30, s 1 and v 1 give i 0 and f 0.5, so sector 0 returns (1, 0.5, 0), and
    // truncation packs red 255, green 127 and blue 0.
    const std::int32_t i = toInt(hh);
    const double f = hh - i;
    const Rgb c = sector(i, v, v * (1 - s), v * (1 - f * s), v * (1 - s * (1 - f)));
    if (!c.valid) return 0;
    return pack(alpha, toInt(c.r * 255), toInt(c.g * 255), toInt(c.b * 255));
}

HsvValues FlxColorUtil::RGBtoHSV(std::uint32_t color) {
    const ArgbChannels argb = getARGB(color);
    const double r = argb.red / 255.0;
    const double g = argb.green / 255.0;
    const double b = argb.blue / 255.0;
    const double min = std::min({r, g, b});
    const double max = std::max({r, g, b});
    const double delta = max - min;
    HsvValues out;
    // Lightness and saturation follow the HSL formulas, and value is set to lightness rather than
    // max. Pure red 0xFFFF0000 gives lightness 0.5, saturation 1 and hue 0.
    out.lightness = (max + min) * 0.5;
    double hue = 0;
    if (delta != 0) {
        out.saturation = out.lightness < 0.5 ? delta / (max + min) : delta / (2 - max - min);
        // Each d term measures that channel's distance from max as a share of delta, offset by a
        // half, so the differences below give the hue in whole turns, 0..1.
        const double dR = ((max - r) / 6 + delta / 2) / delta;
        const double dG = ((max - g) / 6 + delta / 2) / delta;
        const double dB = ((max - b) / 6 + delta / 2) / delta;
        if (r == max)
            hue = dB - dG;
        else if (g == max)
            hue = 1.0 / 3 + dR - dB;
        else
            hue = 2.0 / 3 + dG - dR;
        if (hue < 0) hue += 1;
        if (hue > 1) hue -= 1;
    }
    // Rounds half up to whole degrees, so a hue of 0.999 turns, which is 359.64 degrees, becomes
    // 360.
    out.hue = std::floor(hue * 360 + 0.5);
    out.value = out.lightness;
    return out;
}

std::uint32_t FlxColorUtil::interpolateColor(std::uint32_t color1, std::uint32_t color2, std::int32_t steps,
                                             std::int32_t currentStep, std::int32_t alpha) {
    const ArgbChannels a = getARGB(color1);
    const ArgbChannels b = getARGB(color2);
    // Alpha comes only from the parameter, and the input alphas are ignored. Example: red 0 to 255
    // over steps 4 at step 1 gives 255 * 1 / 4 = 63.75, truncated to 63.
    return pack(alpha, lerpChannel(a.red, b.red, steps, currentStep),
                lerpChannel(a.green, b.green, steps, currentStep),
                lerpChannel(a.blue, b.blue, steps, currentStep));
}

std::uint32_t FlxColorUtil::interpolateColorWithRGB(std::uint32_t color, std::int32_t r2, std::int32_t g2,
                                                    std::int32_t b2, std::int32_t steps,
                                                    std::int32_t currentStep) {
    const ArgbChannels a = getARGB(color);
    return pack(0, lerpChannel(a.red, r2, steps, currentStep), lerpChannel(a.green, g2, steps, currentStep),
                lerpChannel(a.blue, b2, steps, currentStep));
}

std::uint32_t FlxColorUtil::interpolateRGB(std::int32_t red1, std::int32_t green1, std::int32_t blue1,
                                           std::int32_t red2, std::int32_t green2, std::int32_t blue2,
                                           std::int32_t steps, std::int32_t currentStep) {
    return pack(0, lerpChannel(red1, red2, steps, currentStep),
                lerpChannel(green1, green2, steps, currentStep),
                lerpChannel(blue1, blue2, steps, currentStep));
}

std::uint32_t FlxColorUtil::darken(std::uint32_t color, double factor) {
    // Alpha is kept. Example: factor 0.2 takes 200 to 160; a factor above 1 makes a negative
    // product, and the mask keeps only its low byte.
    const auto scale = [factor](std::int32_t c) { return toInt(c * (1 - factor)) & 0xFF; };
    return pack(getAlpha(color), scale(getRed(color)), scale(getGreen(color)), scale(getBlue(color)));
}

std::uint32_t FlxColorUtil::brighten(std::uint32_t color, double factor) {
    // Example: factor 0.2 takes 200 to 200 + 11 = 211; the mask keeps only the low byte of any
    // larger sum.
    const auto lift = [factor](std::int32_t c) { return (c + toInt((255 - c) * factor)) & 0xFF; };
    return pack(getAlpha(color), lift(getRed(color)), lift(getGreen(color)), lift(getBlue(color)));
}

} // namespace flixkit
