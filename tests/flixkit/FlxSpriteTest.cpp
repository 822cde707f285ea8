/*
 * Checks how FlxSprite loads, cuts, shares and releases graphics, and how its size, frame, motion
 * and by-name setters behave. Graphics come through the cache provided by the
 * spritetest::SpriteTest fixture. A sprite holds one cache entry, the entry's useCount follows how
 * many sprites hold it, and the entry leaves the cache when its last non-persistent user lets go.
 * Loading builds framesData and region from the entry, picks the first frame and sets width,
 * height and origin from the frame size. Rotation sheets are baked once per key and reused by
 * later sprites asking for the same key.
 */
#include "flixkit/FlxSprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/Reflect.h"
#include "flixkit/SpriteTestSupport.h"
#include "flixkit/_FlxSprite/GraphicDefault.h"
#include "flixkit/animation/FlxPrerotatedAnimation.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/util/loaders/TexturePackerData.h"
#include "flixkit/util/loaders/TextureRegion.h"

using namespace flixkit;
using graphicstest::TraceCapture;

namespace {

using FlxSpriteTest = spritetest::SpriteTest;

// Written by a test before TexturePackerData reads it.
constexpr const char* ATLAS = "assets/data/atlas.json";
// Cache key of the fallback image shown when a graphic cannot be loaded.
const std::string DEFAULT_KEY(GraphicDefault::fullClassName());

Ref<FlxSprite> sprite(double x = 0, double y = 0) {
    return std::make_shared<FlxSprite>(x, y);
}

// A transparent square with one opaque red pixel in its top-left corner.
std::shared_ptr<platform::BitmapData> markedSquare(int side) {
    auto bitmap = std::make_shared<platform::BitmapData>(side, side, true, 0);
    bitmap->setPixel32(0, 0, 0xFFFF0000);
    return bitmap;
}

} // namespace

TEST_F(FlxSpriteTest, NewSpriteHasNoGraphicAndNeutralLooks) {
    const auto s = sprite(3, 4);
    EXPECT_EQ(s->x, 3);
    EXPECT_EQ(s->y, 4);
    EXPECT_EQ(s->frameWidth, 0);
    EXPECT_EQ(s->frameHeight, 0);
    EXPECT_EQ(s->frames, 0);
    EXPECT_EQ(s->width, 0);
    EXPECT_EQ(s->facing, FlxObject::RIGHT);
    EXPECT_EQ(s->alpha, 1);
    EXPECT_EQ(s->color, 0xFFFFFFu);
    EXPECT_FALSE(s->isColored);
    EXPECT_EQ(s->scale->x, 1);
    EXPECT_EQ(s->scale->y, 1);
    EXPECT_EQ(s->origin->x, 0);
    EXPECT_EQ(s->offset->y, 0);
    EXPECT_FALSE(s->origin->_inPool);
    EXPECT_FALSE(s->cachedGraphics);
    EXPECT_FALSE(s->frame);
    EXPECT_TRUE(s->dirty);
    // The animation controller points back at the sprite that owns it.
    EXPECT_EQ(s->animation->_sprite, s.get());
    EXPECT_EQ(s->className(), "FlxSprite");
}

TEST_F(FlxSpriteTest, GraphicGivenToTheConstructorIsLoaded) {
    const auto s = std::make_shared<FlxSprite>(1, 2, STRIP);
    // The constructor loads the graphic unanimated, so the frame is the whole 64 × 32 image.
    EXPECT_EQ(s->cachedGraphics, cache().get(STRIP));
    EXPECT_EQ(s->frameWidth, 64);
    EXPECT_EQ(s->frameHeight, 32);
}

TEST_F(FlxSpriteTest, LoadGraphicCutsFramesFromTheImage) {
    // Each case gives loadGraphic's animated flag and requested size, and the frame size and count
    // expected from the 64 × 32 image: 16 × 16 makes 4 columns by 2 rows, 8 frames, and animated
    // with no size takes square frames of the image height, 64 / 32 = 2.
    struct Case {
        bool animated;
        int width, height;
        int frameWidth, frameHeight, frames;
    };
    // A 64 × 32 image.
    const std::vector<Case> cases = {
        {false, 0, 0, 64, 32, 1},    // the whole image
        {true, 0, 0, 32, 32, 2},     // a strip of squares as tall as the image
        {false, 16, 16, 16, 16, 8},  // row by row
        {true, 16, 0, 16, 16, 8},    // animated: the height follows the width
        {false, 16, 0, 16, 32, 4},   // not animated: the height is the image's
        {false, 100, 50, 64, 32, 1}, // cut back to the image
        {false, -5, 0, 64, 32, 1},   // a negative size is no size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animated << " " << c.width << "x" << c.height);
        const auto s = sprite();
        // loadGraphic returns the sprite itself so calls can be chained.
        ASSERT_EQ(s->loadGraphic(STRIP, c.animated, c.width, c.height), s.get());
        EXPECT_EQ(s->frameWidth, c.frameWidth);
        EXPECT_EQ(s->frameHeight, c.frameHeight);
        EXPECT_EQ(s->frames, c.frames);
        EXPECT_EQ(s->width, c.frameWidth);
        EXPECT_EQ(s->height, c.frameHeight);
        // The origin is centred on the frame, e.g. (8, 8) for a 16 × 16 frame.
        EXPECT_EQ(s->origin->x, c.frameWidth / 2.0);
        EXPECT_EQ(s->origin->y, c.frameHeight / 2.0);
        EXPECT_EQ(s->frame, s->framesData->frames.front());
        // In every case the region covers the whole image, whatever the frame size.
        EXPECT_EQ(s->region->width, 64);
        EXPECT_EQ(s->region->height, 32);
        EXPECT_EQ(s->_flashRect2, platform::Rectangle(0, 0, 64, 32));
        EXPECT_EQ(s->bakedRotationAngle, 0);
    }
    // Frames in reading order: the fifth 16 × 16 frame starts the second row.
    const auto s = sprite();
    s->loadGraphic(STRIP, true, 16, 16);
    EXPECT_EQ(s->framesData->frames[4]->frame, platform::Rectangle(0, 16, 16, 16));
}

TEST_F(FlxSpriteTest, LoadGraphicOfABitmapStrip) {
    auto strip = std::make_shared<platform::BitmapData>(64, 16);
    const auto animated = sprite();
    // Animated with no size makes 16 × 16 squares from the 16-pixel height: 64 / 16 = 4 frames.
    animated->loadGraphic(strip, true);
    EXPECT_EQ(animated->frameWidth, 16);
    EXPECT_EQ(animated->frameHeight, 16);
    EXPECT_EQ(animated->frames, 4);
    const auto whole = sprite();
    whole->loadGraphic(strip, false);
    EXPECT_EQ(whole->frames, 1);
    EXPECT_EQ(whole->frameWidth, 64);
    // Both show the one entry that holds the bitmap.
    EXPECT_EQ(animated->cachedGraphics, whole->cachedGraphics);
    EXPECT_EQ(whole->cachedGraphics->useCount, 2);
}

TEST_F(FlxSpriteTest, LoadGraphicOfATextureRegion) {
    const auto entry = cache().add(STRIP);
    // The right half of the image, cut into 16 × 8 tiles.
    const auto region = std::make_shared<TextureRegion>(entry, 32, 0, 16, 8, 0, 0, 32, 32);
    const auto s = sprite();
    // 32 / 16 = 2 columns by 32 / 8 = 4 rows gives 8 frames; frame 1 sits at 32 + 16 = 48.
    s->loadGraphic(region);
    EXPECT_EQ(s->cachedGraphics, entry);
    EXPECT_EQ(s->frameWidth, 16);
    EXPECT_EQ(s->frameHeight, 8);
    EXPECT_EQ(s->frames, 8);
    EXPECT_EQ(s->framesData->frames[1]->frame, platform::Rectangle(48, 0, 16, 8));
    // The sprite cut a copy: the caller's region is untouched.
    EXPECT_NE(s->region, region->region);

    // Without a tile size the region is one frame.
    const auto whole = sprite();
    // A tile size of 0 falls back to the region's 20 × 10 size.
    whole->loadGraphic(std::make_shared<TextureRegion>(entry, 0, 0, 0, 0, 0, 0, 20, 10));
    EXPECT_EQ(whole->frames, 1);
    EXPECT_EQ(whole->frameWidth, 20);
    EXPECT_EQ(whole->frameHeight, 10);
    EXPECT_EQ(whole->region->tileWidth, 20);
}

TEST_F(FlxSpriteTest, MissingImageShowsTheDefaultGraphic) {
    TraceCapture trace;
    const auto s = sprite();
    // A missing asset still returns the sprite, logs a trace and shows the default graphic.
    EXPECT_EQ(s->loadGraphic("assets/images/None.png", true, 32, 32), s.get());
    EXPECT_TRUE(trace.contains("[Assets] There is no BitmapData asset with an ID of"));
    ASSERT_TRUE(s->cachedGraphics);
    EXPECT_EQ(s->cachedGraphics->key, DEFAULT_KEY);
    // The requested 32 × 32 is dropped: the frame is the 16 × 16 default image.
    EXPECT_EQ(s->frameWidth, 16);
    EXPECT_EQ(s->frameHeight, 16);
    EXPECT_EQ(s->frames, 1);
    // The missing path is not added to the cache.
    EXPECT_FALSE(cache().checkCache("assets/images/None.png"));

    // A rotation sheet of a missing image and a graphic of nothing fall back the same way.
    const auto rotated = sprite();
    rotated->loadRotatedGraphic("assets/images/None.png", 8);
    EXPECT_EQ(rotated->cachedGraphics->key, DEFAULT_KEY);
    EXPECT_EQ(rotated->bakedRotationAngle, 0);
    const auto none = sprite();
    none->loadGraphic(GraphicSource());
    EXPECT_EQ(none->cachedGraphics->key, DEFAULT_KEY);
}

TEST_F(FlxSpriteTest, MakeGraphicTakesAPlainRectangleFromTheCache) {
    const auto s = sprite();
    ASSERT_EQ(s->makeGraphic(10, 20), s.get());
    // The key is width x height, then the colour as a signed 32-bit number: the default colour
    // gives -1, and 0xFFFF0000 gives -65536.
    ASSERT_TRUE(cache().checkCache("10x20:-1"));
    EXPECT_EQ(s->cachedGraphics, cache().get("10x20:-1"));
    // The default fill is opaque white, seen at the far corner (9, 19).
    EXPECT_EQ(s->cachedGraphics->bitmap->getPixel32(9, 19), 0xFFFFFFFFu);
    EXPECT_EQ(s->width, 10);
    EXPECT_EQ(s->height, 20);
    EXPECT_EQ(s->frames, 1);
    EXPECT_EQ(s->frameWidth, 10);
    EXPECT_EQ(s->region->tileHeight, 20);

    const auto red = sprite();
    red->makeGraphic(4, 4, 0xFFFF0000);
    EXPECT_TRUE(cache().checkCache("4x4:-65536"));
    EXPECT_EQ(red->get_pixels()->getPixel32(0, 0), 0xFFFF0000u);
}

TEST_F(FlxSpriteTest, CachedGraphicsUseCountFollowsTheSprites) {
    const auto a = sprite();
    const auto b = sprite();
    a->makeGraphic(8, 8);
    const auto entry = a->cachedGraphics;
    EXPECT_EQ(entry->useCount, 1);
    b->makeGraphic(8, 8);
    EXPECT_EQ(entry->useCount, 2);
    // Setting the entry already held changes nothing.
    a->set_cachedGraphics(entry);
    EXPECT_EQ(entry->useCount, 2);

    a->makeGraphic(4, 4);
    // Switching a to a 4 × 4 graphic releases its hold on the 8 × 8 entry.
    EXPECT_EQ(entry->useCount, 1);
    // The last use of an entry that leaves on no use takes it out of the cache.
    b->set_cachedGraphics(nullptr);
    EXPECT_FALSE(cache().checkCache("8x8:-1"));
    // Leaving the cache also drops the entry's bitmap.
    EXPECT_FALSE(entry->bitmap);

    // A persistent entry stays.
    const auto keep = cache().create(2, 2, 0xFF000000);
    // persist keeps the entry cached after its use count returns to zero.
    keep->persist = true;
    a->set_cachedGraphics(keep);
    a->set_cachedGraphics(nullptr);
    EXPECT_TRUE(cache().checkCache("2x2:-16777216"));
}

TEST_F(FlxSpriteTest, LoadGraphicFromSpriteSharesTheGraphicAndAnimations) {
    const auto source = sprite();
    source->loadGraphic(STRIP, true, 16, 16);
    source->antialiasing = true;
    source->animation->add("walk", {1, 2, 3}, 12);
    source->animation->play("walk");

    const auto copy = sprite();
    // The copy holds the same cache entry but cuts its own region with the source's 16-pixel
    // tiles.
    ASSERT_EQ(copy->loadGraphicFromSprite(source), copy.get());
    EXPECT_EQ(copy->cachedGraphics, source->cachedGraphics);
    EXPECT_EQ(source->cachedGraphics->useCount, 2);
    EXPECT_NE(copy->region, source->region);
    EXPECT_EQ(copy->region->tileWidth, 16);
    EXPECT_EQ(copy->frames, 8);
    EXPECT_EQ(copy->frameWidth, 16);
    EXPECT_EQ(copy->width, 16);
    EXPECT_TRUE(copy->antialiasing);
    ASSERT_TRUE(copy->animation->get("walk"));
    EXPECT_EQ(copy->animation->get_name(), "walk");
    // walk starts on frame 1 and the copy picks up the playing animation, so it shows frames[1].
    EXPECT_EQ(copy->frame, copy->framesData->frames[1]);

    // clone makes a new sprite at (0, 0) that does the same.
    source->x = 50;
    const auto twin = source->clone();
    EXPECT_EQ(twin->x, 0);
    EXPECT_EQ(twin->cachedGraphics, source->cachedGraphics);
    // Each sprite holding the entry adds one use: source, copy and twin make 3.
    EXPECT_EQ(source->cachedGraphics->useCount, 3);

    // A source with no graphic would be drawn with the default image.
    const auto fromBare = sprite();
    fromBare->loadGraphicFromSprite(sprite());
    EXPECT_EQ(fromBare->cachedGraphics->key, DEFAULT_KEY);
}

TEST_F(FlxSpriteTest, CloneOfARotationSheetKeepsItsCentredHitbox) {
    auto image = std::make_shared<platform::BitmapData>(20, 10);
    const auto source = sprite();
    // Four rotations bake cells 360 / 4 = 90 degrees apart; the 20 × 10 image gets 30-pixel cells.
    source->loadRotatedGraphic(image, 4, -1, false, true, "box");
    const auto copy = source->clone();
    EXPECT_EQ(copy->bakedRotationAngle, 90);
    EXPECT_EQ(copy->frameWidth, 30);
    // The hitbox keeps the source's 20 × 10 size centred in the cell: (30 - 20) / 2 = 5 and (30 -
    // 10) / 2 = 10.
    EXPECT_EQ(copy->width, 20);
    EXPECT_EQ(copy->height, 10);
    EXPECT_EQ(copy->offset->x, 5);
    EXPECT_EQ(copy->offset->y, 10);
    EXPECT_TRUE(copy->animation->_prerotated);
}

TEST_F(FlxSpriteTest, SetPixelsShowsABitmapThroughTheCache) {
    auto bitmap = std::make_shared<platform::BitmapData>(12, 6);
    const auto a = sprite();
    a->loadGraphic(STRIP, true, 16, 16);
    // set_pixels returns the bitmap it was given and files it under the key pixels.
    EXPECT_EQ(a->set_pixels(bitmap), bitmap);
    ASSERT_TRUE(a->cachedGraphics);
    EXPECT_EQ(a->cachedGraphics->key, "pixels");
    EXPECT_EQ(a->get_pixels(), bitmap);
    // The earlier 16 × 16 cut is dropped: the bitmap becomes one 12 × 6 frame with no spacing.
    EXPECT_EQ(a->frameWidth, 12);
    EXPECT_EQ(a->frameHeight, 6);
    EXPECT_EQ(a->frames, 1);
    EXPECT_EQ(a->region->tileWidth, 12);
    EXPECT_EQ(a->region->spacingX, 0);

    // A second sprite given the same bitmap shares the entry.
    const auto b = sprite();
    b->set_pixels(bitmap);
    EXPECT_EQ(b->cachedGraphics, a->cachedGraphics);
    EXPECT_EQ(a->cachedGraphics->useCount, 2);

    // The entry leaves the cache once no sprite shows it.
    a->makeGraphic(2, 2);
    b->makeGraphic(2, 2);
    // Both sprites moved to another graphic, so the pixels entry had no users left.
    EXPECT_FALSE(cache().checkCache("pixels"));

    // Nothing to show changes nothing.
    EXPECT_EQ(b->set_pixels(nullptr), nullptr);
    EXPECT_EQ(b->cachedGraphics, cache().get("2x2:-1"));

    // By name, through the setter.
    ASSERT_TRUE(Reflect::setProperty(*b, "pixels", Dynamic(bitmap)));
    EXPECT_EQ(b->get_pixels(), bitmap);
}

TEST_F(FlxSpriteTest, SizeOriginAndOffsetOperations) {
    const auto s = sprite(100, 100);
    s->makeGraphic(16, 8);
    // With one size given the other scale follows it: 32 / 16 = 2 on both axes.
    s->setGraphicSize(32);
    EXPECT_EQ(s->scale->x, 2);
    EXPECT_EQ(s->scale->y, 2);
    EXPECT_EQ(s->width, 16); // the hitbox waits for updateHitbox
    // Zero for both leaves the scale as it was.
    s->setGraphicSize(0, 0);
    EXPECT_EQ(s->scale->x, 2);
    // Height 4 over the frame's 8 gives 0.5, and the width scale copies it.
    s->setGraphicSize(0, 4);
    EXPECT_EQ(s->scale->x, 0.5);
    EXPECT_EQ(s->scale->y, 0.5);
    // 48 / 16 = 3 and 16 / 8 = 2.
    s->setGraphicSize(48, 16);
    EXPECT_EQ(s->scale->x, 3);
    EXPECT_EQ(s->scale->y, 2);

    const auto box = sprite();
    box->makeGraphic(16, 16);
    box->scale->set(2, 2);
    // updateHitbox sets the size to 16 × 2 = 32 and the offset to -(32 - 16) / 2 = -8, keeping the
    // graphic centred on the larger box; the origin goes to the frame centre.
    box->updateHitbox();
    EXPECT_EQ(box->width, 32);
    EXPECT_EQ(box->height, 32);
    EXPECT_EQ(box->offset->x, -8);
    EXPECT_EQ(box->offset->y, -8);
    EXPECT_EQ(box->origin->x, 8);
    EXPECT_EQ(box->origin->y, 8);

    // A negative scale gives a negative size.
    box->scale->set(-1, 1);
    box->updateHitbox();
    EXPECT_EQ(box->width, -16);

    const auto hitbox = sprite(10, 10);
    hitbox->makeGraphic(16, 16);
    hitbox->width = 10;
    hitbox->height = 4;
    // Offsets centre a 10 × 4 hitbox in the 16 × 16 frame: (16 - 10) / 2 = 3 and (16 - 4) / 2 = 6.
    hitbox->centerOffsets();
    EXPECT_EQ(hitbox->offset->x, 3);
    EXPECT_EQ(hitbox->offset->y, 6);
    EXPECT_EQ(hitbox->x, 10);
    // With true the position also moves by the offset: 10 + 3 = 13 and 10 + 6 = 16.
    hitbox->centerOffsets(true);
    EXPECT_EQ(hitbox->x, 13);
    EXPECT_EQ(hitbox->y, 16);
    hitbox->origin->set(0, 0);
    // centerOrigin puts the origin at half the frame, 16 / 2 = 8.
    hitbox->centerOrigin();
    EXPECT_EQ(hitbox->origin->x, 8);
}

TEST_F(FlxSpriteTest, SetFrameNullSelectsTheFirstFrameAgain) {
    const auto s = sprite();
    s->loadGraphic(STRIP, true, 16, 16);
    s->set_frame(s->framesData->frames[3]);
    s->dirty = false;
    // A null frame falls back to frames[0] and marks the sprite dirty.
    EXPECT_EQ(s->set_frame(nullptr), s->framesData->frames[0]);
    EXPECT_TRUE(s->dirty);

    // The frame size follows the frame's source size.
    const auto bare = sprite();
    const auto other = sprite();
    other->loadGraphic(STRIP, true, 32, 32);
    // A sprite with no graphic of its own takes its frame size and _flashRect from the frame
    // given.
    bare->set_frame(other->frame);
    EXPECT_EQ(bare->frameWidth, 32);
    EXPECT_EQ(bare->_flashRect, platform::Rectangle(0, 0, 32, 32));
}

TEST_F(FlxSpriteTest, UpdateStepsMotionAndAnimation) {
    const auto s = sprite();
    s->loadGraphic(STRIP, true, 16, 16);
    s->animation->add("run", {0, 1, 2}, 10);
    s->animation->play("run");
    s->velocity->set(100, 0);
    // One 0.11 s step moves 100 × 0.11 = 11 and passes the 0.1 s a frame lasts at 10 fps, so the
    // animation advances to its second frame, frames[1].
    FlxG::elapsed = 0.11;
    s->update();
    EXPECT_DOUBLE_EQ(s->x, 11);
    EXPECT_EQ(s->frame, s->framesData->frames[1]);
    // A new graphic drops the animations.
    s->makeGraphic(4, 4);
    EXPECT_FALSE(s->animation->get("run"));
}

TEST_F(FlxSpriteTest, RotatedGraphicBakesOneSheetPerKey) {
    const auto s = sprite();
    // Staged 64 × 32: frame 0 is the 32 × 32 square at (0, 0).
    ASSERT_EQ(s->loadRotatedGraphic(STRIP, 16, 0), s.get());
    // The key joins the source, the frame index, the sheet's cell area of 4 × 32 = 128 square and
    // the rotation count.
    const std::string key = std::string(STRIP) + ":0:128x128:16";
    ASSERT_TRUE(cache().checkCache(key));
    EXPECT_EQ(s->cachedGraphics, cache().get(key));
    // Four 32-pixel cells with one pixel of spacing between neighbours: 4 × 32 + 3 = 131.
    EXPECT_EQ(s->get_pixels()->width(), 131);
    EXPECT_EQ(s->get_pixels()->height(), 131);
    EXPECT_EQ(s->bakedRotationAngle, 22.5);
    EXPECT_EQ(s->frameWidth, 32);
    EXPECT_EQ(s->frameHeight, 32);
    EXPECT_EQ(s->width, 32);
    EXPECT_EQ(s->frames, 16);
    EXPECT_EQ(s->region->spacingX, 1);
    // Frame 5 is row 1, column 1: 32 + 1 = 33 on each axis.
    EXPECT_EQ(s->framesData->frames[5]->frame, platform::Rectangle(33, 33, 32, 32));
    ASSERT_TRUE(s->animation->_prerotated);
    // The cell at 0 degrees is the source square itself.
    EXPECT_EQ(s->get_pixels()->getPixel32(5, 7), graphicstest::patternPixel(5, 7));

    // Another sprite with the same arguments shares the sheet; nothing is drawn again.
    const auto bitmap = s->get_pixels();
    bitmap->setPixel32(0, 0, 0xFF123456);
    const auto twin = sprite();
    twin->loadRotatedGraphic(STRIP, 16, 0);
    EXPECT_EQ(twin->cachedGraphics, s->cachedGraphics);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(s->cachedGraphics->useCount, 2);

    // The baked animation shows the cell nearest the angle.
    s->set_angle(45);
    s->update();
    EXPECT_EQ(s->animation->frameIndex, 2);
    EXPECT_EQ(s->frame, s->framesData->frames[2]);
}

TEST_F(FlxSpriteTest, RotatedGraphicGeometry) {
    struct Case {
        int rotations;
        int rows, columns;
        double baked;
    };
    // Rows and columns come from the count: 10 rotations fit 3 rows of 4, so 12 frames at 36
    // degrees; 0 and 1 rotations both make one 360-degree cell.
    const std::vector<Case> cases = {{16, 4, 4, 22.5}, {10, 3, 4, 36}, {1, 1, 1, 360}, {0, 1, 1, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotations);
        const auto s = sprite();
        s->loadRotatedGraphic(std::make_shared<platform::BitmapData>(32, 32), c.rotations, -1, false, false,
                              "square" + std::to_string(c.rotations));
        // Each sheet side is its cells plus one pixel of spacing between neighbours.
        EXPECT_EQ(s->get_pixels()->width(), c.columns * 32 + c.columns - 1);
        EXPECT_EQ(s->get_pixels()->height(), c.rows * 32 + c.rows - 1);
        EXPECT_EQ(s->bakedRotationAngle, c.baked);
        EXPECT_EQ(s->frames, c.rows * c.columns);
    }
    // The key names the source, the frame, the sheet's size and the count.
    const auto s = sprite();
    s->loadRotatedGraphic(WIDE, 9);
    EXPECT_TRUE(cache().checkCache(std::string(WIDE) + ":-1:144x144:9"));
}

TEST_F(FlxSpriteTest, RotatedGraphicTurnsEachCellClockwise) {
    const auto s = sprite();
    s->loadRotatedGraphic(markedSquare(8), 4, -1, false, false, "marked");
    const auto sheet = s->get_pixels();
    // Two cells of 8 with one spacing pixel: 8 + 1 + 8 = 17.
    ASSERT_EQ(sheet->width(), 17);
    // The red corner pixel travels clockwise: top-left, top-right, bottom-right, bottom-left.
    EXPECT_EQ(sheet->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(sheet->getPixel32(16, 0), 0xFFFF0000u);
    // Cell 2 starts at (0, 9), so its bottom-right corner is (7, 16); cell 3 starts at (9, 9), so
    // its bottom-left corner is (9, 16).
    EXPECT_EQ(sheet->getPixel32(7, 16), 0xFFFF0000u);
    EXPECT_EQ(sheet->getPixel32(9, 16), 0xFFFF0000u);
    // Spacing and the rest of each cell stay transparent.
    EXPECT_EQ(sheet->getPixel32(8, 0), 0u);
    EXPECT_EQ(sheet->getPixel32(9, 0), 0u);
    EXPECT_EQ(sheet->getPixel32(3, 3), 0u);
}

TEST_F(FlxSpriteTest, RotatedGraphicCutsOneCellOrARegion) {
    auto strip = std::make_shared<platform::BitmapData>(64, 16, true, 0);
    strip->fillRect(platform::Rectangle(32, 0, 16, 16), 0xFF00FF00);
    const auto s = sprite();
    // Frame 2 of 16-pixel cells starts at x 32, the green square, and the key records that index.
    s->loadRotatedGraphic(strip, 1, 2, false, false, "strip");
    EXPECT_TRUE(cache().checkCache("strip:2:16x16:1"));
    EXPECT_EQ(s->frameWidth, 16);
    EXPECT_EQ(s->get_pixels()->getPixel32(8, 8), 0xFF00FF00u);

    // A frame past the strip's end wraps to the row below the image, which holds no pixels of it:
    // the cut keeps the new bitmap's opaque white.
    const auto past = sprite();
    past->loadRotatedGraphic(strip, 1, 5, false, false, "strip");
    EXPECT_EQ(past->get_pixels()->getPixel32(8, 8), 0xFFFFFFFFu);

    const auto entry = cache().add(STRIP);
    const auto region = std::make_shared<TextureRegion>(entry, 8, 4, 0, 0, 0, 0, 10, 6);
    const auto fromRegion = sprite();
    fromRegion->loadRotatedGraphic(region, 2);
    // A region's key carries its x, y, width, height and the rotation count in place of a frame
    // index.
    EXPECT_TRUE(cache().checkCache(std::string(STRIP) + ":8:4:10:6:2"));
    EXPECT_EQ(fromRegion->frameWidth, 10);
    // The 10 × 6 cut sits centred in its 10 × 10 cell.
    EXPECT_EQ(fromRegion->get_pixels()->getPixel32(0, 2), graphicstest::patternPixel(8, 4));
}

TEST_F(FlxSpriteTest, RotatedGraphicAutoBufferCentresTheHitbox) {
    const auto s = sprite();
    // The fourth argument turns antialiasing on and the fifth gives 30-pixel cells with a 20 × 10
    // hitbox centred by offsets of 5 and 10; the origin sits at the cell centre, 15.
    s->loadRotatedGraphic(std::make_shared<platform::BitmapData>(20, 10), 16, -1, true, true, "bar");
    EXPECT_EQ(s->frameWidth, 30);
    EXPECT_EQ(s->frameHeight, 30);
    EXPECT_EQ(s->width, 20);
    EXPECT_EQ(s->height, 10);
    EXPECT_EQ(s->offset->x, 5);
    EXPECT_EQ(s->offset->y, 10);
    EXPECT_TRUE(s->antialiasing);
    EXPECT_EQ(s->origin->x, 15);
}

TEST_F(FlxSpriteTest, RotatedGraphicNeedsAKey) {
    const auto s = sprite();
    // With no key, a bare bitmap returns nullptr and leaves the sprite without a graphic; a cache
    // entry given this way returns nullptr as well.
    EXPECT_EQ(s->loadRotatedGraphic(std::make_shared<platform::BitmapData>(8, 8)), nullptr);
    EXPECT_FALSE(s->cachedGraphics);
    EXPECT_EQ(s->loadRotatedGraphic(cache().add(STRIP)), nullptr);
}

TEST_F(FlxSpriteTest, LoadGraphicFromTextureTakesTheAtlasFrames) {
    // Frame b is trimmed: 8 × 12 pixels cut from a 12 × 14 source.
    write(ATLAS, R"({"frames": [
  {"filename": "a", "frame": {"x": 0, "y": 0, "w": 16, "h": 16}, "spriteSourceSize": {"x": 0, "y": 0},
   "sourceSize": {"w": 16, "h": 16}},
  {"filename": "b", "frame": {"x": 16, "y": 0, "w": 8, "h": 12}, "spriteSourceSize": {"x": 2, "y": 1},
   "sourceSize": {"w": 12, "h": 14}, "trimmed": true}
]})");
    const auto atlas = std::make_shared<TexturePackerData>(ATLAS, STRIP);
    const auto s = sprite();
    // Naming b selects that frame; frame size and origin follow its 12 × 14 source size, so the
    // origin is (6, 7).
    ASSERT_EQ(s->loadGraphicFromTexture(atlas, false, std::string("b")), s.get());
    EXPECT_EQ(s->cachedGraphics, cache().get(STRIP));
    // The atlas is stored on the image's cache entry as its data.
    EXPECT_EQ(s->cachedGraphics->data, atlas);
    EXPECT_EQ(s->frames, 2);
    EXPECT_EQ(s->frame->name, "b");
    EXPECT_EQ(s->frameWidth, 12);
    EXPECT_EQ(s->frameHeight, 14);
    EXPECT_EQ(s->width, 12);
    EXPECT_EQ(s->origin->x, 6);
    EXPECT_EQ(s->origin->y, 7);

    // The entry that carries the atlas loads the same way.
    const auto again = sprite();
    // Given only the entry, loading reads the atlas from its data and starts on the first frame,
    // a.
    ASSERT_EQ(again->loadGraphicFromTexture(cache().get(STRIP)), again.get());
    EXPECT_EQ(again->frame->name, "a");
    EXPECT_EQ(again->frameWidth, 16);

    const auto rotated = sprite();
    ASSERT_EQ(rotated->loadRotatedGraphicFromTexture(atlas, "b", 8, true), rotated.get());
    EXPECT_EQ(rotated->frame->name, "b");
    EXPECT_TRUE(rotated->antialiasing);
    EXPECT_EQ(rotated->bakedRotationAngle, 0);
}

TEST_F(FlxSpriteTest, LoadGraphicFromTextureRefusesOtherData) {
    const auto s = sprite();
    // Each refused input returns nullptr: an entry without atlas data, an object that is not atlas
    // data, and null.
    EXPECT_EQ(s->loadGraphicFromTexture(cache().create(4, 4, 0)), nullptr);
    EXPECT_EQ(s->loadGraphicFromTexture(FlxPoint::get()), nullptr);
    EXPECT_EQ(s->loadGraphicFromTexture(nullptr), nullptr);
    EXPECT_EQ(s->loadRotatedGraphicFromTexture(FlxPoint::get(), "a"), nullptr);
}

TEST_F(FlxSpriteTest, DestroyReleasesEverythingAndStaysHarmless) {
    const auto s = sprite();
    s->makeGraphic(6, 6);
    s->set_blend(platform::BlendMode::ADD);
    const auto entry = s->cachedGraphics;
    // As the last user, destroy releases the entry, so it leaves the cache, and nulls every object
    // the sprite held.
    s->destroy();
    EXPECT_FALSE(s->exists);
    EXPECT_FALSE(s->animation);
    EXPECT_FALSE(s->origin);
    EXPECT_FALSE(s->offset);
    EXPECT_FALSE(s->scale);
    EXPECT_FALSE(s->cachedGraphics);
    EXPECT_FALSE(s->framesData);
    EXPECT_FALSE(s->region);
    EXPECT_FALSE(s->blend);
    EXPECT_EQ(s->_blendInt, 0);
    EXPECT_FALSE(cache().checkCache("6x6:-1"));
    EXPECT_FALSE(entry->bitmap);

    // Touching it afterwards does nothing, and draws nothing.
    s->destroy();
    s->update();
    s->draw();
    EXPECT_FALSE(s->cachedGraphics);
    EXPECT_FALSE(s->isOnScreen(camera));
    // Drawing a destroyed sprite queues nothing on the camera.
    EXPECT_TRUE(items(*camera).empty());
}

TEST_F(FlxSpriteTest, NamedAccessRunsTheSetters) {
    const auto s = sprite();
    s->makeGraphic(8, 8);
    // alpha is clamped, so 1.5 is stored as 1.
    ASSERT_TRUE(Reflect::setProperty(*s, "alpha", Dynamic(1.5)));
    EXPECT_EQ(s->alpha, 1);
    // A non-white colour sets isColored and splits the channels into fractions, green 0x80 = 128
    // of 255.
    ASSERT_TRUE(Reflect::setProperty(*s, "color", Dynamic(static_cast<std::int32_t>(0xFF8000))));
    EXPECT_TRUE(s->isColored);
    EXPECT_DOUBLE_EQ(s->_green, 128 / 255.0);
    ASSERT_TRUE(Reflect::setProperty(*s, "scale.x", Dynamic(2.0)));
    EXPECT_EQ(s->scale->x, 2);
    ASSERT_TRUE(Reflect::setProperty(*s, "flipX", Dynamic(true)));
    // flipX is stored as a horizontal multiplier of -1.
    EXPECT_EQ(s->_facingHorizontalMult, -1);
    ASSERT_TRUE(Reflect::setProperty(*s, "angle", Dynamic(30.0)));
    EXPECT_TRUE(s->_angleChanged);
    ASSERT_TRUE(
        Reflect::setProperty(*s, "blend", Dynamic(static_cast<std::int32_t>(platform::BlendMode::SCREEN))));
    EXPECT_EQ(s->_blendInt, 0x40000);
    ASSERT_TRUE(Reflect::setProperty(*s, "x", Dynamic(7.0)));
    EXPECT_EQ(s->x, 7);
    // getProperty reads the frame width that makeGraphic(8, 8) set.
    EXPECT_EQ(Reflect::getProperty(*s, "frameWidth").asInt(), 8);
}
