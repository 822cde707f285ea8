#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "flixkit/FlxSprite.h"
#include "flixkit/SpriteTestSupport.h"

using namespace flixkit;

namespace {

using SpritePixelsTest = spritetest::SpriteTest;

// A sprite on a graphic of its own, filled with one colour, so pixel edits touch no other test.
Ref<FlxSprite> plain(std::int32_t w, std::int32_t h, std::uint32_t fill, double x = 0, double y = 0) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h, fill, true);
    return s;
}

std::uint32_t pixel(const Ref<FlxSprite>& s, int x, int y) {
    return s->get_pixels()->getPixel32(x, y);
}

} // namespace

TEST_F(SpritePixelsTest, FrameBitmapFollowsFlipsAndIsReusedWhileClean) {
    const auto s = plain(4, 2, 0xFF0000FF);
    s->get_pixels()->setPixel32(0, 0, 0xFFFF0000);
    const auto first = s->getFlxFrameBitmapData();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_FALSE(s->dirty);
    // Not dirty: the same bitmap, not painted again.
    first->setPixel32(1, 1, 0xFF00FF00);
    EXPECT_EQ(s->getFlxFrameBitmapData(), first);
    EXPECT_EQ(first->getPixel32(1, 1), 0xFF00FF00u);

    s->set_flipX(true);
    const auto flipped = s->getFlxFrameBitmapData();
    EXPECT_EQ(flipped->getPixel32(3, 0), 0xFFFF0000u);
    EXPECT_EQ(flipped->getPixel32(0, 0), 0xFF0000FFu);

    s->set_flipX(false);
    const auto back = s->getFlxFrameBitmapData();
    EXPECT_EQ(back, flipped);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(3, 0), 0xFF0000FFu);
}

// A render of a flipped frame (asked for by dirty) paints the frame bitmap again only when what it
// shows would change: the same frame set again or a revived actor leave the painting as it is.
TEST_F(SpritePixelsTest, FlippedFrameIsPaintedAgainOnlyWhenWhatItShowsChanges) {
    struct Case {
        const char* change;
        std::function<void(FlxSprite&)> apply;
        bool repaints;
    };
    const Case cases[] = {
        {"nothing", [](FlxSprite&) {}, false},
        {"the same frame set again", [](FlxSprite& s) { s.set_frame(s.frame); }, false},
        {"flipped back and forth",
         [](FlxSprite& s) {
             s.set_flipX(false);
             s.set_flipX(true);
         },
         false},
        {"another frame", [](FlxSprite& s) { s.animation->set_frameIndex(1); }, true},
        {"another flip", [](FlxSprite& s) { s.set_flipY(true); }, true},
        {"a tint", [](FlxSprite& s) { s.set_color(0x00FF00); }, true},
        {"the sheet's pixels", [](FlxSprite& s) { s.get_pixels()->setPixel32(1, 1, 0xFF00FF00); }, true},
        {"the frame bitmap's own pixels", [](FlxSprite& s) { s.framePixels->setPixel32(0, 0, 0); }, true},
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<FlxSprite>();
        auto sheet = std::make_shared<platform::BitmapData>(8, 4, true, 0xFF0000FFu);
        sheet->setPixel32(0, 0, 0xFFFF0000);
        s->loadGraphic(sheet, true, 4, 4, true);
        s->set_flipX(true);
        const auto bitmap = s->getFlxFrameBitmapData();
        ASSERT_TRUE(bitmap) << c.change;
        const auto painted = bitmap->version();
        c.apply(*s);
        s->dirty = true;
        s->calcFrame(true);
        EXPECT_FALSE(s->dirty) << c.change;
        EXPECT_EQ(s->framePixels, bitmap) << c.change;
        EXPECT_EQ(s->framePixels->version() != painted, c.repaints) << c.change;
        // Whatever happened, the bitmap shows the frame as it is now.
        auto fresh = std::make_shared<FlxSprite>();
        fresh->loadGraphicFromSprite(s);
        fresh->animation->set_frameIndex(s->animation->frameIndex);
        fresh->set_flipX(s->flipX);
        fresh->set_flipY(s->flipY);
        fresh->set_color(s->color);
        ASSERT_TRUE(graphicstest::samePixels(*s->framePixels, *fresh->getFlxFrameBitmapData())) << c.change;
    }
}

TEST_F(SpritePixelsTest, ColourAndAlphaTransformTheFrameBitmap) {
    const auto s = plain(2, 2, 0xFFFFFFFF);
    s->set_color(0xFF0000);
    EXPECT_TRUE(s->useColorTransform);
    s->drawFrame();
    EXPECT_FALSE(s->dirty);
    EXPECT_EQ(s->framePixels->getPixel32(1, 1), 0xFFFF0000u);

    s->set_color(0xFFFFFF);
    EXPECT_FALSE(s->useColorTransform);
    ASSERT_TRUE(s->colorTransform);
    EXPECT_EQ(s->colorTransform->redMultiplier, 1);
    EXPECT_EQ(s->getFlxFrameBitmapData()->getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST_F(SpritePixelsTest, SetColorTransform) {
    const auto s = plain(2, 2, 0xFF808080);
    s->setColorTransform(1, 1, 1, 1, 0, 0, 0, 0);
    ASSERT_TRUE(s->colorTransform);
    EXPECT_FALSE(s->useColorTransform);
    EXPECT_TRUE(s->dirty);

    s->setColorTransform(1, 1, 1, 1, 50);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->redOffset, 50);
    EXPECT_EQ(s->getFlxFrameBitmapData()->getPixel32(0, 0), 0xFFB28080u);

    // 2 × 255 = 0x1FE spills past the red byte and is cut to 24 bits.
    s->setColorTransform(2, 0, 0);
    EXPECT_EQ(s->color, 0xFE0000u);
    EXPECT_EQ(s->colorTransform->redMultiplier, 2);

    // An alpha multiplier above 1 is stored as alpha 1 and alone does not ask for the transform.
    s->setColorTransform(1, 1, 1, 3);
    EXPECT_EQ(s->alpha, 1);
    EXPECT_EQ(s->color, 0xFFFFFFu);
    EXPECT_FALSE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->alphaMultiplier, 3);
}

TEST_F(SpritePixelsTest, StampLaysTheBrushOverTheGraphic) {
    const auto canvas = plain(8, 8, 0xFF0000FF);
    const auto brush = plain(2, 2, 0xFFFF0000);
    brush->get_pixels()->setPixel32(1, 1, 0x00000000);
    canvas->stamp(brush, 3, 4);
    EXPECT_EQ(pixel(canvas, 3, 4), 0xFFFF0000u);
    EXPECT_EQ(pixel(canvas, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(pixel(canvas, 3, 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(canvas, 4, 5), 0xFF0000FFu); // transparent brush pixel keeps what was there
    EXPECT_EQ(pixel(canvas, 2, 4), 0xFF0000FFu);
    EXPECT_EQ(pixel(canvas, 5, 6), 0xFF0000FFu);

    // Off the edge: clipped, no fault.
    canvas->stamp(brush, 7, -1);
    EXPECT_EQ(pixel(canvas, 7, 0), 0xFFFF0000u);
    canvas->stamp(nullptr);
}

TEST_F(SpritePixelsTest, TurnedBrushIsDrawnAboutItsOrigin) {
    const auto canvas = plain(2, 2, 0xFF000000);
    const auto brush = plain(2, 2, 0xFFFFFFFF);
    auto bits = brush->get_pixels();
    bits->setPixel32(0, 0, 0xFFFF0000); // top-left red
    bits->setPixel32(1, 0, 0xFF00FF00); // top-right green
    bits->setPixel32(0, 1, 0xFF0000FF); // bottom-left blue
    brush->set_angle(90);
    canvas->stamp(brush);
    // A quarter turn clockwise about the centre.
    EXPECT_EQ(pixel(canvas, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(canvas, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(pixel(canvas, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixel(canvas, 0, 1), 0xFFFFFFFFu);
}

TEST_F(SpritePixelsTest, ReplaceColor) {
    const auto s = plain(4, 4, 0xFFFFFFFF);
    s->get_pixels()->setPixel32(3, 0, 0xFFFF0000);
    s->get_pixels()->setPixel32(1, 2, 0xFFFF0000);
    s->get_pixels()->setPixel32(2, 2, 0x80FF0000); // not an exact match
    s->getFlxFrameBitmapData();
    ASSERT_FALSE(s->dirty);

    auto positions = s->replaceColor(0xFFFF0000, 0xFF00FF00, true);
    ASSERT_TRUE(positions);
    ASSERT_EQ(positions->size(), 2u);
    EXPECT_EQ((*positions)[0]->x, 3);
    EXPECT_EQ((*positions)[0]->y, 0);
    EXPECT_EQ((*positions)[1]->x, 1);
    EXPECT_EQ((*positions)[1]->y, 2);
    for (auto& p : *positions) p->put();
    EXPECT_TRUE(s->dirty);
    EXPECT_EQ(pixel(s, 3, 0), 0xFF00FF00u);
    EXPECT_EQ(pixel(s, 1, 2), 0xFF00FF00u);
    EXPECT_EQ(pixel(s, 2, 2), 0x80FF0000u);
    EXPECT_EQ(s->getFlxFrameBitmapData()->getPixel32(3, 0), 0xFF00FF00u);

    EXPECT_FALSE(s->replaceColor(0xFF00FF00, 0xFF000000));
    EXPECT_EQ(pixel(s, 3, 0), 0xFF000000u);
    // No match leaves dirty alone and returns an empty list.
    s->getFlxFrameBitmapData();
    auto none = s->replaceColor(0xFF123456, 0, true);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(s->dirty);
}

TEST_F(SpritePixelsTest, PixelsOverlapPoint) {
    const auto s = plain(4, 4, 0x00000000, 10, 10);
    s->get_pixels()->setPixel32(0, 0, 0xFFFFFFFF);
    s->get_pixels()->setPixel32(1, 0, 0x80FFFFFF);

    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(10, 10)));
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(10.9, 10.9)));
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(11, 10)));
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(11, 10), 0x80));
    // The far edges pass the bounds test (the read there gives 0); one pixel left does not.
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(14, 14), 0));
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(9, 10), 0));
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(15, 10), 0));

    // Camera scroll and the sprite's offset move the graphic.
    camera->scroll->set(5, 0);
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(10, 10)));
    s->offset->set(2, 0);
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(10, 10)));
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(8, 10)));
    s->offset->set(0, 0);
    camera->scroll->set(0, 0);

    // Half opacity never passes the default mask. The frame bitmap already carries the alpha
    // multiplier, and the read is scaled by alpha again: 255 counts as about 64.
    s->set_alpha(0.5);
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(10, 10)));
    EXPECT_TRUE(s->pixelsOverlapPoint(FlxPoint::get(10, 10), 63));
    EXPECT_FALSE(s->pixelsOverlapPoint(FlxPoint::get(10, 10), 65));

    // A weak point goes back to the pool.
    const auto weak = FlxPoint::weak(10, 10);
    s->pixelsOverlapPoint(weak);
    EXPECT_TRUE(weak->_inPool);
    EXPECT_FALSE(s->pixelsOverlapPoint(nullptr));
}

TEST_F(SpritePixelsTest, GraphicMidpoint) {
    const auto s = plain(4, 6, 0xFFFFFFFF, 10, 20);
    const auto mid = s->getGraphicMidpoint();
    EXPECT_EQ(mid->x, 12);
    EXPECT_EQ(mid->y, 23);
    const auto given = FlxPoint::get();
    EXPECT_EQ(s->getGraphicMidpoint(given), given);
    EXPECT_EQ(given->y, 23);
    mid->put();
    given->put();
}
