/*
 * Checks that engine globals can be reached by class name through StaticClass and Reflect: reading
 * and writing fields, following dotted paths into the front ends and the game, and calling static
 * methods with Dynamic arguments. The first test borrows the sprite fixture's 640 × 480 game with
 * one main camera. The second boots a full EngineHarness so that FlxG's game, scale mode and state
 * exist. Each value fetched by its name is compared with the typed global it should mirror.
 */
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/Reflect.h"
#include "flixkit/SpriteTestSupport.h"
#include "flixkit/StaticClass.h"
#include "flixkit/system/frontEnds/DebuggerFrontEnd.h"
#include "support/EngineHarness.h"

using namespace flixkit;

namespace staticclasstest {
using StaticClassTest = spritetest::SpriteTest;
} // namespace staticclasstest
using staticclasstest::StaticClassTest;

TEST_F(StaticClassTest, EngineGlobalsReadWriteAndCallByName) {
    const auto g = StaticClass::find("FlxG");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->className(), "FlxG");
    EXPECT_EQ(Reflect::getProperty(*g, "width").asInt(), 640);
    // timeScale is saved here and written back after the check, so later tests in the same process
    // see the engine's own value.
    const double scale = FlxG::timeScale;
    EXPECT_TRUE(Reflect::setProperty(*g, "timeScale", Dynamic(0.5)));
    EXPECT_EQ(FlxG::timeScale, 0.5);
    FlxG::timeScale = scale;
    EXPECT_EQ(Reflect::getProperty(*g, "VERSION").get("major").asInt(), FlxG::VERSION.major);
    // Dotted paths go through the front ends' own tables.
    EXPECT_EQ(Reflect::getProperty(*g, "debugger").as<DebuggerFrontEnd>(), FlxG::debugger);

    auto a = std::make_shared<FlxSprite>(0, 0);
    a->makeGraphic(4, 4, 0xFFFFFFFF, true);
    auto b = std::make_shared<FlxSprite>(3, 3);
    b->makeGraphic(4, 4, 0xFFFFFFFF, true);
    // Both sprites are 4 × 4 and fully opaque; at (0,0) and (3,3) they share the one pixel at
    // (3,3), so the pixel check called through FlxG reports an overlap.
    EXPECT_TRUE(Reflect::callMethod(*g, "pixelPerfectOverlap", {Dynamic(a), Dynamic(b)})->asBool());
    // With b at x = 4, a covers columns 0–3 and b covers 4–7, so no pixel is shared and
    // FlxCollision's check reports none.
    b->x = 4;
    const auto c = StaticClass::find("FlxCollision");
    ASSERT_TRUE(c);
    EXPECT_FALSE(Reflect::callMethod(*c, "pixelPerfectCheck", {Dynamic(a), Dynamic(b)})->asBool());
    EXPECT_EQ(Reflect::getProperty(*c, "CAMERA_WALL_INSIDE").asInt(), 1);
    // An unknown class name yields an empty handle.
    EXPECT_FALSE(StaticClass::find("NoSuchClass"));
}

TEST(StaticClassGameTest, TheGameAndItsScaleModeByName) {
    testsupport::EngineHarness harness;
    const auto g = StaticClass::find("FlxG");
    ASSERT_TRUE(g);
    EXPECT_EQ(Reflect::getProperty(*g, "game._stepMS").asInt(), 16);
    EXPECT_EQ(Reflect::getProperty(*g, "game").as<Reflectable>()->className(), "FlxGame");
    EXPECT_EQ(Reflect::getProperty(*g, "scaleMode.gameSize.x").asFloat(), 1024);
    EXPECT_EQ(Reflect::getProperty(*g, "cameras.list").size(), 1u);
    // Writing through a dotted path reaches the live FlxGame object, so the new value shows on
    // FlxG::game directly.
    EXPECT_TRUE(Reflect::setProperty(*g, "game.focusLostFramerate", Dynamic(12)));
    EXPECT_EQ(FlxG::game->focusLostFramerate, 12);
    EXPECT_EQ(Reflect::getProperty(*g, "state").as<FlxState>(), harness.state());
}
