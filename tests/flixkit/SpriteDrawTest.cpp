// What FlxSprite::draw appends to the cameras' draw items, and the setters that feed it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/SpriteTestSupport.h"
#include "flixkit/_FlxSprite/GraphicDefault.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "flixkit/util/loaders/TexturePackerData.h"

using namespace flixkit;

namespace {

class SpriteDrawTest : public spritetest::SpriteTest {
protected:
    // A 16 × 16 sprite at (10, 20): origin (8, 8), one regular frame centred at (8, 8).
    Ref<FlxSprite> square(double x = 10, double y = 20) {
        auto s = std::make_shared<FlxSprite>(x, y);
        s->makeGraphic(16, 16);
        return s;
    }

    Ref<FlxCamera> addCamera(int x, int y, int width, int height) {
        return FlxG::cameras->add(std::make_shared<FlxCamera>(x, y, width, height));
    }

    // Draws the sprite on a fresh frame of every camera and returns the main camera's numbers.
    std::vector<double> drawAlone(FlxSprite& s) {
        for (const auto& cam : *FlxG::cameras->list) cam->clearDrawStack();
        s.draw();
        return quad(*camera);
    }
};

void expectQuad(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i;
}

} // namespace

TEST_F(SpriteDrawTest, UnrotatedSpriteWritesTheSimpleQuad) {
    const auto s = square();
    camera->set_alpha(0.5);
    s->set_alpha(0.8);
    const auto q = drawAlone(*s);
    expectQuad(q, {18, 28, static_cast<double>(s->frame->tileID), 1, 0, 0, 1, 0.4});
    EXPECT_TRUE(std::signbit(q[4])); // the second term is written negated: -0
    const auto item = items(*camera).front();
    EXPECT_EQ(item->graphics, s->cachedGraphics);
    EXPECT_FALSE(item->colored);
    EXPECT_EQ(item->blending, 0);
    EXPECT_FALSE(item->antialiasing);
    EXPECT_EQ(item->position, 8);
}

TEST_F(SpriteDrawTest, FlipsMirrorWithinTheFrameRectangle) {
    const auto s = square();
    s->set_flipX(true);
    expectQuad(drawAlone(*s), {18, 28, 0, -1, 0, 0, 1, 1});
    // A pivot at the corner is mirrored too, so the tile still covers 10 … 26.
    s->origin->set(0, 0);
    expectQuad(drawAlone(*s), {18, 28, 0, -1, 0, 0, 1, 1});
    s->set_flipX(false);
    s->set_flipY(true);
    expectQuad(drawAlone(*s), {18, 28, 0, 1, 0, 0, -1, 1});
}

TEST_F(SpriteDrawTest, RotationTurnsClockwiseAboutTheOrigin) {
    const auto s = square();
    s->set_angle(90);
    expectQuad(drawAlone(*s), {18, 28, 0, 0, 1, -1, 0, 1});
    EXPECT_FALSE(s->_angleChanged);
    EXPECT_DOUBLE_EQ(s->_sinAngle, -1);

    // About the top-left corner: the tile's centre swings from (18, 28) to (2, 28).
    s->origin->set(0, 0);
    expectQuad(drawAlone(*s), {2, 28, 0, 0, 1, -1, 0, 1});
}

TEST_F(SpriteDrawTest, ScaleKeepsTheOriginInPlace) {
    const auto s = square();
    s->scale->set(2, 3);
    expectQuad(drawAlone(*s), {18, 28, 0, 2, 0, 0, 3, 1});
    // With the pivot at the corner the centre moves out by the scaled half size.
    s->origin->set(0, 0);
    expectQuad(drawAlone(*s), {26, 44, 0, 2, 0, 0, 3, 1});
    // Flipped: the pivot is the right edge, so the mirrored picture grows rightwards from x.
    s->set_flipX(true);
    expectQuad(drawAlone(*s), {26, 44, 0, -2, 0, 0, 3, 1});
}

TEST_F(SpriteDrawTest, PixelPerfectRenderRoundsDown) {
    const auto s = square(10.7, 20);
    EXPECT_EQ(drawAlone(*s)[0], 18);
    s->x = -8.5;
    EXPECT_EQ(drawAlone(*s)[0], -1);
    s->set_pixelPerfectRender(false);
    EXPECT_DOUBLE_EQ(drawAlone(*s)[0], -0.5);
}

TEST_F(SpriteDrawTest, ScrollScrollFactorAndOffsetMoveTheQuad) {
    const auto s = square();
    camera->scroll->set(5, 10);
    EXPECT_EQ(drawAlone(*s)[0], 13);
    EXPECT_EQ(drawAlone(*s)[1], 18);
    s->scrollFactor->set(0, 0.5);
    s->offset->set(2, 3);
    const auto q = drawAlone(*s);
    EXPECT_EQ(q[0], 16);
    EXPECT_EQ(q[1], 20);
}

TEST_F(SpriteDrawTest, TintedSpriteWritesElevenNumbers) {
    const auto s = square();
    s->set_color(0xFF8000);
    EXPECT_TRUE(s->isColored);
    const auto q = drawAlone(*s);
    expectQuad(q, {18, 28, 0, 1, 0, 0, 1, 1, 128 / 255.0, 0, 1});
    EXPECT_TRUE(items(*camera).front()->colored);

    // The alpha byte is dropped; white is uncoloured, black is a colour.
    EXPECT_EQ(s->set_color(0xFFFFFFFF), 0xFFFFFFu);
    EXPECT_FALSE(s->isColored);
    EXPECT_EQ(drawAlone(*s).size(), 8u);
    s->set_color(0);
    EXPECT_TRUE(s->isColored);
    expectQuad(drawAlone(*s), {18, 28, 0, 1, 0, 0, 1, 0, 0, 0, 1});
}

TEST_F(SpriteDrawTest, InvisibleSpritesDrawNothing) {
    // Alpha 0: nothing at all, not even the default image.
    const auto bare = std::make_shared<FlxSprite>();
    bare->set_alpha(0);
    bare->draw();
    EXPECT_FALSE(bare->cachedGraphics);
    EXPECT_TRUE(items(*camera).empty());

    const auto s = square();
    camera->visible = false;
    EXPECT_TRUE(drawAlone(*s).empty());
    camera->visible = true;
    camera->exists = false;
    EXPECT_TRUE(drawAlone(*s).empty());
    camera->exists = true;
    s->x = 700;
    EXPECT_TRUE(drawAlone(*s).empty());
}

TEST_F(SpriteDrawTest, SpriteWithoutGraphicDrawsTheDefaultImage) {
    const auto s = std::make_shared<FlxSprite>(0, 0);
    const auto q = drawAlone(*s);
    ASSERT_TRUE(s->cachedGraphics);
    EXPECT_EQ(s->cachedGraphics->key, GraphicDefault::fullClassName());
    expectQuad(q, {8, 8, 0, 1, 0, 0, 1, 1});
    // Drawing renders no frame bitmap, so the sprite stays dirty.
    EXPECT_TRUE(s->dirty);
    EXPECT_FALSE(s->framePixels);
}

TEST_F(SpriteDrawTest, EveryCameraThatSeesTheSpriteGetsAQuad) {
    const auto second = addCamera(0, 0, 100, 100);
    second->scroll->set(-20, 0);
    const auto s = square();
    drawAlone(*s);
    EXPECT_EQ(quad(*camera)[0], 18);
    EXPECT_EQ(quad(*second)[0], 38);

    // An own camera list replaces the default cameras.
    s->set_cameras(std::make_shared<FlxObject::CameraList>(FlxObject::CameraList{second}));
    drawAlone(*s);
    EXPECT_TRUE(quad(*camera).empty());
    EXPECT_EQ(quad(*second).size(), 8u);
}

TEST_F(SpriteDrawTest, BatchingFollowsTheDrawingOrder) {
    const auto a1 = square(0, 0);
    const auto b = std::make_shared<FlxSprite>(20, 0);
    b->makeGraphic(8, 8);
    const auto a2 = square(40, 0);
    camera->clearDrawStack();
    a1->draw();
    b->draw();
    a2->draw();
    ASSERT_EQ(items(*camera).size(), 3u);
    TileSheetExt::_DRAWCALLS = 0;
    camera->render();
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 3);

    // A, A, B: two items, the first with two quads.
    camera->clearDrawStack();
    a1->draw();
    a2->draw();
    b->draw();
    const auto list = items(*camera);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->position, 16);

    // A tinted and an untinted sprite of one graphic split.
    a2->set_color(0x00FF00);
    camera->clearDrawStack();
    a1->draw();
    a2->draw();
    const auto split = items(*camera);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0]->position, 8);
    EXPECT_EQ(split[1]->position, 11);
    EXPECT_TRUE(split[1]->colored);

    // So do blend and smoothing.
    a2->set_color(0xFFFFFF);
    a2->antialiasing = true;
    camera->clearDrawStack();
    a1->draw();
    a2->draw();
    ASSERT_EQ(items(*camera).size(), 2u);
    EXPECT_TRUE(items(*camera)[1]->antialiasing);
}

TEST_F(SpriteDrawTest, BlendModesMapToTileBlendFlags) {
    const auto s = square();
    struct Case {
        std::optional<platform::BlendMode> mode;
        std::int32_t flag;
    };
    const std::vector<Case> cases = {
        {platform::BlendMode::ADD, 0x10000},    {platform::BlendMode::MULTIPLY, 0x20000},
        {platform::BlendMode::SCREEN, 0x40000}, {platform::BlendMode::SUBTRACT, 0},
        {platform::BlendMode::NORMAL, 0},       {std::nullopt, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(s->set_blend(c.mode), c.mode);
        EXPECT_EQ(s->_blendInt, c.flag);
        drawAlone(*s);
        EXPECT_EQ(items(*camera).front()->blending, c.flag);
    }
}

TEST_F(SpriteDrawTest, AlphaIsClamped) {
    const auto s = square();
    EXPECT_EQ(s->set_alpha(1.5), 1);
    EXPECT_EQ(s->set_alpha(-2), 0);
    EXPECT_EQ(s->set_alpha(std::nan("")), 0);
    EXPECT_EQ(s->set_alpha(0.25), 0.25);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->alphaMultiplier, 0.25);
    s->set_alpha(1);
    EXPECT_FALSE(s->useColorTransform);
}

TEST_F(SpriteDrawTest, OnScreenTestOfATurnedSprite) {
    const auto s = std::make_shared<FlxSprite>();
    s->makeGraphic(10, 10);
    s->set_angle(45);
    // The turned box reaches about 2.07 pixels beyond the frame on every side.
    s->x = -12;
    EXPECT_TRUE(s->isOnScreen(camera));
    s->x = -13;
    EXPECT_FALSE(s->isOnScreen(camera));
    s->x = 10;
    s->y = 480 + 2;
    EXPECT_TRUE(s->isOnScreen());
    s->y = 480 + 3;
    EXPECT_FALSE(s->isOnScreen());

    // Unturned, the edges count as on screen.
    s->set_angle(0);
    s->y = 0;
    s->x = -10;
    EXPECT_TRUE(s->isOnScreen(camera));
    s->x = 640;
    EXPECT_TRUE(s->isOnScreen(camera));
    s->x = 640.5;
    EXPECT_FALSE(s->isOnScreen(camera));

    // An off-centre pivot widens the square to the far side.
    s->set_angle(45);
    s->origin->set(0, 0);
    s->x = -14; // reaches 10 × √2 ≈ 14.14 to the right
    EXPECT_TRUE(s->isOnScreen(camera));
    s->x = -14.2;
    EXPECT_FALSE(s->isOnScreen(camera));
}

TEST_F(SpriteDrawTest, BakedRotationsDrawUnturned) {
    const auto s = std::make_shared<FlxSprite>(0, 0);
    s->loadRotatedGraphic(std::make_shared<platform::BitmapData>(16, 16), 8, -1, false, false, "baked");
    s->set_angle(90);
    s->update();
    EXPECT_TRUE(s->isSimpleRender());
    const auto q = drawAlone(*s);
    EXPECT_EQ(q[2], s->framesData->frames[2]->tileID);
    EXPECT_EQ(q[3], 1);
    EXPECT_EQ(q[6], 1);
    // The sine and cosine were not recomputed.
    EXPECT_TRUE(s->_angleChanged);
    EXPECT_EQ(s->_cosAngle, 1);
}

TEST_F(SpriteDrawTest, RotatedAtlasFrameIsTurnedBackUpright) {
    write("assets/data/atlas.json", R"({"frames": [
  {"filename": "r", "frame": {"x": 0, "y": 0, "w": 12, "h": 20}, "rotated": true,
   "spriteSourceSize": {"x": 0, "y": 0}, "sourceSize": {"w": 12, "h": 20}}
]})");
    const auto s = std::make_shared<FlxSprite>(100, 100);
    ASSERT_TRUE(
        s->loadGraphicFromTexture(std::make_shared<TexturePackerData>("assets/data/atlas.json", STRIP)));
    // Upright 12 × 20, stored turned as 20 × 12.
    EXPECT_EQ(s->frameWidth, 12);
    EXPECT_EQ(s->frameHeight, 20);
    EXPECT_FALSE(s->isSimpleRender());
    const auto q = drawAlone(*s);
    // M = [[0, 1], [-1, 0]] turns the stored tile back: its top-left corner (-10, -6) from the
    // pivot lands at (100, 120), the upright image's bottom-left.
    expectQuad(q, {106, 110, 0, 0, -1, 1, 0, 1});
}

TEST_F(SpriteDrawTest, FacingAppliesItsFlips) {
    const auto s = square();
    s->setFacingFlip(FlxObject::LEFT, true, false);
    s->setFacingFlip(FlxObject::UP, false, true);
    s->dirty = false;
    EXPECT_EQ(s->set_facing(FlxObject::LEFT), FlxObject::LEFT);
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->_facingHorizontalMult, -1);
    EXPECT_TRUE(s->dirty);
    s->set_facing(FlxObject::UP);
    EXPECT_FALSE(s->flipX);
    EXPECT_TRUE(s->flipY);
    // A direction without a pair changes no flip.
    s->set_facing(FlxObject::DOWN);
    EXPECT_TRUE(s->flipY);
    EXPECT_EQ(s->facing, FlxObject::DOWN);
    // The same flag again leaves the frame bitmap as it was.
    s->dirty = false;
    s->set_flipY(true);
    EXPECT_FALSE(s->dirty);
}
