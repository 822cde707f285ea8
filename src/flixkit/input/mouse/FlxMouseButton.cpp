/*
 * One mouse button's state machine: onDown and onUp move the state as button events arrive, and
 * update, once per step, settles a state that was already read on the previous step. Update then
 * records the press position and time, or pushes a swipe on a release.
 */
#include "flixkit/input/mouse/FlxMouseButton.h"

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/input/FlxSwipe.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/util/FlxDestroyUtil.h"

namespace flixkit {

FlxMouseButton::FlxMouseButton(std::int32_t ID) : _ID(ID), _justPressedPosition(FlxPoint::get()) {}

void FlxMouseButton::update() {
    // A transient state lasts exactly one step. For example, onDown sets JUST_PRESSED; the next
    // update keeps it because last was RELEASED; the update after that sees it twice and turns it
    // into PRESSED.
    if (last == JUST_RELEASED && current == JUST_RELEASED)
        current = RELEASED;
    else if (last == JUST_PRESSED && current == JUST_PRESSED)
        current = PRESSED;
    else if (last == FAST_PRESS_RELEASE && current == FAST_PRESS_RELEASE)
        current = RELEASED;
    last = current;

    const Ref<FlxMouse>& mouse = FlxG::mouse;
    const double ticks = FlxG::game ? FlxG::game->ticks : 0;
    // A fast press and release records its press position and time here, but it never takes the
    // swipe branch below.
    if (current == JUST_PRESSED || current == FAST_PRESS_RELEASE) {
        if (_justPressedPosition && mouse) _justPressedPosition->set(mouse->screenX, mouse->screenY);
        _justPressedTimeInTicks = ticks;
    } else if (current == JUST_RELEASED && mouse) {
        // The swipe's id is the button id (LEFT is -1). It runs from the recorded press to the
        // current screen position on FlxG::camera.
        FlxG::swipes.push_back(std::make_shared<FlxSwipe>(
            _ID, _justPressedPosition, mouse->getScreenPosition(), _justPressedTimeInTicks));
    }
}

void FlxMouseButton::destroy() {
    _justPressedPosition = FlxDestroyUtil::put(_justPressedPosition);
}

void FlxMouseButton::onDown() {
    // RELEASED, JUST_RELEASED and FAST_PRESS_RELEASE are all below PRESSED, so they become
    // JUST_PRESSED. A repeated down while pressed only gives PRESSED.
    current = current < PRESSED ? JUST_PRESSED : PRESSED;
}

void FlxMouseButton::onUp() {
    // An up arriving before any update settled the press becomes FAST_PRESS_RELEASE. Otherwise
    // PRESSED gives JUST_RELEASED, and states at or below RELEASED stay RELEASED.
    if (current == JUST_PRESSED)
        current = FAST_PRESS_RELEASE;
    else
        current = current > RELEASED ? JUST_RELEASED : RELEASED;
}

void FlxMouseButton::reset() {
    current = last = RELEASED;
}

bool FlxMouseButton::pressed() const {
    // FAST_PRESS_RELEASE is negative, so a fast press and release never reads as pressed.
    return current > RELEASED;
}

bool FlxMouseButton::justPressed() const {
    return current == JUST_PRESSED || current == FAST_PRESS_RELEASE;
}

bool FlxMouseButton::justReleased() const {
    return current == JUST_RELEASED || current == FAST_PRESS_RELEASE;
}

} // namespace flixkit
