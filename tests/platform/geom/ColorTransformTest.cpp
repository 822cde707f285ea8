/*
 * Covers ColorTransform's channel math: each value is multiplied, offset, rounded to the nearest
 * integer and clamped to 0..255. transformColor applies this to each channel of an ARGB value on
 * its own. The tests also show how set_color rewrites the fields and how concat composes two
 * transforms.
 */
#include "platform/geom/ColorTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::ColorTransform;

TEST(ColorTransformTest, ChannelsRoundToNearestAndClamp) {
    struct Case {
        std::uint32_t value;
        double mult, offset;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {255, 128.0 / 255.0, 0, 128}, // 127.99999… must not truncate to 127
        {100, 0.5, 0, 50},
        {101, 0.5, 0, 51},   // 50.5 rounds up
        {100, 0.5, 0.4, 50}, // 50.4 rounds down
        {200, 2.0, 0, 255},  // clamped high
        {10, 1.0, -50, 0},   // clamped low
        {0, 1.0, 300, 255},
        {40, 1.0, 50, 90},
        {40, NAN, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorTransform::applyChannel(c.value, c.mult, c.offset), c.expected)
            << c.value << " * " << c.mult << " + " << c.offset;
}

TEST(ColorTransformTest, TransformColorWorksPerChannelOnStraightValues) {
    // The arguments are the red, green, blue and alpha multipliers, then the red, green, blue and
    // alpha offsets. Blue: 0x32 × 0 + 20 = 20.
    const ColorTransform ct(0.5, 1, 0, 0.5, 10, 0, 20, 0);
    // a: 0x80 * 0.5 = 64; r: 0xC8 * 0.5 + 10 = 110; g unchanged; b: 0 + 20.
    EXPECT_EQ(ct.transformColor(0x80C86432u), (64u << 24) | (110u << 16) | (0x64u << 8) | 20u);
    EXPECT_EQ(ColorTransform().transformColor(0x12345678u), 0x12345678u);
    EXPECT_TRUE(ColorTransform().isIdentity());
    EXPECT_FALSE(ct.isIdentity());
}

TEST(ColorTransformTest, ColorSetsOffsetsAndClearsMultipliers) {
    // set_color sets the three colour multipliers to 0 and the colour offsets to the colour's
    // bytes. Both alpha fields are left alone.
    ColorTransform ct(1, 1, 1, 0.5, 0, 0, 0, 7);
    ct.set_color(0xFF123456u);
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.greenMultiplier, 0);
    EXPECT_EQ(ct.blueMultiplier, 0);
    EXPECT_EQ(ct.alphaMultiplier, 0.5);
    EXPECT_EQ(ct.alphaOffset, 7);
    EXPECT_EQ(ct.redOffset, 0x12);
    EXPECT_EQ(ct.greenOffset, 0x34);
    EXPECT_EQ(ct.blueOffset, 0x56);
    EXPECT_EQ(ct.get_color(), 0x123456u);
    // With the colour multipliers at 0, every input produces the colour set above in its RGB
    // bytes.
    EXPECT_EQ(ct.transformColor(0xFFFFFFFFu) & 0x00FFFFFFu, 0x123456u);
}

// combined applies second and then first. For red, (c·2 + 4)·0.5 + 10 works out to a multiplier of
// 1 and an offset of 12.
TEST(ColorTransformTest, ConcatAppliesTheSecondFirst) {
    ColorTransform first(0.5, 1, 1, 1, 10, 0, 0, 0);
    const ColorTransform second(2, 1, 1, 1, 4, 0, 0, 0);
    ColorTransform combined = first;
    combined.concat(second);
    // red: (c·2 + 4)·0.5 + 10 = c + 12
    EXPECT_DOUBLE_EQ(combined.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(combined.redOffset, 12);
    // Even at 100, the intermediate 204 stays under 255, so comparing against applying the two
    // transforms one after the other is exact.
    for (std::uint32_t c : {0u, 37u, 100u}) { // values that no step clamps
        const std::uint32_t argb = 0xFF000000u | (c << 16);
        EXPECT_EQ(combined.transformColor(argb), first.transformColor(second.transformColor(argb)));
    }
}
