/*
 * Tests for the camera front end, run against a fresh game that is made the current FlxG::game
 * before each case. The cases check that the front end's list is the same object as
 * FlxCamera::defaultCameras and that add and remove keep each camera's ID equal to its list
 * position. They also check that camera display sprites go beneath the input container, and that
 * reset builds a main camera that keeps the previous background colour. Frame cases drive lock,
 * drawing, render and unlock in that order and then inspect each camera's canvas, while update
 * cases inspect effect state and sprite placement.
 */
#include "flixkit/system/frontEnds/CameraFrontEnd.h"

#include <gtest/gtest.h>
#include <variant>

#include "flixkit/CameraTestSupport.h"
#include "flixkit/FlxGame.h"
#include "flixkit/Reflect.h"

using namespace flixkit;

namespace {

class CameraFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_shared<FlxGame>();
        // The input container is a child before any camera exists, so the later index checks show
        // that cameras are inserted beneath it rather than appended on top.
        game->addChild(game->_inputContainer);
        FlxG::game = game;
        cameras = FlxG::cameras;
    }

    // Gives the camera sprite's child index in the game, or -1 when the sprite has another parent
    // or none, so a detached camera is never mistaken for the one at index 0.
    int indexOnDisplay(const Ref<FlxCamera>& camera) const {
        return camera->flashSprite->parent() == game.get() ? game->getChildIndex(camera->flashSprite.get())
                                                           : -1;
    }

    cameratest::EngineGuard engine;
    Ref<FlxGame> game;
    Ref<CameraFrontEnd> cameras;
};

} // namespace

TEST_F(CameraFrontEndTest, ConstructionSharesTheListWithDefaultCameras) {
    EXPECT_TRUE(cameras->list->empty());
    EXPECT_EQ(FlxCamera::defaultCameras, cameras->list);
    // The default background is opaque black, with alpha FF in the top byte.
    EXPECT_EQ(cameras->get_bgColor(), 0xFF000000u);
}

TEST_F(CameraFrontEndTest, AddPutsCamerasBelowTheInputContainerInOrder) {
    const auto first = cameras->add(std::make_shared<FlxCamera>());
    const auto second = cameras->add(std::make_shared<FlxCamera>());
    EXPECT_EQ(first->ID, 0);
    EXPECT_EQ(second->ID, 1);
    EXPECT_EQ(indexOnDisplay(first), 0);
    EXPECT_EQ(indexOnDisplay(second), 1);
    // Two cameras pushed the input container from index 0 to 2, so it stays the topmost child.
    EXPECT_EQ(game->getChildIndex(game->_inputContainer.get()), 2);
    ASSERT_EQ(cameras->list->size(), 2u);
}

TEST_F(CameraFrontEndTest, ResetMakesAGameSizedMainCameraCarryingTheBackground) {
    cameras->reset();
    ASSERT_EQ(cameras->list->size(), 1u);
    const auto main = FlxG::camera;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ((*cameras->list)[0], main);
    EXPECT_EQ(main->ID, 0);
    // 640 by 480 is the size the default FlxGame gives, and reset sizes the main camera to the
    // game.
    EXPECT_EQ(main->width, 640);
    EXPECT_EQ(main->height, 480);
    EXPECT_EQ(main->bgColor, 0xFF000000u);
    EXPECT_EQ(indexOnDisplay(main), 0);
    EXPECT_EQ(FlxCamera::defaultCameras, cameras->list);

    // The recoloured background is what the next reset copies onto the new main camera.
    main->bgColor = 0xFF336699u;
    const auto extra = cameras->add(std::make_shared<FlxCamera>(0, 0, 10, 10));
    cameras->reset();
    const auto next = FlxG::camera;
    EXPECT_NE(next, main);
    EXPECT_EQ(next->bgColor, 0xFF336699u);
    EXPECT_EQ(cameras->list->size(), 1u);
    EXPECT_FALSE(main->exists);
    EXPECT_FALSE(extra->exists);
    // Every old camera, the extra one included, is destroyed and taken off the display, so only
    // two children are left.
    EXPECT_EQ(game->numChildren(), 2); // the new camera and the input container

    // A given camera becomes the main camera as it is.
    const auto given = std::make_shared<FlxCamera>(0, 0, 100, 100);
    // Reset with a camera adopts that object itself and numbers it 0, instead of building a new
    // one.
    cameras->reset(given);
    EXPECT_EQ(FlxG::camera, given);
    EXPECT_EQ(given->ID, 0);
}

TEST_F(CameraFrontEndTest, RemoveRenumbersAndOptionallyKeepsTheCamera) {
    const auto a = cameras->add(std::make_shared<FlxCamera>());
    const auto b = cameras->add(std::make_shared<FlxCamera>());
    const auto c = cameras->add(std::make_shared<FlxCamera>());
    // Removing the middle camera shifts c from ID 2 to 1, and the default removal destroys b and
    // drops its sprite.
    cameras->remove(b);
    EXPECT_EQ(c->ID, 1);
    EXPECT_FALSE(b->exists);
    EXPECT_EQ(b->flashSprite, nullptr);
    EXPECT_EQ(cameras->list->size(), 2u);

    // Passing false keeps a alive and only detaches its sprite; re-adding it appends it, giving ID
    // 1 and display index 1 behind c.
    cameras->remove(a, false);
    EXPECT_TRUE(a->exists);
    EXPECT_EQ(a->flashSprite->parent(), nullptr);
    EXPECT_EQ(c->ID, 0);
    cameras->add(a);
    EXPECT_EQ(a->ID, 1);
    EXPECT_EQ(indexOnDisplay(a), 1);

    // A camera outside the list is still destroyed.
    const auto stray = std::make_shared<FlxCamera>();
    cameras->remove(stray);
    EXPECT_FALSE(stray->exists);
}

TEST_F(CameraFrontEndTest, FrameCallsPaintInOrderAndSkipHiddenCameras) {
    cameras->reset();
    const auto main = FlxG::camera;
    const auto hidden = cameras->add(std::make_shared<FlxCamera>());
    hidden->visible = false;
    const auto graphic = cameratest::makeGraphic("A");

    main->flash(0xFFFFFFFFu, 1);
    main->fade(0xFF000000u, 1, true);
    // The draw-call counter is zeroed so only this frame counts; the hidden camera gets no quad,
    // so one batch is expected.
    TileSheetExt::_DRAWCALLS = 0;
    cameras->lock();
    for (const auto& camera : *cameras->list) {
        if (!camera->visible) continue;
        cameratest::appendQuad(camera->getDrawStackItem(graphic, false, 0), 0, 0);
    }
    cameras->render();
    cameras->unlock();
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 1);

    const auto items = cameratest::canvasItems(*main);
    // Render order on the main camera: the background mesh from lock, the quad batch, then the
    // flash overlay and the fade overlay.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<platform::GraphicsMesh>(items[0])); // background
    EXPECT_TRUE(std::holds_alternative<platform::TileBatch>(items[1]));
    EXPECT_TRUE(std::holds_alternative<platform::GraphicsMesh>(items[2])); // flash
    EXPECT_TRUE(std::holds_alternative<platform::GraphicsMesh>(items[3])); // fade
    EXPECT_TRUE(cameratest::canvasItems(*hidden).empty());

    // The next frame starts from a clean canvas.
    cameras->lock();
    // Lock clears the previous frame, leaving only the new background mesh.
    EXPECT_EQ(cameratest::canvasItems(*main).size(), 1u);
}

TEST_F(CameraFrontEndTest, TransparentBackgroundPaintsNothing) {
    cameras->reset();
    // With a zero alpha byte, lock paints no background mesh at all.
    cameras->set_bgColor(0x00000000u);
    EXPECT_EQ(FlxG::camera->bgColor, 0u);
    cameras->lock();
    EXPECT_TRUE(cameratest::canvasItems(*FlxG::camera).empty());
}

TEST_F(CameraFrontEndTest, UpdateRunsActiveCamerasAndPlacesEveryDisplaySprite) {
    cameras->reset();
    const auto main = FlxG::camera;
    const auto frozen = cameras->add(std::make_shared<FlxCamera>(5, 5, 100, 100));
    frozen->active = false;
    // The inactive camera's flash should keep its full alpha of 1 because update does not advance
    // it.
    frozen->flash();
    FlxG::elapsed = 0.25;
    main->shake(0.05, 1);
    cameras->update();
    cameras->unlock();
    // A shake of 0.05 lasting 1 second has only run 0.25 seconds, so the sprite is displaced from
    // its rest point x + _flashOffset.x.
    EXPECT_NE(main->flashSprite->x, main->x + main->_flashOffset->x); // displaced by the shake
    EXPECT_DOUBLE_EQ(frozen->_fxFlashAlpha, 1);                       // inactive: frozen

    main->visible = false;
    frozen->setPosition(50, 60);
    cameras->update();
    // The shake is still only half over, yet the invisible main camera's sprite sits at its rest
    // point and is hidden.
    EXPECT_DOUBLE_EQ(main->flashSprite->x, main->x + main->_flashOffset->x);
    EXPECT_FALSE(main->flashSprite->visible);
    // Even though the camera is inactive, its sprite follows the new position, landing 50 past it
    // on each axis for this 100 by 100 camera.
    EXPECT_DOUBLE_EQ(frozen->flashSprite->x, 50 + 50);
    EXPECT_DOUBLE_EQ(frozen->flashSprite->y, 60 + 50);
}

TEST_F(CameraFrontEndTest, EffectsReachEveryCameraAndCallBackPerCamera) {
    cameras->reset();
    cameras->add(std::make_shared<FlxCamera>());
    int calls = 0;
    // The callback is registered on each camera, so one 0.5-second update that finishes both fades
    // runs it twice.
    cameras->fade(0xFF000000u, 0.5, false, [&] { ++calls; });
    cameras->flash(0xFFFFFFFFu, 0.5);
    cameras->shake(0.1, 0.5);
    for (const auto& camera : *cameras->list) {
        EXPECT_GT(camera->_fxFadeAlpha, 0);
        EXPECT_DOUBLE_EQ(camera->_fxFlashAlpha, 1);
        EXPECT_DOUBLE_EQ(camera->_fxShakeDuration, 0.5);
    }
    FlxG::elapsed = 0.5;
    cameras->update();
    EXPECT_EQ(calls, 2);
}

TEST_F(CameraFrontEndTest, BackgroundColourByName) {
    cameras->reset();
    // The colour travels as a signed 32-bit Dynamic, so its bit pattern has to come through intact
    // into the unsigned bgColor.
    EXPECT_TRUE(Reflect::setProperty(*cameras, "bgColor", Dynamic(static_cast<std::int32_t>(0xFF112233u))));
    EXPECT_EQ(FlxG::camera->bgColor, 0xFF112233u);
}

TEST_F(CameraFrontEndTest, WorksWithoutAGameDisplay) {
    // Without a game display, every front-end call must still work on the camera list alone.
    FlxG::game = nullptr;
    cameras->reset();
    const auto extra = cameras->add(std::make_shared<FlxCamera>());
    cameras->remove(extra);
    cameras->update();
    cameras->lock();
    cameras->render();
    cameras->unlock();
    EXPECT_EQ(cameras->list->size(), 1u);
}
