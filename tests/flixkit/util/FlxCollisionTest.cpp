/*
 * Tests FlxCollision's pixel-perfect checks, FlxG::pixelPerfectOverlap and camera walls on the
 * SpriteTest fixture. The helpers build sprites with graphics of their own, a sheet with varied
 * colour and alpha, and frames cut from it. The first test renders flipped frames and compares
 * them with a reference copied from each frame's mirrored bitmaps. It checks that calcFrame
 * creates no mirrored bitmaps, keeps its framePixels object, and gives the same overlap answers as
 * the reference under turns and scales. Later tests cover hit and near-miss pairs in both orders,
 * camera scroll, point checks with alpha, and wall layouts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/SpriteTestSupport.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/frames/FlxRotatedFrame.h"
#include "flixkit/tile/FlxTileblock.h"
#include "flixkit/util/FlxCollision.h"
#include "flixkit/util/FlxRect.h"

using namespace flixkit;

namespace collisiontest {

using FlxCollisionTest = spritetest::SpriteTest;

// A sprite on a graphic of its own, filled with one colour.
Ref<FlxSprite> block(std::int32_t w, std::int32_t h, double x = 0, double y = 0,
                     std::uint32_t fill = 0xFFFFFFFF) {
    // The final true gives the sprite a graphic of its own, so the pixel edits below touch no
    // other sprite.
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h, fill, true);
    return s;
}

// 10 × 10, opaque inside a transparent border of `border` pixels.
Ref<FlxSprite> framed(std::int32_t border, double x = 0, double y = 0) {
    auto s = block(10, 10, x, y, 0);
    // The opaque square is 10 − 2·border wide, for example 6×6 at (2,2) when the border is 2.
    s->get_pixels()->fillRect(platform::Rectangle(border, border, 10 - 2 * border, 10 - 2 * border),
                              0xFFFFFFFF);
    // Marked dirty so the frame bitmap is rebuilt from the edited pixels.
    s->dirty = true;
    return s;
}

// 10 × 10 with only its left column opaque.
Ref<FlxSprite> leftColumn(double x = 0, double y = 0) {
    auto s = block(10, 10, x, y, 0);
    s->get_pixels()->fillRect(platform::Rectangle(0, 0, 1, 10), 0xFFFFFFFF);
    s->dirty = true;
    return s;
}

// A 40 × 24 sheet whose pixels differ in colour and alpha, with fully clear pixels that still carry
// a colour and half-clear ones.
std::shared_ptr<platform::BitmapData> mottledSheet() {
    auto sheet = std::make_shared<platform::BitmapData>(40, 24, true, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            // Alpha is 0 wherever (7x + 13y) mod 5 is 0, so some clear pixels still carry a
            // colour; elsewhere it is (37x + 91y) mod 256. Red is x·6 and green y·10, at most 234
            // and 230, so each fits in its byte.
            const std::uint32_t alpha = (x * 7 + y * 13) % 5 == 0 ? 0 : static_cast<std::uint32_t>((x * 37 + y * 91) % 256);
            sheet->setPixel32(x, y, alpha << 24 | static_cast<std::uint32_t>(x * 6) << 16 |
                                        static_cast<std::uint32_t>(y * 10) << 8 | 0x33u);
        }
    return sheet;
}

template <class F = FlxFrame>
Ref<F> sheetFrame(TileSheetData& data, platform::Rectangle rect, double w, double h, double ox = 0,
                  double oy = 0) {
    // The frame is the rectangle on the sheet, sourceSize its untrimmed size, and offset where the
    // rectangle sits inside that size.
    auto f = std::make_shared<F>(&data);
    f->frame = rect;
    f->sourceSize->set(w, h);
    f->offset->set(ox, oy);
    return f;
}

// What a sprite's frame bitmap held when every flipped frame was copied from the frame's mirrored
// painting: the painting over the frame-sized rectangle, then the colour transform.
std::shared_ptr<platform::BitmapData> paintedThroughMirror(FlxSprite& s) {
    const auto& f = s.frame;
    // Picks the mirrored bitmap that matches the flips. Callers always set at least one flip, so
    // the last branch stands for flipY alone.
    const auto source = s.flipX && s.flipY ? f->getHVReversedBitmap()
                        : s.flipX          ? f->getHReversedBitmap()
                                           : f->getVReversedBitmap();
    auto out = std::make_shared<platform::BitmapData>(s.frameWidth, s.frameHeight);
    const platform::Rectangle rect(0, 0, s.frameWidth, s.frameHeight);
    // Copies only the frame-sized area, then applies the sprite's colour transform if it uses one,
    // as the sprite's own rendering would.
    out->copyPixels(source, rect, platform::Point(0, 0));
    if (s.useColorTransform && s.colorTransform) out->colorTransform(rect, *s.colorTransform);
    return out;
}

void dropMirroredPaintings(FlxFrame& f) {
    // Clears all three cached mirrored bitmaps so the test can see whether rendering made them
    // again.
    f._hReversedBitmapData = f._vReversedBitmapData = f._hvReversedBitmapData = nullptr;
}

} // namespace collisiontest

using namespace collisiontest;

// A flipped frame is painted into the sprite's frame bitmap without making the frame's mirrored
// paintings, to the same pixels and the same answers as copying those paintings.
TEST_F(FlxCollisionTest, FlippedFramesPaintAsTheirMirroredPaintings) {
    auto sheet = std::make_shared<TileSheetData>(mottledSheet());
    struct Case {
        std::string name;
        std::function<Ref<FlxFrame>()> frame;
        std::function<void(FlxSprite&)> look;
    };
    const auto plain = [](FlxSprite&) {};
    const auto faded = [](FlxSprite& s) { s.set_alpha(0.45); };
    const auto tinted = [](FlxSprite& s) { s.setColorTransform(0.5, 1, 0.2, 0.7, 10, 0, -5, 20); };
    const auto full = [&] { return sheetFrame(*sheet, {3, 2, 9, 7}, 9, 7); };
    const auto trimmed = [&] { return sheetFrame(*sheet, {14, 5, 5, 4}, 9, 7, 3, 1); };
    // The cases include full and trimmed frames, rectangles past the sheet's edges (36 + 6 > 40
    // and −2 < 0), fractional rectangles and a turned frame. Each comes plain, faded or
    // colour-transformed.
    const Case cases[] = {
        {"full frame", full, plain},
        {"full frame, faded", full, faded},
        {"full frame, colour transform", full, tinted},
        {"trimmed frame", trimmed, plain},
        {"trimmed frame, colour transform", trimmed, tinted},
        {"trimmed past the bottom right", [&] { return sheetFrame(*sheet, {36, 20, 6, 6}, 9, 7, 2, 2); }, plain},
        {"placed past the top left", [&] { return sheetFrame(*sheet, {-2, -1, 8, 6}, 9, 7, -1, 0); }, plain},
        {"fractional rectangle and offset",
         [&] { return sheetFrame(*sheet, {2.6, 1.5, 6.9, 5.2}, 9.7, 7.4, 1.8, 0.5); }, faded},
        {"turned frame painted upright before",
         [&] {
             Ref<FlxFrame> f = sheetFrame<FlxRotatedFrame>(*sheet, {20, 8, 7, 9}, 9, 7);
             // Painting the turned frame upright first means _bitmapData exists before the flips.
             // Rendering must keep that state as it was.
             f->getBitmap();
             return f;
         },
         tinted},
    };
    // Only flipped combinations are listed, since the reference builder needs at least one flip.
    const std::pair<bool, bool> flips[] = {{true, false}, {false, true}, {true, true}};

    for (const auto& c : cases) {
        const Ref<FlxFrame> first = c.frame();
        const Ref<FlxFrame> second = c.frame();
        // The second frame shows another part of the sheet where it can.
        second->frame.x += 1;
        second->frame.y += 2;
        auto sprite = std::make_shared<FlxSprite>(20, 30);
        sprite->makeGraphic(4, 4, 0xFFFFFFFF, true);
        c.look(*sprite);
        sprite->set_frame(first);
        // From this call on framePixels exists, and each later render must reuse that same bitmap
        // object.
        sprite->calcFrame(true); // the frame bitmap exists from here on
        // Switching second, first, second checks repainting when the frame changes back and forth.
        for (const auto& frame : {second, first, second}) {
            for (const auto& [fx, fy] : flips) {
                const std::string name = c.name + (fx ? " flipX" : "") + (fy ? " flipY" : "");
                dropMirroredPaintings(*frame);
                // Records whether an upright painting existed, so the check after rendering can
                // demand it is unchanged.
                const bool paintedUpright = frame->_bitmapData != nullptr;
                sprite->set_frame(frame);
                sprite->set_flipX(fx);
                sprite->set_flipY(fy);
                const auto kept = sprite->framePixels;
                sprite->calcFrame(true);
                EXPECT_EQ(sprite->framePixels, kept) << name;
                EXPECT_FALSE(frame->_hReversedBitmapData || frame->_vReversedBitmapData ||
                             frame->_hvReversedBitmapData)
                    << name;
                EXPECT_EQ(frame->_bitmapData != nullptr, paintedUpright) << name;

                const auto expected = paintedThroughMirror(*sprite);
                ASSERT_TRUE(graphicstest::samePixels(*sprite->framePixels, *expected)) << name;

                // A sprite rendered flipped the first time makes its bitmap and no more.
                dropMirroredPaintings(*frame);
                // A new sprite has no frame bitmap yet, so its first render, already flipped, is
                // tested separately.
                auto fresh = std::make_shared<FlxSprite>();
                fresh->makeGraphic(4, 4, 0xFFFFFFFF, true);
                c.look(*fresh);
                fresh->set_frame(frame);
                fresh->set_flipX(fx);
                fresh->set_flipY(fy);
                fresh->calcFrame(true);
                EXPECT_FALSE(frame->_hReversedBitmapData || frame->_vReversedBitmapData ||
                             frame->_hvReversedBitmapData)
                    << name;
                ASSERT_TRUE(fresh->framePixels && graphicstest::samePixels(*fresh->framePixels, *expected))
                    << name << " (first render)";

                // A twin showing the reference bitmap answers every overlap the same.
                auto twin = std::make_shared<FlxSprite>(20, 30);
                twin->makeGraphic(4, 4, 0xFFFFFFFF, true);
                twin->set_frame(frame);
                twin->framePixels = expected;
                twin->dirty = false;
                auto probe = block(2, 2);
                for (const double turn : {0.0, 30.0})
                    for (const double zoom : {1.0, 1.5})
                        for (const std::int32_t tolerance : {1, 90, 200, 255})
                            for (int py = 28; py < 38; py += 3)
                                for (int px = 18; px < 30; px += 3) {
                                    for (const auto& s : {sprite, twin}) {
                                        s->set_angle(turn);
                                        s->scale->set(zoom, zoom);
                                    }
                                    probe->setPosition(px, py);
                                    ASSERT_EQ(FlxCollision::pixelPerfectCheck(sprite, probe, tolerance),
                                              FlxCollision::pixelPerfectCheck(twin, probe, tolerance))
                                        << name << " at " << px << "," << py << " tolerance " << tolerance
                                        << " angle " << turn << " scale " << zoom;
                                }
                // The turn and scale are reset before the next flip so the next render starts from
                // the plain pose.
                sprite->set_angle(0);
                sprite->scale->set(1, 1);
            }
        }
    }
}

TEST_F(FlxCollisionTest, OverlappingAndNearMissPairs) {
    struct Case {
        std::string name;
        std::function<Ref<FlxSprite>()> a, b;
        std::int32_t tolerance;
        bool hit;
    };
    // block(10,10) at 0 covers pixels 0–9. At (9,9) the boxes share one pixel, while at 10 they
    // only touch. An overlap of 0.5 does not count, but 8.5 covers one column. framed(2) is opaque
    // on 2–7, so a block at 8 meets only its clear border unless the tolerance is 0. Alpha 0x80 is
    // 128, so a tolerance of 128 hits and 129 misses.
    const Case cases[] = {
        {"corner pixel shared", [] { return block(10, 10); }, [] { return block(10, 10, 9, 9); }, 1, true},
        {"edge to edge", [] { return block(10, 10); }, [] { return block(10, 10, 10, 0); }, 1, false},
        {"overlap below one pixel", [] { return block(10, 10); }, [] { return block(10, 10, 9.5, 0); }, 1,
         false},
        {"fractional overlap of one column", [] { return block(10, 10); },
         [] { return block(10, 10, 8.5, 0); }, 1, true},
        {"boxes meet only on a transparent border", [] { return framed(2); },
         [] { return block(10, 10, 8, 0); }, 1, false},
        {"transparent border counts at tolerance 0", [] { return framed(2); },
         [] { return block(10, 10, 8, 0); }, 0, true},
        {"reaching past the border", [] { return framed(2); }, [] { return block(10, 10, 7, 0); }, 1, true},
        {"both borders", [] { return framed(3); }, [] { return framed(3, 7, 0); }, 1, false},
        {"half-transparent pixel below tolerance", [] { return block(4, 4, 0, 0, 0x80FFFFFF); },
         [] { return block(4, 4, 2, 2); }, 129, false},
        {"half-transparent pixel at tolerance", [] { return block(4, 4, 0, 0, 0x80FFFFFF); },
         [] { return block(4, 4, 2, 2); }, 128, true},
        {"flipped column lands on the right",
         [] {
             auto s = leftColumn();
             // Flipping moves the opaque column from x 0 to x 9.
             s->set_flipX(true);
             return s;
         },
         [] { return block(1, 10, 9, 0); }, 1, true},
        {"flipped column leaves the left",
         [] {
             auto s = leftColumn();
             s->set_flipX(true);
             return s;
         },
         [] { return block(1, 10, 0, 0); }, 1, false},
        {"turned 45 degrees reaches past its box",
         [] {
             auto s = block(10, 10);
             // Turned 45° about its centre (5,5), the corners reach 5 + 5√2 ≈ 12.07 along the
             // axes. A probe at x 11 touches the right corner, while (9,0), the old corner, is now
             // outside.
             s->set_angle(45);
             return s;
         },
         [] { return block(2, 2, 11, 4); }, 1, true},
        {"turned 45 degrees leaves its corner empty",
         [] {
             auto s = block(10, 10);
             s->set_angle(45);
             return s;
         },
         [] { return block(2, 2, 9, 0); }, 1, false},
        {"turned about its corner is not cut off",
         [] {
             auto s = block(10, 10);
             // Turning 90° clockwise about the top-left corner swings the square to x −10..0 and y
             // 0..10. A probe at (−5,5) must still hit.
             s->origin->set(0, 0);
             s->set_angle(90);
             return s;
         },
         [] { return block(2, 2, -5, 5); }, 1, true},
        {"flipped and turned half round about the centre",
         [] {
             auto s = leftColumn();
             s->set_flipX(true);
             // A 180° turn about the centre undoes the flip's move, so the column is back at x 0.
             s->set_angle(180);
             return s;
         },
         [] { return block(1, 10, 0, 0); }, 1, true},
        {"flipped and turned: the other side is empty",
         [] {
             auto s = leftColumn();
             s->set_flipX(true);
             s->set_angle(180);
             return s;
         },
         [] { return block(1, 10, 9, 0); }, 1, false},
        {"scaled twice about the centre",
         [] {
             auto s = block(10, 10);
             // Doubling about the centre (5,5) spans −5 to 15. A probe at 13 is inside; one at 15
             // starts just past the edge.
             s->scale->set(2, 2);
             return s;
         },
         [] { return block(2, 2, 13, 4); }, 1, true},
        {"scaled twice, just past the edge",
         [] {
             auto s = block(10, 10);
             s->scale->set(2, 2);
             return s;
         },
         [] { return block(2, 2, 15, 4); }, 1, false},
        {"scaled to nothing",
         [] {
             auto s = block(10, 10);
             // A zero x scale leaves no width to hit.
             s->scale->set(0, 1);
             return s;
         },
         [] { return block(10, 10); }, 1, false},
    };
    for (const auto& c : cases) {
        const auto a = c.a();
        const auto b = c.b();
        EXPECT_EQ(FlxCollision::pixelPerfectCheck(a, b, c.tolerance), c.hit) << c.name;
        // The check must not depend on argument order.
        EXPECT_EQ(FlxCollision::pixelPerfectCheck(b, a, c.tolerance), c.hit) << c.name << " (swapped)";
    }
}

TEST_F(FlxCollisionTest, ScreenPositionsFollowScrollAndScrollFactor) {
    const auto a = block(10, 10);
    const auto b = block(10, 10, 9, 9);
    // The scroll moves both sprites alike, so they still overlap.
    camera->scroll->set(100, 0);
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b));
    // b stays on screen where it is; a moves 100 pixels left.
    b->scrollFactor->set(0, 0);
    // b's screen position is its x, while a's is 0 − 100 = −100. So b at 109 still misses, and b
    // at 9 − 100 = −91 sits 9 pixels into a.
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a, b));
    b->x = 109;
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a, b));
    b->x = 9 - 100;
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b));
    // An explicit camera is used in place of the default one.
    const auto still = std::make_shared<FlxCamera>(0, 0, 640, 480);
    b->x = 9;
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b, 1, still));
    still->destroy();
}

TEST_F(FlxCollisionTest, GlobalOverlapDefaultsToFullOpacity) {
    const auto a = block(4, 4);
    const auto faint = block(4, 4, 1, 1, 0xFEFFFFFF);
    // The default needs full opacity, 255, so alpha 0xFE (254) misses until 254 is passed. A null
    // sprite gives false.
    EXPECT_FALSE(FlxG::pixelPerfectOverlap(a, faint));
    EXPECT_TRUE(FlxG::pixelPerfectOverlap(a, faint, 254));
    EXPECT_TRUE(FlxG::pixelPerfectOverlap(a, block(4, 4, 1, 1)));
    EXPECT_FALSE(FlxG::pixelPerfectOverlap(a, nullptr));
}

TEST_F(FlxCollisionTest, PointCheckUsesTheHitBoxEdgesAndWeightedAlpha) {
    const auto s = block(10, 10, 0, 0, 0x80FFFFFF);
    // The pixel alpha is 0x80, which is 128.
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(3, 3, s, 128));
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(3, 3, s, 129));
    // The right edge belongs to the box but not to the bitmap: alpha 0.
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(10, 0, s, 0));
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(10, 0, s, 1));
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(11, 0, s, 0));
    // The sprite's alpha weights the pixel's: 128 × 0.5 = 64, so 65 misses and 1 still hits.
    s->set_alpha(0.5);
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(3, 3, s, 65));
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(3, 3, s, 1));
}

TEST_F(FlxCollisionTest, CameraWallsInsideAndOutside) {
    const auto cam = std::make_shared<FlxCamera>(0, 0, 1024, 768);
    // The world bounds are saved because wall creation with true rewrites them; they are restored
    // at the end.
    const double saved[4] = {FlxG::worldBounds->x, FlxG::worldBounds->y, FlxG::worldBounds->width,
                             FlxG::worldBounds->height};
    // Lists each FlxTileblock member as (x,y,width,height) and checks that each is immovable and
    // inactive.
    const auto boxes = [](const Ref<FlxGroup>& g) {
        std::string out;
        for (const auto& m : g->members) {
            const auto b = std::dynamic_pointer_cast<FlxTileblock>(m);
            if (!b) continue;
            out += "(" + std::to_string(static_cast<int>(b->x)) + "," +
                   std::to_string(static_cast<int>(b->y)) + "," + std::to_string(static_cast<int>(b->width)) +
                   "," + std::to_string(static_cast<int>(b->height)) + ")";
            EXPECT_TRUE(b->immovable);
            EXPECT_FALSE(b->active);
        }
        return out;
    };
    // Inside walls 10 thick: the side walls run from y 10 for 768 − 20 = 748, and the top and
    // bottom span the full 1024.
    const auto inside = FlxCollision::createCameraWall(cam, FlxCollision::CAMERA_WALL_INSIDE, 10);
    EXPECT_EQ(inside->maxSize, 4);
    EXPECT_EQ(boxes(inside), "(0,10,10,748)(1014,10,10,748)(0,0,1024,10)(0,758,1024,10)");
    FlxG::worldBounds->set(1, 2, 3, 4);
    // Outside walls sit past each edge, with top and bottom 1024 + 2·10 = 1044 wide. The true flag
    // sets the world bounds to cover them: (−10,−10) and 1044×788.
    const auto outside = FlxCollision::createCameraWall(cam, FlxCollision::CAMERA_WALL_OUTSIDE, 10, true);
    EXPECT_EQ(boxes(outside), "(-10,10,10,748)(1024,10,10,748)(-10,-10,1044,10)(-10,768,1044,10)");
    EXPECT_EQ(FlxG::worldBounds->x, -10);
    EXPECT_EQ(FlxG::worldBounds->y, -10);
    EXPECT_EQ(FlxG::worldBounds->width, 1044);
    EXPECT_EQ(FlxG::worldBounds->height, 788);
    // Inside walls with true set the bounds back to the camera's 1024×768.
    FlxCollision::createCameraWall(cam, FlxCollision::CAMERA_WALL_INSIDE, 10, true);
    EXPECT_EQ(FlxG::worldBounds->width, 1024);
    EXPECT_EQ(FlxG::worldBounds->height, 768);
    // An unknown placement, 7, gives an empty group and leaves the bounds as they were.
    const auto none = FlxCollision::createCameraWall(cam, 7, 10, true);
    EXPECT_EQ(boxes(none), "");
    EXPECT_EQ(FlxG::worldBounds->width, 1024);
    for (const auto& g : {inside, outside, none}) g->destroy();
    cam->destroy();
    FlxG::worldBounds->set(saved[0], saved[1], saved[2], saved[3]);
}
