/*
 * Checks the named colour table and the FlxColorUtil helpers on 32-bit ARGB values, where alpha is
 * the top byte. The helpers covered are channel reading, packing, HSB and HSV conversion,
 * harmonies, interpolation, darken and brighten, text output and random colours. Almost every test
 * calls pure functions and compares exact integers or doubles. The random-colour test resets
 * FlxRandom's statics before and after, so its draws start from a known state and leave nothing
 * behind for other tests.
 */
#include "flixkit/util/FlxColor.h"
#include "flixkit/util/FlxColorUtil.h"

#include <gtest/gtest.h>

#include "flixkit/util/FlxRandom.h"

using namespace flixkit;

TEST(FlxColor, ConstantsAndDeclarationOrder) {
    // The size, the first and last names and the entry at index 10 are all checked, so the
    // declaration order of the table is part of what the test fixes.
    EXPECT_EQ(FlxColor::names.size(), 43u);
    EXPECT_EQ(FlxColor::names.front().first, "RED");
    EXPECT_EQ(FlxColor::names.back().first, "CRIMSON");
    EXPECT_EQ(FlxColor::names[10].first, "TRANSPARENT");
    EXPECT_EQ(FlxColor::GREEN, 0xFF008000u);
    EXPECT_EQ(FlxColor::LIME, 0xFFBFFF00u);
    EXPECT_EQ(FlxColor::ROYAL_BLUE, 0xFF084C9Eu);
    EXPECT_EQ(FlxColor::HOT_PINK, 0xFFFC0FC0u);
    // Every named colour except TRANSPARENT must be fully opaque (top byte 0xFF); TRANSPARENT must
    // be all zero.
    for (const auto& [name, value] : FlxColor::names) {
        if (name == "TRANSPARENT")
            EXPECT_EQ(value, 0u);
        else
            EXPECT_EQ(value >> 24, 0xFFu) << name;
    }
}

TEST(FlxColorUtil, ChannelsReadUnsigned) {
    // As a signed 32-bit int 0x80000000 is negative; expecting 128 shows that the channels are
    // shifted out as unsigned values.
    EXPECT_EQ(FlxColorUtil::getAlpha(0x80000000), 128);
    EXPECT_EQ(FlxColorUtil::getRed(0x80FF0000), 255);
    EXPECT_EQ(FlxColorUtil::getGreen(0x0000AB00), 0xAB);
    EXPECT_EQ(FlxColorUtil::getBlue(0x123456CD), 0xCD);
    EXPECT_DOUBLE_EQ(FlxColorUtil::getAlphaFloat(0xFF000000), 1.0);
    EXPECT_EQ(FlxColorUtil::ARGBtoRGB(0xFF336699), 0x336699u);
    const ArgbChannels argb = FlxColorUtil::getARGB(0x80FF4010);
    EXPECT_EQ(argb.red, 255);
    EXPECT_EQ(argb.green, 0x40);
    EXPECT_EQ(argb.blue, 0x10);
    // 128 / 255 is 0.50196..., yet the expected value is exactly 0.502, so the fractional alpha is
    // rounded and not returned raw.
    EXPECT_DOUBLE_EQ(argb.alpha, 0.502);
    EXPECT_DOUBLE_EQ(FlxColorUtil::getARGB(0xFFFFFFFF).alpha, 1.0);
}

TEST(FlxColorUtil, Packers) {
    // In these cases an alpha of 1 gives 0xFF and 0.5 gives 127 (127.5 truncated), while 128 is
    // kept as the byte 128; the three-argument form is opaque.
    EXPECT_EQ(FlxColorUtil::makeFromARGB(1, 255, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(FlxColorUtil::makeFromARGB(0.5, 0, 0, 0) >> 24, 127u);
    EXPECT_EQ(FlxColorUtil::makeFromARGB(128, 0, 0, 0) >> 24, 128u);
    EXPECT_EQ(FlxColorUtil::makeFromARGB(255, 0, 0), 0xFFFF0000u);
    // Each channel keeps only its low byte: 0x1FF becomes 0xFF, 0x100 becomes 0 and -1 becomes
    // 0xFF.
    EXPECT_EQ(FlxColorUtil::makeFromARGB(1, 0x1FF, 0x100, -1), 0xFFFF00FFu); // masked channels
    EXPECT_EQ(FlxColorUtil::getColor32(0xFF, 0x33, 0x66, 0x99), 0xFF336699u);
    EXPECT_EQ(FlxColorUtil::getColor24(0x33, 0x66, 0x99), 0x336699u);
    // getColor24 does no masking, so a blue of 0x100 carries into the green byte.
    EXPECT_EQ(FlxColorUtil::getColor24(0, 0, 0x100), 0x000100u); // unmasked: spills over
}

TEST(FlxColorUtil, HsbaConversions) {
    // A hue of 360 gives the same colour as 0, and alpha defaults to opaque; an alpha of 0.5
    // truncates to 0x7F, just as brightness 0.5 does on each channel.
    EXPECT_EQ(FlxColorUtil::makeFromHSBA(0, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(FlxColorUtil::makeFromHSBA(360, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(FlxColorUtil::makeFromHSBA(120, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(FlxColorUtil::makeFromHSBA(0, 0, 0.5, 0.5), 0x7F7F7F7Fu);
    // For 0x336699 the largest channel is 0x99 = 153 and the smallest is 0x33 = 51. Brightness is
    // 153 / 255 = 0.6, and saturation is (153 - 51) / 153 = 0.6667 after rounding.
    const HsbaValues hsba = FlxColorUtil::getHSBA(0x80336699);
    EXPECT_EQ(hsba.hue, 210);
    EXPECT_DOUBLE_EQ(hsba.brightness, 0.6);
    EXPECT_DOUBLE_EQ(hsba.saturation, 0.6667);
    EXPECT_DOUBLE_EQ(hsba.alpha, 0.502);
    const HsbaValues magenta = FlxColorUtil::getHSBA(0xFFFF00FF); // negative raw hue wraps to 300
    EXPECT_EQ(magenta.hue, 300);
    const HsbaValues black = FlxColorUtil::getHSBA(0xFF000000);
    // With every channel 0 the maximum is 0, and saturation comes back as 0 instead of a division
    // by zero.
    EXPECT_EQ(black.hue, 0);
    EXPECT_DOUBLE_EQ(black.saturation, 0);
}

TEST(FlxColorUtil, HsvConversions) {
    // A hue outside [0, 360) gives 0 instead of a colour. With zero saturation, though, any hue
    // (even 720) gives a grey made from the value alone, and 0.5 becomes 0x7F.
    EXPECT_EQ(FlxColorUtil::HSVtoARGB(360, 1, 1), 0u);
    EXPECT_EQ(FlxColorUtil::HSVtoARGB(-60, 1, 1), 0u);
    for (double h : {0.0, 123.0, 720.0}) EXPECT_EQ(FlxColorUtil::HSVtoARGB(h, 0, 0.5), 0xFF7F7F7Fu);
    EXPECT_EQ(FlxColorUtil::HSVtoARGB(240, 1, 1, 0x80), 0x800000FFu);
    // There is one wheel entry per whole degree, so the index equals the hue; the optional
    // argument sets the alpha byte of each entry.
    const auto wheel = FlxColorUtil::getHSVColorWheel();
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0], 0xFFFF0000u);
    EXPECT_EQ(wheel[60], 0xFFFFFF00u);
    EXPECT_EQ(wheel[120], 0xFF00FF00u);
    EXPECT_EQ(FlxColorUtil::getHSVColorWheel(0)[0], 0x00FF0000u);

    const HsvValues grey = FlxColorUtil::RGBtoHSV(0xFF808080);
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    // For 0x336699 the lightness is (0.6 + 0.2) / 2 = 0.4 and value equals it. The saturation of
    // 0.5 fits 0.4 / (1 - |2 * 0.4 - 1|).
    const HsvValues blueish = FlxColorUtil::RGBtoHSV(0xFF336699);
    EXPECT_EQ(blueish.hue, 210);
    EXPECT_DOUBLE_EQ(blueish.lightness, 0.4);
    EXPECT_DOUBLE_EQ(blueish.value, 0.4);
    EXPECT_DOUBLE_EQ(blueish.saturation, 0.5);
    // Hue just below a full turn rounds up to 360.
    EXPECT_EQ(FlxColorUtil::RGBtoHSV(0xFFFF0001).hue, 360);
}

TEST(FlxColorUtil, Harmonies) {
    // The complement of red is cyan, 180 degrees away; the triad gives hues 0, 120 and 240.
    EXPECT_EQ(FlxColorUtil::getComplementHarmony(0xFFFF0000), 0xFF00FFFFu);
    const ColorTriad triad = FlxColorUtil::getTriadicHarmony(0xFFFF0000);
    EXPECT_EQ(triad.color1, 0xFFFF0000u);
    EXPECT_EQ(triad.color2, 0xFF00FF00u);
    EXPECT_EQ(triad.color3, 0xFF0000FFu);
    // The expected hues are 0, 329 and 30, and the three colours are the ones those hues produce.
    // Changing how the neighbouring hues are computed therefore changes every colour expectation
    // below.
    const ColorHarmony analog = FlxColorUtil::getAnalogousHarmony(0xFFFF0000);
    EXPECT_EQ(analog.hue1, 0);
    EXPECT_EQ(analog.hue2, 329);
    EXPECT_EQ(analog.hue3, 30);
    EXPECT_EQ(analog.color1, 0xFFFF0000u);
    EXPECT_EQ(analog.color2, 0xFFFF0083u);
    EXPECT_EQ(analog.color3, 0xFFFF7F00u);
    const ColorHarmony split = FlxColorUtil::getSplitComplementHarmony(0xFF336699);
    EXPECT_EQ(split.hue1, 210);
    EXPECT_EQ(split.hue2, 211);
    EXPECT_EQ(split.hue3, 271);
    EXPECT_EQ(split.color1, 0xFF336699u);
    // color2 is compared against HSVtoARGB with the saturation and value that RGBtoHSV gave for
    // the base colour (0.5 and 0.4), which ties the harmony to that round trip.
    EXPECT_EQ(split.color2, FlxColorUtil::HSVtoARGB(211, 0.5, 0.4));
    EXPECT_EQ(split.color3 >> 24, 0xFFu);
}

TEST(FlxColorUtil, Interpolation) {
    // Each channel moves step / steps of the way: 255 * 1 / 4 = 63.75 truncates to 0x3F. The alpha
    // byte comes from the optional last argument and is 0xFF by default, while the WithRGB and RGB
    // forms return 24-bit values with no alpha.
    EXPECT_EQ(FlxColorUtil::interpolateColor(0xFF000000, 0xFFFFFFFF, 4, 1), 0xFF3F3F3Fu);
    EXPECT_EQ(FlxColorUtil::interpolateColor(0xFFFFFFFF, 0xFF000000, 4, 1, 0x10), 0x10BFBFBFu);
    EXPECT_EQ(FlxColorUtil::interpolateColorWithRGB(0xFF000000, 255, 255, 255, 4, 1), 0x3F3F3Fu);
    // Per channel: 255 / 4 gives 0x3F, 128 / 4 gives 0x20 and 10 / 4 = 2.5 truncates to 2.
    EXPECT_EQ(FlxColorUtil::interpolateRGB(0, 0, 0, 255, 128, 10, 4, 1), 0x3F2002u);
    // Going down truncates toward zero: 10 + (0 - 10) * 1 / 4 = 7.5 -> 7.
    EXPECT_EQ(FlxColorUtil::interpolateRGB(10, 0, 0, 0, 0, 0, 4, 1), 0x070000u);
    // A zero step count is the caller's fault, but must not be undefined behaviour.
    (void)FlxColorUtil::interpolateColor(0xFF000000, 0xFFFFFFFF, 0, 1);
    (void)FlxColorUtil::interpolateRGB(0, 0, 0, 0, 0, 0, 0, 0);
}

TEST(FlxColorUtil, DarkenAndBrighten) {
    // These results fit a default factor of 0.2 that keeps alpha. Darkening gives 128 * 0.8 =
    // 102.4, so 0x66, and brightening gives 128 + 127 * 0.2 = 153.4, so 0x99; a factor of 1
    // reaches 0 or 255.
    EXPECT_EQ(FlxColorUtil::darken(0xFF808080), 0xFF666666u);
    EXPECT_EQ(FlxColorUtil::brighten(0xFF808080), 0xFF999999u);
    EXPECT_EQ(FlxColorUtil::darken(0x40FFFFFF, 1), 0x40000000u);
    EXPECT_EQ(FlxColorUtil::brighten(0x40000000, 1), 0x40FFFFFFu);
}

TEST(FlxColorUtil, Texts) {
    EXPECT_EQ(FlxColorUtil::colorToHexString(10), "0A");
    EXPECT_EQ(FlxColorUtil::colorToHexString(255), "FF");
    EXPECT_EQ(FlxColorUtil::colorToHexString(256), "0"); // high digit index 16 contributes nothing
    EXPECT_EQ(FlxColorUtil::colorToHexString(-1), "0");  // high index 0, low index -1 gives nothing
    EXPECT_EQ(FlxColorUtil::colorToHexString(-17), "");  // both indexes negative
    // The hex string keeps the alpha byte, while the web string drops it whatever its value.
    EXPECT_EQ(FlxColorUtil::ARGBtoHexString(0xFF336699), "0xFF336699");
    EXPECT_EQ(FlxColorUtil::ARGBtoWebString(0xFF336699), "#336699");
    EXPECT_EQ(FlxColorUtil::ARGBtoWebString(0x12345678), "#345678");
    // The info text must match exactly: hex, the channels with alpha as a fraction, then hue,
    // saturation and lightness from the HSV conversion.
    EXPECT_EQ(FlxColorUtil::getColorInfo(0xFFFF0000),
              "0xFFFF0000\nAlpha: 1 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Lightnes: 0.5");
}

TEST(FlxColorUtil, RandomColorStaysInRange) {
    // Over 50 draws, every channel must fall in the inclusive range 10..20 and the alpha byte must
    // be the one passed in.
    FlxRandom::resetStatics();
    for (int i = 0; i < 50; ++i) {
        const std::uint32_t c = FlxColorUtil::getRandomColor(10, 20, 0x80);
        EXPECT_EQ(c >> 24, 0x80u);
        for (std::int32_t ch :
             {FlxColorUtil::getRed(c), FlxColorUtil::getGreen(c), FlxColorUtil::getBlue(c)}) {
            EXPECT_GE(ch, 10);
            EXPECT_LE(ch, 20);
        }
    }
    FlxRandom::resetStatics();
}
