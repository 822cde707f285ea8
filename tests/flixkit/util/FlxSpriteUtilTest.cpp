/*
 * Tests for the FlxSpriteUtil drawing and placement helpers. Sprites come from canvas(), which
 * gives a transparent graphic, and results are read back as 32-bit ARGB pixels: `>> 24` extracts
 * alpha and opaqueCount counts pixels with non-zero alpha. The checks cover shape fills, the
 * default and recorded style options, fills reaching sprites that share a graphic, alpha masks and
 * screen placement in a 640 × 480 game. They also cover flicker and fades, which run on the
 * FlxG::plugins updates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/Reflect.h"
#include "flixkit/SpriteTestSupport.h"
#include "flixkit/StaticClass.h"
#include "flixkit/effects/FlxFlicker.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxSpriteUtil.h"

using namespace flixkit;

namespace spriteutiltest {

using FlxSpriteUtilTest = spritetest::SpriteTest;

// Colour 0 leaves every pixel at alpha 0, so opaqueCount starts at zero.
Ref<FlxSprite> canvas(std::int32_t w, std::int32_t h, double x = 0, double y = 0) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h, 0, true);
    return s;
}

std::uint32_t at(const Ref<FlxSprite>& s, int x, int y) {
    return s->get_pixels()->getPixel32(x, y);
}

int opaqueCount(const Ref<FlxSprite>& s) {
    int n = 0;
    const auto p = s->get_pixels();
    for (int y = 0; y < p->height(); ++y)
        for (int x = 0; x < p->width(); ++x) n += (p->getPixel32(x, y) >> 24) != 0;
    return n;
}

} // namespace spriteutiltest

using namespace spriteutiltest;

TEST_F(FlxSpriteUtilTest, CircleDefaultsToTheGraphicMidpointAndHalfTheSmallerSide) {
    const auto s = canvas(16, 16);
    // Clearing dirty first makes the later check prove that drawCircle set it.
    s->dirty = false;
    FlxSpriteUtil::drawCircle(s);
    // The default circle is white, centred at 8,8 with radius 8. It reaches columns 0 and 15 on
    // the middle rows but leaves the corners transparent.
    EXPECT_EQ(at(s, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, 0, 8), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, 15, 7), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, 0, 0) >> 24, 0u);
    EXPECT_EQ(at(s, 15, 15) >> 24, 0u);
    EXPECT_TRUE(s->dirty);

    // The midpoint is in world space: a sprite away from the origin draws outside its own pixels.
    const auto away = canvas(16, 16, 100, 50);
    // Passing -1,-1 leaves this sprite at (100, 50) without a single opaque pixel.
    FlxSpriteUtil::drawCircle(away, -1, -1, 0.5, 0xFFFF0000);
    EXPECT_EQ(opaqueCount(away), 0);
    // Here the circle lands at local 4,4; pixel 4,11 lies 7 below that centre and is inside the
    // radius of 8.
    FlxSpriteUtil::drawCircle(away, 4, 4, 0.5, 0xFFFF0000);
    EXPECT_EQ(at(away, 4, 11), 0xFFFF0000u); // radius 8 from half the smaller side
}

TEST_F(FlxSpriteUtilTest, ShapesFillTheirOutlines) {
    const auto tri = canvas(10, 10);
    // The filled pixels (5,5) and (9,9) and the empty top corners (1,2) and (8,1) show the
    // triangle narrowing toward the top and widening to the full base at the bottom.
    FlxSpriteUtil::drawTriangle(tri, 0, 0, 10, 0xFF00FF00);
    EXPECT_EQ(at(tri, 5, 5), 0xFF00FF00u);
    EXPECT_EQ(at(tri, 9, 9), 0xFF00FF00u);
    EXPECT_EQ(at(tri, 1, 2) >> 24, 0u);
    EXPECT_EQ(at(tri, 8, 1) >> 24, 0u);

    const auto rect = canvas(10, 10);
    // The 4 × 5 rectangle at 2,3 covers columns 2–5 and rows 3–7. Its colour's alpha 0x80 is
    // non-zero, so all 20 pixels are counted.
    FlxSpriteUtil::drawRect(rect, 2, 3, 4, 5, 0x800000FF);
    EXPECT_EQ(at(rect, 2, 3), 0x800000FFu);
    EXPECT_EQ(at(rect, 5, 7), 0x800000FFu);
    EXPECT_EQ(opaqueCount(rect), 20);

    const auto poly = canvas(10, 10);
    std::vector<Ref<FlxPoint>> v{FlxPoint::get(0, 0), FlxPoint::get(10, 0), FlxPoint::get(10, 10),
                                 FlxPoint::get(0, 10)};
    FlxSpriteUtil::drawPolygon(poly, v, 0xFFFFFFFF);
    // The call leaves the caller's vertex vector with three entries instead of four.
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(opaqueCount(poly), 100);
    std::vector<Ref<FlxPoint>> none;
    // An empty vertex list draws nothing, so the earlier white fill stays.
    FlxSpriteUtil::drawPolygon(poly, none, 0xFF000000);
    EXPECT_EQ(at(poly, 0, 0), 0xFFFFFFFFu);

    const auto ellipse = canvas(20, 10);
    FlxSpriteUtil::drawEllipse(ellipse, 0, 0, 20, 10, 0xFFFFFFFF);
    EXPECT_EQ(at(ellipse, 10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(at(ellipse, 0, 0) >> 24, 0u);

    const auto round = canvas(20, 20);
    // With 10 × 10 corner rounding, the middle of the top edge is filled but the corner pixel is
    // not.
    FlxSpriteUtil::drawRoundRect(round, 0, 0, 20, 20, 10, 10, 0xFFFFFFFF);
    EXPECT_EQ(at(round, 10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(at(round, 10, 0), 0xFFFFFFFFu);
    EXPECT_EQ(at(round, 0, 0) >> 24, 0u);
}

TEST_F(FlxSpriteUtilTest, StyleRecordsTakeTheirDefaults) {
    const auto s = canvas(10, 10);
    // No line style: nothing is stroked, but the sprite is still marked.
    s->dirty = false;
    // Without a line style nothing is stroked, yet the sprite is still marked dirty.
    FlxSpriteUtil::drawLine(s, 0, 5, 10, 5);
    EXPECT_EQ(opaqueCount(s), 0);
    EXPECT_TRUE(s->dirty);

    LineStyleOptions line;
    line.thickness = 1;
    line.color = 0xFFFF0000;
    DrawStyleOptions draw;
    // At y 5.5 the 1-pixel line covers row 5. The call writes the defaults (miterLimit 3, no
    // hinting, no smoothing) into the records the caller passed.
    FlxSpriteUtil::drawLine(s, 0, 5.5, 10, 5.5, &line, &draw);
    EXPECT_EQ(line.miterLimit, 3.0);
    EXPECT_EQ(line.pixelHinting, false);
    EXPECT_EQ(draw.smoothing, false);
    EXPECT_EQ(at(s, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(at(s, 5, 2) >> 24, 0u);

    // A fill style without hasFill is ignored; with it, it wins over FillColor.
    const auto r = canvas(4, 4);
    // The fields are {hasFill, color}; with hasFill false the FillColor argument is used instead.
    FillStyleOptions off{false, 0xFF00FF00};
    FlxSpriteUtil::drawRect(r, 0, 0, 4, 4, 0xFF0000FF, nullptr, &off);
    EXPECT_EQ(at(r, 1, 1), 0xFF0000FFu);
    FillStyleOptions on{true, 0xFF00FF00};
    FlxSpriteUtil::drawRect(r, 0, 0, 4, 4, 0xFF0000FF, nullptr, &on);
    EXPECT_EQ(at(r, 1, 1), 0xFF00FF00u);

    // A draw style's matrix moves the shape.
    const auto m = canvas(10, 10);
    DrawStyleOptions moved;
    // The matrix translates by 5 in x, so the 2 × 2 rectangle drawn at 0,0 appears from column 5.
    moved.matrix = platform::Matrix(1, 0, 0, 1, 5, 0);
    FlxSpriteUtil::drawRect(m, 0, 0, 2, 2, 0xFFFFFFFF, nullptr, nullptr, &moved);
    EXPECT_EQ(at(m, 0, 0) >> 24, 0u);
    EXPECT_EQ(at(m, 5, 0), 0xFFFFFFFFu);
}

TEST_F(FlxSpriteUtilTest, FillReachesEverySpriteOfTheEntry) {
    const auto a = canvas(4, 4);
    const auto b = std::make_shared<FlxSprite>();
    // b shares a's graphic, so pixels that fill writes into a are read back through b. Only a is
    // marked dirty.
    b->loadGraphicFromSprite(a);
    a->calcFrame(true);
    b->dirty = false;
    a->dirty = false;
    FlxSpriteUtil::fill(a, 0xFF123456);
    EXPECT_EQ(b->get_pixels()->getPixel32(3, 3), 0xFF123456u);
    EXPECT_TRUE(a->dirty);
    EXPECT_FALSE(b->dirty);
}

TEST_F(FlxSpriteUtilTest, AlphaMasks) {
    // The source is opaque red; the mask is fully transparent except pixel 1,0 at alpha 0x80.
    auto source = std::make_shared<platform::BitmapData>(2, 2, true, 0xFFFF0000);
    auto mask = std::make_shared<platform::BitmapData>(2, 2, true, 0x00000000);
    mask->setPixel32(1, 0, 0x80FFFFFF);
    const auto out = std::make_shared<FlxSprite>();
    EXPECT_EQ(FlxSpriteUtil::alphaMask(out, source, mask), out);
    // The result keeps the source colour and takes the mask's alpha, giving 0x80FF0000.
    EXPECT_EQ(out->get_pixels()->getPixel32(1, 0), 0x80FF0000u);
    EXPECT_EQ(out->get_pixels()->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(source->getPixel32(1, 0), 0xFFFF0000u); // the source was copied
    const auto before = out->get_pixels();
    // An empty GraphicSource returns nullptr and leaves out's pixels as they were.
    EXPECT_EQ(FlxSpriteUtil::alphaMask(out, GraphicSource(), mask), nullptr);
    EXPECT_EQ(out->get_pixels(), before);

    const auto sprite = canvas(3, 3);
    FlxSpriteUtil::fill(sprite, 0xFF00FF00);
    // Only the 2 × 2 hit box is masked: pixel 1,1 gets the mask's alpha 0x40 on green, while 2,2
    // outside it stays opaque.
    sprite->set_width(2); // the hit box, not the frame, bounds the copy
    const auto maskSprite = canvas(3, 3);
    FlxSpriteUtil::fill(maskSprite, 0x40000000);
    const auto output = std::make_shared<FlxSprite>();
    FlxSpriteUtil::alphaMaskFlxSprite(sprite, maskSprite, output);
    EXPECT_EQ(output->get_pixels()->getPixel32(1, 1), 0x4000FF00u);
    EXPECT_EQ(output->get_pixels()->getPixel32(2, 2), 0xFF00FF00u);
}

TEST_F(FlxSpriteUtilTest, PlacementInTheGameArea) {
    // 640 × 480 game.
    const auto s = canvas(10, 10, -10, 0);
    FlxSpriteUtil::screenWrap(s);
    EXPECT_EQ(s->x, 640);
    FlxSpriteUtil::screenWrap(s);
    EXPECT_EQ(s->x, 0);
    s->x = -9.5;
    FlxSpriteUtil::screenWrap(s);
    EXPECT_EQ(s->x, -9.5);
    s->set_y(480);
    // With the last flag false, y 480 is not wrapped.
    FlxSpriteUtil::screenWrap(s, true, true, true, false);
    EXPECT_EQ(s->y, 480);

    s->setPosition(-5, 1000);
    // bound clamps to the game area: x -5 becomes 0, and y 1000 becomes 480 - 10 = 470.
    FlxSpriteUtil::bound(s);
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(s->y, 470);
    // With bounds 0–100 the sprite is clamped to y 100 - 10 = 90.
    FlxSpriteUtil::bound(s, 0, 100, 0, 100);
    EXPECT_EQ(s->y, 90);

    std::vector<Ref<FlxObject>> objs{canvas(1, 1), canvas(1, 1), canvas(1, 1)};
    // The third object lands at x 10 + 2 × 5 = 20, and its y stays at 20.
    FlxSpriteUtil::space(objs, 10, 20, 5);
    EXPECT_EQ(objs[2]->x, 20);
    EXPECT_EQ(objs[2]->y, 20);

    s->set_width(40);
    // Only x is centred: (640 - 40) / 2 = 300, and y keeps 90.
    FlxSpriteUtil::screenCenter(s, true, false);
    EXPECT_EQ(s->x, 300);
    EXPECT_EQ(s->y, 90);
}

TEST_F(FlxSpriteUtilTest, FlickerIsHandedToTheFlickerService) {
    // A fresh plugin front end gives flicker a service to register with.
    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    const auto s = canvas(2, 2);
    int completions = 0;
    // flicker returns the sprite; stopFlickering below returns it too, leaves it visible and does
    // not run the completion callback.
    EXPECT_EQ(FlxSpriteUtil::flicker(s, 2, 0.04, true, true, [&](const Ref<Reflectable>& f) {
                  completions += std::dynamic_pointer_cast<FlxFlicker>(f) != nullptr;
              }), s);
    EXPECT_TRUE(FlxSpriteUtil::isFlickering(s));
    EXPECT_TRUE(FlxFlicker::isFlickering(s));
    EXPECT_EQ(FlxSpriteUtil::stopFlickering(s), s);
    EXPECT_FALSE(FlxSpriteUtil::isFlickering(s));
    EXPECT_TRUE(s->visible);
    EXPECT_EQ(completions, 0);
}

TEST_F(FlxSpriteUtilTest, FadesTweenColourAndAlpha) {
    FlxG::plugins = std::make_shared<PluginFrontEnd>();
    const auto s = canvas(2, 2);
    s->set_color(0x336699);
    int done = 0;
    // Fading out moves the colour to black and alpha to 0; 130 plugin updates let the two-second
    // tween finish and call back once.
    FlxSpriteUtil::fadeOut(s, 2, true, [&](FlxTween&) { ++done; });
    for (int i = 0; i < 130; ++i) FlxG::plugins->update();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s->color, 0x000000u);
    EXPECT_EQ(s->alpha, 0);

    const auto t = canvas(2, 2);
    t->set_color(0x336699);
    // fadeIn sets alpha to 0 at once, then tweens it to 1 and leaves the colour unchanged.
    FlxSpriteUtil::fadeIn(t, 1, true);
    EXPECT_EQ(t->alpha, 0);
    for (int i = 0; i < 70; ++i) FlxG::plugins->update();
    EXPECT_EQ(t->alpha, 1);
    EXPECT_EQ(t->color, 0x336699u);
    // Replacing the plugins keeps leftover tweens from reaching later tests.
    FlxG::plugins = std::make_shared<PluginFrontEnd>();
}
