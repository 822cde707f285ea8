/*
 * Moves a button's state on each platform event and saves the prior state in last, so
 * FlxGamepad::update can tell a fresh change from one already seen.
 */
#include "flixkit/input/gamepad/FlxGamepadButton.h"

#include "flixkit/input/keyboard/FlxKey.h"

namespace flixkit {

void FlxGamepadButton::reset() {
    current = last = FlxKey::RELEASED;
}

void FlxGamepadButton::release() {
    last = current;
    current = current > FlxKey::RELEASED ? FlxKey::JUST_RELEASED : FlxKey::RELEASED;
}

void FlxGamepadButton::press() {
    last = current;
    current = current > FlxKey::RELEASED ? FlxKey::PRESSED : FlxKey::JUST_PRESSED;
}

} // namespace flixkit
