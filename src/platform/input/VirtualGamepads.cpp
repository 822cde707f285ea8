/*
 * Keeps the SDL virtual joysticks it attached and opened in a list whose position is the pad
 * number every setter takes. Setters check the pad and the control's range against that joystick's
 * counts before passing the value to SDL. detachAll, also run by the destructor, closes and
 * detaches each pad, then empties the list.
 */
#include "platform/input/VirtualGamepads.h"

#include <algorithm>
#include <cmath>

namespace platform {

VirtualGamepads::~VirtualGamepads() {
    detachAll();
}

int VirtualGamepads::attach(int axes, int buttons, int hats) {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return -1;
    // A plain joystick type: every axis rests at 0 (a game controller's triggers would rest at −1).
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
    if (index < 0) return -1;
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    if (!joy) return -1;
    _pads.push_back(joy);
    // The pad number is the list position, not SDL's device index: the second successful attach
    // returns 1.
    return static_cast<int>(_pads.size()) - 1;
}

bool VirtualGamepads::setButton(int pad, int button, bool down) {
    if (pad < 0 || pad >= count()) return false;
    SDL_Joystick* j = _pads[static_cast<std::size_t>(pad)];
    if (button < 0 || button >= SDL_JoystickNumButtons(j)) return false;
    return SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool VirtualGamepads::setAxis(int pad, int axis, double value) {
    if (pad < 0 || pad >= count()) return false;
    SDL_Joystick* j = _pads[static_cast<std::size_t>(pad)];
    if (axis < 0 || axis >= SDL_JoystickNumAxes(j) || std::isnan(value)) return false;
    // Negative values scale by 32768 and positive ones by 32767, so −1 gives −32768, 1 gives 32767
    // and 0.5 gives 16384.
    value = std::clamp(value, -1.0, 1.0);
    const auto raw =
        static_cast<Sint16>(value < 0 ? std::lround(value * 32768.0) : std::lround(value * 32767.0));
    return SDL_JoystickSetVirtualAxis(j, axis, raw) == 0;
}

bool VirtualGamepads::setHat(int pad, int hat, int x, int y) {
    if (pad < 0 || pad >= count()) return false;
    SDL_Joystick* j = _pads[static_cast<std::size_t>(pad)];
    if (hat < 0 || hat >= SDL_JoystickNumHats(j)) return false;
    Uint8 v = SDL_HAT_CENTERED;
    // Both axes combine into a diagonal: x 1 with y −1 gives RIGHT|UP.
    if (x < 0) v |= SDL_HAT_LEFT;
    if (x > 0) v |= SDL_HAT_RIGHT;
    if (y < 0) v |= SDL_HAT_UP;
    if (y > 0) v |= SDL_HAT_DOWN;
    return SDL_JoystickSetVirtualHat(j, hat, v) == 0;
}

void VirtualGamepads::detachAll() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) {
        for (SDL_Joystick* j : _pads) {
            // The instance ID is read before closing, since the handle is gone afterwards;
            // detaching needs a device index, found by matching that ID.
            const SDL_JoystickID instance = SDL_JoystickInstanceID(j);
            SDL_JoystickClose(j);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
                    SDL_JoystickDetachVirtual(i);
                    break;
                }
            }
        }
    }
    _pads.clear();
}

} // namespace platform
