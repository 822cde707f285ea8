#pragma once
// Shared by the input tests: platform events made by hand, and a fixture that puts the engine's
// input globals back after each test.
#include <gtest/gtest.h>

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"

namespace inputtest {

inline platform::KeyboardEvent keyEvent(bool down, int keyCode, int charCode = 0) {
    return platform::KeyboardEvent(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP,
                                   true, false, charCode, keyCode);
}

// Keeps FlxG::keys and FlxG::sound as they were.
class InputGlobals : public ::testing::Test {
protected:
    void SetUp() override {
        _keys = flixkit::FlxG::keys;
        _sound = flixkit::FlxG::sound;
    }
    void TearDown() override {
        flixkit::FlxG::keys = _keys;
        flixkit::FlxG::sound = _sound;
    }

private:
    flixkit::Ref<flixkit::FlxKeyboard> _keys;
    flixkit::Ref<flixkit::SoundFrontEnd> _sound;
};

} // namespace inputtest
