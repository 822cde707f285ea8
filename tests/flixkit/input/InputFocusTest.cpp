#include <gtest/gtest.h>

#include <SDL.h>

#include "flixkit/FlxG.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "platform/Lib.h"
#include "platform/input/InputInjector.h"
#include "support/EngineHarness.h"

using namespace flixkit;

namespace {

// With auto-pause on, losing the window's focus releases every key and pad button without reporting
// them as just released.
TEST(InputFocus, LosingFocusReleasesEverything) {
    testsupport::EngineHarness h;
    h.platformFrames(2);
    ASSERT_TRUE(FlxG::autoPause);
    const int pad = h.platform().attachPad(6, 16, 1);
    ASSERT_GE(pad, 0);
    h.platformFrames(1);
    ASSERT_TRUE(h.platform().keyDown("SPACE"));
    ASSERT_TRUE(h.platform().padButton(pad, 0, true));
    h.platform().mouseDown();
    h.platformFrames(2);
    ASSERT_TRUE(FlxG::keys->pressed->get_SPACE());
    ASSERT_TRUE(FlxG::gamepads->anyPressed(0));
    ASSERT_TRUE(FlxG::mouse->get_pressed());

    platform::Lib::input().windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    h.platformFrames(1);
    EXPECT_FALSE(FlxG::keys->pressed->get_ANY());
    EXPECT_FALSE(FlxG::keys->justReleased->get_ANY());
    EXPECT_FALSE(FlxG::gamepads->anyButton());
    // The mouse hides its cursor and keeps its buttons until focus returns.
    EXPECT_FALSE(FlxG::mouse->visible);
    EXPECT_TRUE(FlxG::mouse->get_pressed());
    FlxG::mouse->onFocus();
    EXPECT_FALSE(FlxG::mouse->get_pressed());
    EXPECT_TRUE(FlxG::mouse->visible);
}

} // namespace
