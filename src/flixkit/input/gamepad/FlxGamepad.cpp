/*
 * Keeps one pad's button states in a vector indexed by button id, beside a raw axis array and the
 * hat and ball points; the vector grows the first time an id is pressed or released. The manager's
 * handlers write all of these as events arrive. update() then settles one-step states once per
 * step. The queries read buttons through buttonAt, which never grows the vector, so an unseen id
 * answers false.
 */
#include "flixkit/input/gamepad/FlxGamepad.h"

#include <cmath>

#include "flixkit/util/FlxDestroyUtil.h"

namespace flixkit {

// Six zeroed axes let ids 0 to 5 read 0 before the first axis event, and a GlobalDeadZone of 0
// leaves the default 0.15 in place.
FlxGamepad::FlxGamepad(std::int32_t ID, double GlobalDeadZone) : id(ID), axis(6, 0.0) {
    if (GlobalDeadZone != 0) deadZone = GlobalDeadZone;
    ball = FlxPoint::get();
    hat = FlxPoint::get();
}

FlxGamepad::~FlxGamepad() = default;

const FlxGamepadButton* FlxGamepad::buttonAt(std::int32_t ButtonID) const {
    if (ButtonID < 0 || static_cast<std::size_t>(ButtonID) >= buttons.size()) return nullptr;
    return buttons[static_cast<std::size_t>(ButtonID)].get();
}

Ref<FlxGamepadButton> FlxGamepad::getButton(std::int32_t ButtonID) {
    // A negative id has no slot: it gets a button of its own that nothing keeps.
    if (ButtonID < 0) return std::make_shared<FlxGamepadButton>(ButtonID);
    const auto slot = static_cast<std::size_t>(ButtonID);
    // Gaps fill with empty slots: a first id of 3 gives size 4, with slots 0 to 2 null.
    if (slot >= buttons.size()) buttons.resize(slot + 1);
    if (!buttons[slot]) buttons[slot] = std::make_shared<FlxGamepadButton>(ButtonID);
    return buttons[slot];
}

void FlxGamepad::update() {
    for (const Ref<FlxGamepadButton>& button : buttons) {
        if (!button) continue;
        // A state settles only once last already holds it. After press(), last is RELEASED, so the
        // first update just copies JUST_PRESSED into last and the second turns it into PRESSED.
        if (button->last == JUST_RELEASED && button->current == JUST_RELEASED)
            button->current = RELEASED;
        else if (button->last == JUST_PRESSED && button->current == JUST_PRESSED)
            button->current = PRESSED;
        button->last = button->current;
    }
}

// Vector sizes are kept; only the values go back to rest.
void FlxGamepad::reset() {
    for (const Ref<FlxGamepadButton>& button : buttons)
        if (button) button->reset();
    for (double& value : axis) value = 0;
    if (hat) hat->set(0, 0);
    if (ball) ball->set(0, 0);
}

// The readers below null-check hat and ball, which take whatever FlxDestroyUtil::put returns.
void FlxGamepad::destroy() {
    buttons.clear();
    axis.clear();
    hat = FlxDestroyUtil::put(hat);
    ball = FlxDestroyUtil::put(ball);
}

bool FlxGamepad::checkStatus(std::int32_t ButtonID, std::int32_t Status) {
    const FlxGamepadButton* button = buttonAt(ButtonID);
    return button && button->current == Status;
}

bool FlxGamepad::anyPressed(const std::vector<std::int32_t>& ButtonIDArray) {
    for (std::int32_t b : ButtonIDArray)
        if (pressed(b)) return true;
    return false;
}
bool FlxGamepad::anyJustPressed(const std::vector<std::int32_t>& ButtonIDArray) {
    for (std::int32_t b : ButtonIDArray)
        if (justPressed(b)) return true;
    return false;
}
bool FlxGamepad::anyJustReleased(const std::vector<std::int32_t>& ButtonIDArray) {
    for (std::int32_t b : ButtonIDArray)
        if (justReleased(b)) return true;
    return false;
}

bool FlxGamepad::pressed(std::int32_t ButtonID) {
    const FlxGamepadButton* button = buttonAt(ButtonID);
    return button && button->current > RELEASED;
}
bool FlxGamepad::justPressed(std::int32_t ButtonID) {
    return checkStatus(ButtonID, JUST_PRESSED);
}
bool FlxGamepad::justReleased(std::int32_t ButtonID) {
    return checkStatus(ButtonID, JUST_RELEASED);
}

// Scans slots in id order, so the lowest passing id wins; the member pointer still dispatches
// virtually.
std::int32_t FlxGamepad::firstButton(bool (FlxGamepad::*test)(std::int32_t)) {
    for (const Ref<FlxGamepadButton>& button : buttons)
        if (button && (this->*test)(button->id)) return button->id;
    return -1;
}
std::int32_t FlxGamepad::firstPressedButtonID() {
    return firstButton(&FlxGamepad::pressed);
}
std::int32_t FlxGamepad::firstJustPressedButtonID() {
    return firstButton(&FlxGamepad::justPressed);
}
std::int32_t FlxGamepad::firstJustReleasedButtonID() {
    return firstButton(&FlxGamepad::justReleased);
}

// All three read the same axis id through the dead zone; the X and Y names do not pick an axis.
double FlxGamepad::getAxis(std::int32_t AxisID) {
    return getAxisValue(AxisID);
}
double FlxGamepad::getXAxis(std::int32_t AxisID) {
    return getAxisValue(AxisID);
}
double FlxGamepad::getYAxis(std::int32_t AxisID) {
    return getAxisValue(AxisID);
}

bool FlxGamepad::anyButton() {
    for (const Ref<FlxGamepadButton>& button : buttons)
        if (button && button->current > RELEASED) return true;
    return false;
}

bool FlxGamepad::anyInput() {
    if (anyButton()) return true;
    for (double value : axis)
        if (value != 0) return true;
    if (ball && (ball->x != 0 || ball->y != 0)) return true;
    if (hat && (hat->x != 0 || hat->y != 0)) return true;
    return false;
}

double FlxGamepad::getAxisValue(std::int32_t AxisID) {
    if (AxisID < 0 || static_cast<std::size_t>(AxisID) >= axis.size()) return 0;
    const double value = axis[static_cast<std::size_t>(AxisID)];
    // The comparison is strict: with deadZone 0.15, a value of 0.15 reads 0 and -0.2 reads -0.2.
    return std::abs(value) > deadZone ? value : 0;
}

bool FlxGamepad::get_dpadUp() {
    return hat && hat->y < 0;
}
bool FlxGamepad::get_dpadDown() {
    return hat && hat->y > 0;
}
bool FlxGamepad::get_dpadLeft() {
    return hat && hat->x < 0;
}
bool FlxGamepad::get_dpadRight() {
    return hat && hat->x > 0;
}

} // namespace flixkit
