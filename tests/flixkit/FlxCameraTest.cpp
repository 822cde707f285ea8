/*
 * Unit tests for FlxCamera covering construction and resizing, zoom and appearance setters,
 * following with dead zones, lerp and look-ahead, clamping to bounds, the flash, fade and shake
 * effects, fill, copyFrom, destroy and properties set by name. Every test runs with the fixture's
 * EngineGuard, and the expected numbers assume a default game size of 640 × 480. Effects advance
 * only through update(), which reads FlxG::elapsed. drawFX() then paints the effect fills onto the
 * canvas, and lastFillAlpha and fillCount read that canvas back.
 */
#include "flixkit/FlxCamera.h"

#include <gtest/gtest.h>
#include <limits>
#include <variant>

#include "flixkit/CameraTestSupport.h"
#include "flixkit/FlxObject.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/Reflect.h"

using namespace flixkit;

namespace {

class FlxCameraTest : public ::testing::Test {
protected:
    cameratest::EngineGuard engine;

    // ASSERT_NE in a void helper only returns from the helper, so a null rect skips the field
    // checks but the calling test keeps running.
    static void expectRect(const Ref<FlxRect>& r, double x, double y, double w, double h) {
        ASSERT_NE(r, nullptr);
        EXPECT_DOUBLE_EQ(r->x, x);
        EXPECT_DOUBLE_EQ(r->y, y);
        EXPECT_DOUBLE_EQ(r->width, w);
        EXPECT_DOUBLE_EQ(r->height, h);
    }

    // The opacity of the last solid fill on the canvas.
    static double lastFillAlpha(const FlxCamera& camera) {
        // Walks the canvas items from the end so the newest mesh wins; it returns the alpha of
        // that mesh's first vertex, or -1 when no mesh with vertices exists.
        const auto items = cameratest::canvasItems(camera);
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (const auto* mesh = std::get_if<platform::GraphicsMesh>(&*it))
                if (!mesh->vertices.empty()) return mesh->vertices.front().a;
        return -1;
    }

    static int fillCount(const FlxCamera& camera) {
        int n = 0;
        for (const auto& item : cameratest::canvasItems(camera))
            if (std::holds_alternative<platform::GraphicsMesh>(item)) ++n;
        return n;
    }
};

} // namespace

TEST_F(FlxCameraTest, ConstructionTakesGameSizeAndDefaultZoomAndBuildsTheDisplay) {
    // defaultZoom is static, so it applies to every camera built after this line without an
    // explicit zoom.
    FlxCamera::defaultZoom = 2;
    FlxCamera camera(10, 20);
    EXPECT_EQ(camera.width, 640);
    EXPECT_EQ(camera.height, 480);
    EXPECT_DOUBLE_EQ(camera.zoom, 2);
    EXPECT_DOUBLE_EQ(camera.flashSprite->scaleX, 2);
    EXPECT_DOUBLE_EQ(camera.flashSprite->scaleY, 2);
    // The flash offset is half the view size times the zoom: 640 / 2 × 2 = 640 and 480 / 2 × 2 =
    // 480.
    EXPECT_DOUBLE_EQ(camera._flashOffset->x, 640);
    EXPECT_DOUBLE_EQ(camera._flashOffset->y, 480);
    // The zoomed view's top-left corner lies at (x, y).
    EXPECT_DOUBLE_EQ(camera.flashSprite->x, 650);
    EXPECT_DOUBLE_EQ(camera.flashSprite->y, 500);
    EXPECT_DOUBLE_EQ(camera.canvas->x, -320);
    EXPECT_DOUBLE_EQ(camera.canvas->y, -240);
    ASSERT_TRUE(camera.canvas->scrollRect.has_value());
    EXPECT_EQ(*camera.canvas->scrollRect, platform::Rectangle(0, 0, 640, 480));
    EXPECT_EQ(camera.canvas->parent(), camera.flashSprite.get());
    EXPECT_EQ(camera._headOfDrawStack, camera._currentStackItem);
    EXPECT_NE(camera._headOfDrawStack, nullptr);
    EXPECT_EQ(camera.bgColor, 0xFF000000u);
    EXPECT_DOUBLE_EQ(camera.alpha, 1);
    EXPECT_EQ(camera.color, 0xFFFFFFFFu);
    EXPECT_EQ(camera.target, nullptr);
    EXPECT_EQ(camera.deadzone, nullptr);
    EXPECT_EQ(camera.bounds, nullptr);

    // An explicit size and zoom take the place of the game size and defaultZoom.
    FlxCamera sized(0, 0, 100, 50, 1);
    EXPECT_EQ(sized.width, 100);
    EXPECT_EQ(sized.height, 50);
    EXPECT_DOUBLE_EQ(sized.zoom, 1);
}

TEST_F(FlxCameraTest, SizeSettersIgnoreNonPositiveValuesAndResizeTheCanvas) {
    FlxCamera camera;
    // The setters return the value passed even when they reject it; the stored size stays 640 ×
    // 480.
    EXPECT_EQ(camera.set_width(0), 0);
    EXPECT_EQ(camera.set_height(-5), -5);
    EXPECT_EQ(camera.width, 640);
    EXPECT_EQ(camera.height, 480);

    camera.setSize(200, 100);
    EXPECT_EQ(camera.width, 200);
    EXPECT_EQ(camera.height, 100);
    EXPECT_EQ(*camera.canvas->scrollRect, platform::Rectangle(0, 0, 200, 100));
    // The canvas is recentred at minus half the new size (-100, -50), and at zoom 1 the offsets
    // are half the size (100, 50).
    EXPECT_DOUBLE_EQ(camera.canvas->x, -100);
    EXPECT_DOUBLE_EQ(camera.canvas->y, -50);
    EXPECT_DOUBLE_EQ(camera._flashOffset->x, 100);
    EXPECT_DOUBLE_EQ(camera._flashOffset->y, 50);
}

TEST_F(FlxCameraTest, ZoomScaleAndAppearance) {
    FlxCamera camera;
    EXPECT_DOUBLE_EQ(camera.set_zoom(3), 3);
    EXPECT_DOUBLE_EQ(camera.flashSprite->scaleX, 3);
    // At zoom 3 the offset becomes 640 / 2 × 3 = 960.
    EXPECT_DOUBLE_EQ(camera._flashOffset->x, 960);
    FlxCamera::defaultZoom = 1.5;
    // A zoom of 0 falls back to defaultZoom, which was set to 1.5 just above.
    EXPECT_DOUBLE_EQ(camera.set_zoom(0), 1.5);

    const auto scale = camera.getScale();
    EXPECT_DOUBLE_EQ(scale->x, 1.5);
    EXPECT_EQ(camera.getScale(), scale); // the same point every time

    // The return value and canvas alpha keep the raw 1.5, while the camera's own alpha is clamped
    // to 0…1; -1 clamps to 0.
    EXPECT_DOUBLE_EQ(camera.set_alpha(1.5), 1.5);
    EXPECT_DOUBLE_EQ(camera.alpha, 1);
    EXPECT_DOUBLE_EQ(camera.canvas->alpha, 1.5);
    camera.set_alpha(-1);
    EXPECT_DOUBLE_EQ(camera.alpha, 0);

    EXPECT_DOUBLE_EQ(camera.set_angle(30), 30);
    EXPECT_DOUBLE_EQ(camera.flashSprite->rotation, 30);

    camera.canvas->transform.colorTransform.alphaMultiplier = 0.5;
    // The alpha byte is dropped, leaving 0xFF8000. Each channel is divided by 255: 0xFF gives 1,
    // 0x80 gives 128/255 and 0x00 gives 0. The earlier alphaMultiplier of 0.5 is left alone.
    EXPECT_EQ(camera.set_color(0xAAFF8000u), 0xAAFF8000u);
    EXPECT_EQ(camera.color, 0xFF8000u);
    const auto& ct = camera.canvas->transform.colorTransform;
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 128 / 255.0);
    EXPECT_DOUBLE_EQ(ct.blueMultiplier, 0);
    EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.5);
}

TEST_F(FlxCameraTest, FollowSetsTheDeadZoneOfEachStyle) {
    FlxCamera camera;
    const auto target = std::make_shared<FlxObject>(0, 0, 16, 32);

    camera.follow(target);
    // LOCKON is the default. x = (640 − 16) / 2 = 312. y = 216, which is the centred value (480 −
    // 32) / 2 = 224 minus a quarter of the target height, 8.
    expectRect(camera.deadzone, 312, 216, 16, 32);
    EXPECT_EQ(camera.style, FlxCamera::STYLE_LOCKON);

    camera.follow(nullptr, FlxCamera::STYLE_LOCKON);
    // With no target the dead zone shrinks to a zero-size rect at the view centre.
    expectRect(camera.deadzone, 320, 240, 0, 0);

    camera.follow(target, FlxCamera::STYLE_PLATFORMER);
    // PLATFORMER: width 640 / 8 = 80 and height 480 / 3 = 160. x = (640 − 80) / 2 = 280 and y =
    // (480 − 160) / 2 − 160 / 4 = 120.
    expectRect(camera.deadzone, 280, 120, 80, 160);
    camera.follow(target, FlxCamera::STYLE_PLATFORMER, FlxPoint::get(2, 3));
    // The offset widens the zone to 82 × 163: x = (640 − 82) / 2 = 279 and y = (480 − 163) / 2 −
    // 163 / 4 = 158.5 − 40.75 = 117.75.
    expectRect(camera.deadzone, 279, 117.75, 82, 163);

    camera.follow(target, FlxCamera::STYLE_TOPDOWN);
    // TOPDOWN is a centred 160 × 160 square: (640 − 160) / 2 = 240 and (480 − 160) / 2 = 160.
    // TOPDOWN_TIGHT uses 80 × 80.
    expectRect(camera.deadzone, 240, 160, 160, 160);
    camera.follow(target, FlxCamera::STYLE_TOPDOWN_TIGHT);
    expectRect(camera.deadzone, 280, 200, 80, 80);
    camera.follow(target, FlxCamera::STYLE_SCREEN_BY_SCREEN);
    expectRect(camera.deadzone, 0, 0, 640, 480);

    // NO_DEAD_ZONE leaves the dead zone null but still stores the lerp argument. An unknown style
    // such as 99 also ends with no dead zone.
    camera.follow(target, FlxCamera::STYLE_NO_DEAD_ZONE, nullptr, 0.5);
    EXPECT_EQ(camera.deadzone, nullptr);
    EXPECT_DOUBLE_EQ(camera.followLerp, 0.5);
    camera.follow(target, 99);
    EXPECT_EQ(camera.deadzone, nullptr);
}

TEST_F(FlxCameraTest, FollowWithoutDeadZoneCentresTheTarget) {
    FlxCamera camera;
    camera.follow(std::make_shared<FlxObject>(100, 50, 20, 10), FlxCamera::STYLE_NO_DEAD_ZONE);
    camera.update();
    // The target's centre (110, 55) minus half the view (320, 240).
    EXPECT_DOUBLE_EQ(camera.scroll->x, 110 - 320);
    EXPECT_DOUBLE_EQ(camera.scroll->y, 55 - 240);
}

TEST_F(FlxCameraTest, FollowKeepsTheTargetInsideTheDeadZone) {
    FlxCamera camera;
    const auto target = std::make_shared<FlxObject>(1000, 500, 16, 32);
    camera.follow(target);
    camera.update();
    // The scroll puts the target at the dead zone's corner: 1000 − 312 = 688 and 500 − 216 = 284.
    EXPECT_DOUBLE_EQ(camera.scroll->x, 688);
    EXPECT_DOUBLE_EQ(camera.scroll->y, 284);

    // Moving within a larger dead zone leaves the view alone.
    camera.follow(target, FlxCamera::STYLE_TOPDOWN);
    camera.update(); // the scroll target stays where the last style left it
    const double before = camera.scroll->x;
    target->x += 20;
    camera.update();
    // The target now sits at screen x 1020 − 688 = 332, with its right edge at 348. That is still
    // inside the TOPDOWN zone 240…400, so the scroll stays put.
    EXPECT_DOUBLE_EQ(camera.scroll->x, before);
    target->x += 200;
    camera.update();
    // At x 1220 the right edge, 1236, passes the zone. The scroll moves just enough to put that
    // edge on the zone's right side, 240 + 160.
    EXPECT_DOUBLE_EQ(camera.scroll->x, 1220 + 16 - 240 - 160);
}

TEST_F(FlxCameraTest, ScreenByScreenTurnsWholePagesOnStrictComparisons) {
    FlxCamera camera;
    const auto target = std::make_shared<FlxObject>(640, 480, 8, 8);
    camera.follow(target, FlxCamera::STYLE_SCREEN_BY_SCREEN);
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 0);
    EXPECT_DOUBLE_EQ(camera.scroll->y, 0);
    // x 640 lies on the page edge and does not turn the page; 641 passes it, so the scroll jumps
    // by a whole 640 × 480 page. Moving back to 639 returns x to page 0.
    target->x = 641;
    target->y = 481;
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 640);
    EXPECT_DOUBLE_EQ(camera.scroll->y, 480);
    target->x = 639;
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 0);
}

TEST_F(FlxCameraTest, LerpCoversAShareOfTheDistancePerStep) {
    FlxCamera camera;
    const auto target = std::make_shared<FlxObject>(1000, 500, 16, 32);
    camera.follow(target, FlxCamera::STYLE_LOCKON, nullptr, 1);
    camera.update();
    // With followLerp 1 each step here covers half the remaining distance to 688: first 344, then
    // 344 + (688 − 344) / 2 = 516.
    EXPECT_DOUBLE_EQ(camera.scroll->x, 344);
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 516);

    // A step of no time leaves the view where it is.
    FlxG::elapsed = 0;
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 516);
}

TEST_F(FlxCameraTest, LookAheadOnlyForSprites) {
    FlxCamera camera;
    const auto sprite = std::make_shared<FlxSprite>(1000, 500);
    sprite->width = 16;
    sprite->height = 32;
    // The lead multiplies the target's movement since the last step. A 10-pixel move times 2 adds
    // 20 for a sprite, but nothing for a plain FlxObject (698 below).
    camera.followLead->set(2, 0);
    camera.follow(sprite);
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 688);
    sprite->x += 10;
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 698 + 20);

    FlxCamera plain;
    const auto object = std::make_shared<FlxObject>(1000, 500, 16, 32);
    plain.followLead->set(2, 0);
    plain.follow(object);
    plain.update();
    object->x += 10;
    plain.update();
    EXPECT_DOUBLE_EQ(plain.scroll->x, 698);
}

TEST_F(FlxCameraTest, BoundsClampTheScrollWithTheUpperBoundWinning) {
    FlxCamera camera;
    camera.scroll->set(1500, 900);
    // setBounds clamps at once: the largest scroll is 2000 − 640 = 1360 and 1000 − 480 = 520. The
    // negative scroll below is clamped to 0 on update.
    camera.setBounds(0, 0, 2000, 1000);
    EXPECT_DOUBLE_EQ(camera.scroll->x, 1360);
    EXPECT_DOUBLE_EQ(camera.scroll->y, 520);
    camera.scroll->set(-50, -50);
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, 0);
    EXPECT_DOUBLE_EQ(camera.scroll->y, 0);

    // Bounds narrower than the view put the scroll left of them.
    camera.setBounds(0, 0, 400, 300, true);
    // The lower limit is 0 and the upper is 400 − 640 = −240. The upper one is applied last, so
    // −240 wins (y: 300 − 480 = −180). The true flag also copies the bounds into
    // FlxG::worldBounds.
    EXPECT_DOUBLE_EQ(camera.scroll->x, -240);
    EXPECT_DOUBLE_EQ(camera.scroll->y, -180);
    expectRect(FlxG::worldBounds, 0, 0, 400, 300);
}

TEST_F(FlxCameraTest, FlashFadesOutAndCallsBackOnce) {
    FlxCamera camera;
    FlxG::elapsed = 0.25;
    int calls = 0;
    // The flash starts at alpha 1. Each update takes away elapsed / duration = 0.25 / 1.
    camera.flash(0xFFFF0000u, 1, [&] { ++calls; });
    EXPECT_DOUBLE_EQ(camera._fxFlashAlpha, 1);
    camera.update();
    EXPECT_DOUBLE_EQ(camera._fxFlashAlpha, 0.75);
    camera.drawFX();
    EXPECT_DOUBLE_EQ(lastFillAlpha(camera), 0.75);

    camera.flash(0xFF00FF00u, 5); // running: ignored without force
    EXPECT_EQ(camera._fxFlashColor, 0xFFFF0000u);
    // Five more steps drive the alpha to zero or below; the callback fires exactly once.
    for (int i = 0; i < 5; ++i) camera.update();
    EXPECT_EQ(calls, 1);
    EXPECT_LE(camera._fxFlashAlpha, 0);

    // Duration 0 ends at the next update; a colour with alpha byte 0 flashes at full strength.
    camera.flash(0x00FF0000u, 0, [&] { ++calls; });
    // A requested duration of 0 is stored as a positive value.
    EXPECT_GT(camera._fxFlashDuration, 0);
    // Clearing the canvas first means lastFillAlpha sees only this flash's fill.
    camera.canvas->graphics()->clear();
    camera.drawFX();
    EXPECT_DOUBLE_EQ(lastFillAlpha(camera), 1);
    camera.update();
    EXPECT_EQ(calls, 2);
}

TEST_F(FlxCameraTest, FadeOutHoldsAndFadeInClears) {
    FlxCamera camera;
    FlxG::elapsed = 0.25;
    int calls = 0;
    // The fade-out starts just above zero, not at zero. Three steps of 0.25 reach 0.75, and the
    // fourth clamps to 1 and fires the callback. A fifth step does not fire it again.
    camera.fade(0xFF000000u, 1, false, [&] { ++calls; });
    EXPECT_GT(camera._fxFadeAlpha, 0);
    EXPECT_LT(camera._fxFadeAlpha, 1e-300);
    for (int i = 0; i < 3; ++i) camera.update();
    EXPECT_NEAR(camera._fxFadeAlpha, 0.75, 1e-12);
    EXPECT_EQ(calls, 0);
    camera.update();
    EXPECT_DOUBLE_EQ(camera._fxFadeAlpha, 1);
    EXPECT_EQ(calls, 1);
    camera.update();
    EXPECT_EQ(calls, 1);
    camera.drawFX();
    EXPECT_DOUBLE_EQ(lastFillAlpha(camera), 1); // keeps covering the view

    camera.fade(0xFFFFFFFFu, 1, true); // ignored: the finished fade-out stays at 1
    EXPECT_FALSE(camera._fxFadeIn);
    // The forced fade-in starts at 0.999999. Four steps of 0.25 clamp it to exactly 0 and fire the
    // callback.
    camera.fade(
        0xFFFFFFFFu, 1, true, [&] { ++calls; }, true);
    EXPECT_DOUBLE_EQ(camera._fxFadeAlpha, 0.999999);
    for (int i = 0; i < 4; ++i) camera.update();
    EXPECT_DOUBLE_EQ(camera._fxFadeAlpha, 0);
    EXPECT_EQ(calls, 2);

    // A zero-duration fade-out completes, and calls back, at the very next update.
    camera.fade(0xFF000000u, 0, false, [&] { ++calls; });
    camera.update();
    EXPECT_DOUBLE_EQ(camera._fxFadeAlpha, 1);
    EXPECT_EQ(calls, 3);
}

TEST_F(FlxCameraTest, ShakeDrawsFromTheSharedGeneratorAndDisplacesTheView) {
    FlxCamera camera;
    FlxRandom::set_globalSeed(1);
    int calls = 0;
    camera.shake(0.05, 0.5, [&] { ++calls; });
    camera.update();
    // r1 and r2 are the first two draws after seeding with 1, each divided by 2147483647. One draw
    // per axis leaves _internalSeed at the second value.
    const double r1 = 48271.0 / 2147483647.0;
    const double r2 = 182605793.0 / 2147483647.0;
    // Each offset is uniform in ±intensity × size: r × 0.05 × 640 × 2 − 0.05 × 640 spans −32…32 on
    // x.
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->x, r1 * 0.05 * 640 * 2 - 0.05 * 640);
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->y, r2 * 0.05 * 480 * 2 - 0.05 * 480);
    EXPECT_EQ(FlxRandom::_internalSeed, 182605793);

    const double baseX = camera.flashSprite->x;
    camera.drawFX();
    EXPECT_DOUBLE_EQ(camera.flashSprite->x, baseX + camera._fxShakeOffset->x);
    // This puts the sprite back in its undisplaced place, so later checks are not affected by the
    // drawn shake.
    camera.placeFlashSprite();

    // Not forced while displaced: ignored. Forced (the default): restarts.
    camera.shake(0.5, 10, nullptr, false);
    EXPECT_DOUBLE_EQ(camera._fxShakeIntensity, 0.05);
    // An elapsed of 0.5 uses up what is left of the 0.5-second shake. The callback runs once and
    // the offsets return to 0; the next update does not call back.
    FlxG::elapsed = 0.5;
    camera.update();
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->x, 0);
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->y, 0);
    camera.update();
    EXPECT_EQ(calls, 1);
}

TEST_F(FlxCameraTest, ShakeDirectionsZoomAndEmptyDuration) {
    FlxCamera camera;
    camera.set_zoom(2);
    FlxRandom::set_globalSeed(1);
    camera.shake(0.1, 1, nullptr, true, FlxCamera::SHAKE_HORIZONTAL_ONLY);
    camera.update();
    // Horizontal only: a single draw, with the offset multiplied by the zoom of 2 and y left at 0.
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->x, (48271.0 / 2147483647.0 * 0.1 * 640 * 2 - 0.1 * 640) * 2);
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->y, 0);
    EXPECT_EQ(FlxRandom::_internalSeed, 48271); // one draw per step

    camera.shake(0.1, 1, nullptr, true, FlxCamera::SHAKE_VERTICAL_ONLY);
    camera.update();
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->x, 0);
    EXPECT_NE(camera._fxShakeOffset->y, 0);

    // Duration 0 displaces nothing and never calls back.
    int calls = 0;
    // The vertical shake is stopped first, so the offset read below comes only from the
    // zero-duration shake.
    camera.stopFX();
    camera.shake(0.1, 0, [&] { ++calls; });
    camera.update();
    camera.update();
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->x, 0);
}

TEST_F(FlxCameraTest, StopFXEndsEveryEffectWithoutCallbacks) {
    FlxCamera camera;
    int calls = 0;
    camera.flash(0xFFFFFFFFu, 1, [&] { ++calls; });
    camera.fade(0xFF000000u, 1, false, [&] { ++calls; });
    camera.shake(0.05, 1, [&] { ++calls; });
    camera.update();
    camera.drawFX();
    camera.stopFX();
    EXPECT_DOUBLE_EQ(camera._fxFlashAlpha, 0);
    EXPECT_DOUBLE_EQ(camera._fxFadeAlpha, 0);
    EXPECT_DOUBLE_EQ(camera._fxShakeDuration, 0);
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->x, 0);
    // stopFX also puts the flash sprite back at x + offset, undoing the shake that drawFX applied.
    EXPECT_DOUBLE_EQ(camera.flashSprite->x, camera.x + camera._flashOffset->x);
    camera.update();
    EXPECT_EQ(calls, 0);
}

TEST_F(FlxCameraTest, FillPaintsTheViewUnlessFullyTransparent) {
    FlxCamera camera;
    // Alpha 0 draws nothing. At 0.5 the mesh carries the passed alpha rather than the colour's
    // alpha byte, and it covers the whole 640 × 480 view.
    camera.fill(0xFF123456u, true, 0);
    EXPECT_EQ(fillCount(camera), 0);
    camera.fill(0x80123456u, true, 0.5);
    EXPECT_EQ(fillCount(camera), 1);
    EXPECT_DOUBLE_EQ(lastFillAlpha(camera), 0.5);
    const auto bounds = camera.canvas->graphics()->bounds();
    EXPECT_EQ(bounds, platform::Rectangle(0, 0, 640, 480));

    platform::Graphics other;
    // Given another Graphics, the fill goes there; the canvas still holds one mesh.
    camera.fill(0xFF000000u, true, 1, &other);
    EXPECT_FALSE(other.empty());
    EXPECT_EQ(fillCount(camera), 1);
}

TEST_F(FlxCameraTest, CopyFromTakesBoundsTargetAndDeadZone) {
    auto source = std::make_shared<FlxCamera>();
    source->setBounds(0, 0, 5000, 5000);
    const auto target = std::make_shared<FlxObject>(0, 0, 16, 32);
    source->follow(target, FlxCamera::STYLE_TOPDOWN, nullptr, 3);

    FlxCamera camera;
    // copyFrom returns this camera. Bounds and dead zone become new rects with equal values, the
    // target is shared, and followLerp stays 0.
    EXPECT_EQ(camera.copyFrom(source), &camera);
    expectRect(camera.bounds, 0, 0, 5000, 5000);
    EXPECT_NE(camera.bounds, source->bounds);
    EXPECT_EQ(camera.target, target);
    expectRect(camera.deadzone, 240, 160, 160, 160);
    EXPECT_NE(camera.deadzone, source->deadzone);
    EXPECT_DOUBLE_EQ(camera.followLerp, 0); // not copied

    // Without a target the dead zone stays as it was; missing bounds are dropped.
    auto plain = std::make_shared<FlxCamera>();
    // The source has no target, so the dead zone is kept. Its null bounds replace the copied ones.
    camera.copyFrom(plain);
    EXPECT_EQ(camera.bounds, nullptr);
    EXPECT_EQ(camera.target, nullptr);
    expectRect(camera.deadzone, 240, 160, 160, 160);
}

TEST_F(FlxCameraTest, DestroyReleasesEverythingAndLeavesItHarmless) {
    auto camera = std::make_shared<FlxCamera>();
    camera->follow(std::make_shared<FlxObject>(0, 0, 4, 4));
    camera->setBounds(0, 0, 10, 10);
    const auto canvas = camera->canvas;
    camera->destroy();
    EXPECT_FALSE(camera->exists);
    EXPECT_EQ(camera->canvas, nullptr);
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(camera->flashSprite, nullptr);
    EXPECT_EQ(camera->scroll, nullptr);
    EXPECT_EQ(camera->bounds, nullptr);
    EXPECT_EQ(camera->deadzone, nullptr);
    EXPECT_EQ(camera->target, nullptr);

    // Every call below must run on the destroyed camera without throwing or crashing; the test has
    // no other checks.
    camera->update();
    camera->flash();
    camera->fade();
    camera->shake();
    camera->update();
    camera->drawFX();
    camera->render();
    camera->fill(0xFFFFFFFFu);
    camera->set_zoom(2);
    camera->setSize(5, 5);
    camera->set_alpha(0.5);
    camera->set_color(0);
    camera->stopFX();
    camera->focusOn(FlxPoint::get(1, 1));
    camera->setBounds(0, 0, 10, 10);
    camera->copyFrom(std::make_shared<FlxCamera>());
    camera->update();
    camera->destroy();
}

TEST_F(FlxCameraTest, NamedPropertiesGoThroughTheSetters) {
    auto camera = std::make_shared<FlxCamera>();
    // Writing by name runs set_zoom and set_alpha, so the display scale and canvas alpha follow.
    EXPECT_TRUE(Reflect::setProperty(*camera, "zoom", Dynamic(2.0)));
    EXPECT_DOUBLE_EQ(camera->flashSprite->scaleX, 2);
    EXPECT_TRUE(Reflect::setProperty(*camera, "alpha", Dynamic(0.5)));
    EXPECT_DOUBLE_EQ(camera->canvas->alpha, 0.5);
    EXPECT_DOUBLE_EQ(Reflect::getProperty(*camera, "x").asFloat(), 0);
}
