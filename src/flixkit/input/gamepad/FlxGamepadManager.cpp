/*
 * Turns the stage's joystick events into per-device FlxGamepad state and answers queries across
 * all pads. Each handler looks its pad up through getByID. That call creates the pad on first use
 * and records it as lastActive, and as firstActive when none is set. update() and reset() just
 * forward to every stored pad. destroy() unhooks the listeners first, then destroys the pads and
 * sets _destroyed, so later lookups hand out pads that are never stored.
 */
#include "flixkit/input/gamepad/FlxGamepadManager.h"

#include <cmath>

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"

namespace flixkit {

namespace {

// Keeps a value exactly equal to the dead zone, unlike FlxGamepad::getAxisValue; it is used only
// for hat and ball, which are stored already filtered.
double outsideDeadZone(double value, double deadZone) {
    return std::abs(value) < deadZone ? 0 : value;
}

} // namespace

FlxGamepadManager::FlxGamepadManager() {
    using platform::EventListener;
    using platform::JoystickEvent;
    // bind must come first, since it removes every listener added before it; with no stage, the
    // adds register nothing.
    _listeners.bind(FlxG::get_stage());
    _listeners.add(JoystickEvent::AXIS_MOVE, EventListener::method(this, &FlxGamepadManager::handleAxisMove));
    _listeners.add(JoystickEvent::BALL_MOVE, EventListener::method(this, &FlxGamepadManager::handleBallMove));
    _listeners.add(JoystickEvent::BUTTON_DOWN,
                   EventListener::method(this, &FlxGamepadManager::handleButtonDown));
    _listeners.add(JoystickEvent::BUTTON_UP, EventListener::method(this, &FlxGamepadManager::handleButtonUp));
    _listeners.add(JoystickEvent::HAT_MOVE, EventListener::method(this, &FlxGamepadManager::handleHatMove));
}

FlxGamepadManager::~FlxGamepadManager() = default;

Ref<FlxGamepad> FlxGamepadManager::getByID(std::int32_t GamepadID) {
    Ref<FlxGamepad> pad;
    if (GamepadID >= 0 && static_cast<std::size_t>(GamepadID) < _gamepads.size())
        pad = _gamepads[static_cast<std::size_t>(GamepadID)];
    if (!pad) {
        pad = std::make_shared<FlxGamepad>(GamepadID, globalDeadZone);
        // Negative ids are never stored, so calling getByID(-1) twice gives two different pads.
        if (GamepadID >= 0 && !_destroyed) {
            const auto slot = static_cast<std::size_t>(GamepadID);
            if (slot >= _gamepads.size()) _gamepads.resize(slot + 1);
            _gamepads[slot] = pad;
        }
    }
    // After destroy, firstActive and lastActive stay null.
    if (_destroyed) return pad;
    if (!firstActive) firstActive = pad;
    lastActive = pad;
    return pad;
}

// Appends to the given vector, so any entries it already holds stay in front.
std::vector<std::int32_t> FlxGamepadManager::getActiveGamepadIDs(std::vector<std::int32_t> IDsArray) {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->anyInput()) IDsArray.push_back(pad->id);
    return IDsArray;
}

std::vector<Ref<FlxGamepad>> FlxGamepadManager::getActiveGamepads(std::vector<Ref<FlxGamepad>> GamepadArray) {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->anyInput()) GamepadArray.push_back(pad);
    return GamepadArray;
}

std::int32_t FlxGamepadManager::getFirstActiveGamepadID() {
    const Ref<FlxGamepad> pad = getFirstActiveGamepad();
    return pad ? pad->id : -1;
}

Ref<FlxGamepad> FlxGamepadManager::getFirstActiveGamepad() {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->anyInput()) return pad;
    return nullptr;
}

bool FlxGamepadManager::anyButton() {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->anyButton()) return true;
    return false;
}

bool FlxGamepadManager::anyInput() {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->anyInput()) return true;
    return false;
}

bool FlxGamepadManager::anyPressed(std::int32_t ButtonID) {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->pressed(ButtonID)) return true;
    return false;
}
bool FlxGamepadManager::anyJustPressed(std::int32_t ButtonID) {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->justPressed(ButtonID)) return true;
    return false;
}
bool FlxGamepadManager::anyJustReleased(std::int32_t ButtonID) {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad && pad->justReleased(ButtonID)) return true;
    return false;
}

void FlxGamepadManager::destroy() {
    _listeners.removeAll();
    for (Ref<FlxGamepad>& pad : _gamepads) pad = FlxDestroyUtil::destroy(pad);
    _gamepads.clear();
    firstActive = nullptr;
    lastActive = nullptr;
    _destroyed = true;
}

void FlxGamepadManager::reset() {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad) pad->reset();
}

void FlxGamepadManager::handleButtonDown(platform::JoystickEvent& FlashEvent) {
    // getButton never returns null; a negative button id presses a fresh button that nothing
    // keeps, so that press is lost.
    getByID(FlashEvent.device)->getButton(FlashEvent.id)->press();
}

void FlxGamepadManager::handleButtonUp(platform::JoystickEvent& FlashEvent) {
    getByID(FlashEvent.device)->getButton(FlashEvent.id)->release();
}

void FlxGamepadManager::handleAxisMove(platform::JoystickEvent& FlashEvent) {
    // Replaces the whole axis vector, so its size follows the event; the dead zone applies only
    // when a value is read through getAxisValue.
    getByID(FlashEvent.device)->axis = FlashEvent.axis;
}

void FlxGamepadManager::handleBallMove(platform::JoystickEvent& FlashEvent) {
    const Ref<FlxGamepad> pad = getByID(FlashEvent.device);
    // Skips a pad whose ball point is empty rather than recreating it.
    if (!pad->ball) return;
    pad->ball->x = outsideDeadZone(FlashEvent.x, pad->deadZone);
    pad->ball->y = outsideDeadZone(FlashEvent.y, pad->deadZone);
}

void FlxGamepadManager::handleHatMove(platform::JoystickEvent& FlashEvent) {
    const Ref<FlxGamepad> pad = getByID(FlashEvent.device);
    if (!pad->hat) return;
    pad->hat->x = outsideDeadZone(FlashEvent.x, pad->deadZone);
    pad->hat->y = outsideDeadZone(FlashEvent.y, pad->deadZone);
}

void FlxGamepadManager::update() {
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad) pad->update();
}

void FlxGamepadManager::onFocus() {}

void FlxGamepadManager::onFocusLost() {
    // Drops every pad to rest, so a button that was down when focus went does not read as down
    // afterwards.
    reset();
}

std::int32_t FlxGamepadManager::get_numActiveGamepads() {
    // Counts stored slots, not pads with input: seeing devices 0 and 3 gives 2, with a vector of
    // size 4.
    std::int32_t count = 0;
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad) ++count;
    return count;
}

double FlxGamepadManager::set_globalDeadZone(double DeadZone) {
    globalDeadZone = DeadZone;
    // Pads made later get the value through getByID, but FlxGamepad's constructor ignores 0. So
    // after setting 0, old pads use 0 and new ones use 0.15.
    for (const Ref<FlxGamepad>& pad : _gamepads)
        if (pad) pad->deadZone = DeadZone;
    return DeadZone;
}

} // namespace flixkit
