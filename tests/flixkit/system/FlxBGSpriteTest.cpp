/*
 * Tests FlxBGSprite, which draws one quad per visible camera covering that camera's whole view
 * whatever its scroll, using a 1x1 transparent pixel of its own. FlxSubState puts its background
 * sprite at the head of the draw stack. The fixture resets FlxG's statics for a 320x240 game,
 * keeps the default camera, adds a 100x50 camera at (10, 10) and clears every draw stack.
 */
#include "flixkit/system/FlxBGSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/util/loaders/CachedGraphics.h"

using namespace flixkit;

namespace {

class FlxBGSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::resetStatics();
        FlxG::width = 320;
        FlxG::height = 240;
        FlxG::cameras->reset();
        small = FlxG::cameras->add(std::make_shared<FlxCamera>(10, 10, 100, 50));
        // Clears each stack so head() sees only what the test itself drew.
        for (const auto& camera : *FlxG::cameras->list) camera->clearDrawStack();
    }
    void TearDown() override { FlxG::resetStatics(); }

    // The quads the camera received, as (count of floats, first item).
    static const DrawStackItem* head(const Ref<FlxCamera>& camera) { return camera->_headOfDrawStack.get(); }

    Ref<FlxCamera> small;
};

} // namespace

// Quad layout: q0 and q1 are the camera's centre (160, 120 for the default camera, 50, 25 for the
// small one), q2 the frame's tile id, and q3 to q6 stretch the 1x1 frame to the camera's width and
// height. Neither the scroll of (500, 300) nor the camera's alpha of 0.5 changes the quad.
TEST_F(FlxBGSpriteTest, EachCameraGetsOneQuadCoveringItsOwnView) {
    auto sprite = std::make_shared<FlxBGSprite>();
    FlxG::camera->scroll->set(500, 300);
    FlxG::camera->alpha = 0.5;
    sprite->draw();
    for (const auto& camera : {FlxG::camera, small}) {
        const DrawStackItem* item = head(camera);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->position, DrawStackItem::FLOATS_PER_QUAD);
        const double* q = item->drawData.data();
        EXPECT_DOUBLE_EQ(q[0], camera->width / 2.0);
        EXPECT_DOUBLE_EQ(q[1], camera->height / 2.0);
        EXPECT_DOUBLE_EQ(q[2], sprite->frame->tileID);
        EXPECT_DOUBLE_EQ(q[3], camera->width);
        EXPECT_DOUBLE_EQ(q[4], 0);
        // Plain == would also accept +0, so the sign bit is checked to require negative zero.
        EXPECT_TRUE(q[5] == 0 && std::signbit(q[5]));
        EXPECT_DOUBLE_EQ(q[6], camera->height);
        // The sprite's alpha, not multiplied by the camera's.
        EXPECT_DOUBLE_EQ(q[7], 1);
    }
}

// A hidden camera's stack stays at position 0 while the default camera still gets one quad. Each
// sprite makes its own cached graphic and bitmap, a single pixel holding 0, with a scroll factor x
// of 0.
TEST_F(FlxBGSpriteTest, HiddenCamerasGetNothingAndEverySpriteOwnsItsPixel) {
    small->visible = false;
    auto first = std::make_shared<FlxBGSprite>();
    auto second = std::make_shared<FlxBGSprite>();
    EXPECT_NE(first->cachedGraphics->key, second->cachedGraphics->key);
    EXPECT_NE(first->get_pixels(), second->get_pixels());
    EXPECT_EQ(first->get_pixels()->width(), 1);
    EXPECT_EQ(first->get_pixels()->getPixel32(0, 0), 0u);
    EXPECT_DOUBLE_EQ(first->scrollFactor->x, 0);
    first->draw();
    EXPECT_EQ(head(small)->position, 0);
    EXPECT_EQ(head(FlxG::camera)->position, DrawStackItem::FLOATS_PER_QUAD);
}

// The colour given to the constructor, 0x80FF0000, becomes the background pixel. After draw, the
// head of the camera's stack is that sprite's graphic with exactly one quad, so the background
// went in before any member.
TEST_F(FlxBGSpriteTest, ASubStatePaintsItsBackgroundBeforeItsMembers) {
    auto subState = std::make_shared<FlxSubState>(0x80FF0000u);
    EXPECT_EQ(subState->_bgSprite->get_pixels()->getPixel32(0, 0), 0x80FF0000u);
    subState->draw();
    EXPECT_EQ(head(FlxG::camera)->graphics, subState->_bgSprite->cachedGraphics);
    EXPECT_EQ(head(FlxG::camera)->position, DrawStackItem::FLOATS_PER_QUAD);
}
