/*
 * Keeps one record per open SDL joystick, tying its SDL instance id to a small id that added hands
 * out and removed takes back. idOf and joystick look records up by instance id, and closeAll,
 * which the destructor also runs, drops every record.
 */
#include "platform/input/JoystickDevices.h"

#include <algorithm>

namespace platform {

JoystickDevices::~JoystickDevices() {
    closeAll();
}

void JoystickDevices::closeAll() {
    // Joysticks are closed only while SDL's joystick subsystem is still up; the records are
    // dropped either way.
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        for (auto& d : _devices) SDL_JoystickClose(d.joystick);
    _devices.clear();
}

std::optional<int> JoystickDevices::added(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device already open under the same instance id keeps its id and is not opened a second
    // time.
    if (instance >= 0)
        if (auto existing = idOf(instance)) return existing;
    SDL_Joystick* joy = SDL_JoystickOpen(deviceIndex);
    if (!joy) return std::nullopt;
    int id = 0;
    while (std::any_of(_devices.begin(), _devices.end(), [&](const Device& d) { return d.id == id; })) ++id;
    _devices.push_back({SDL_JoystickInstanceID(joy), joy, id});
    return id;
}

std::optional<int> JoystickDevices::removed(SDL_JoystickID instance) {
    for (auto it = _devices.begin(); it != _devices.end(); ++it) {
        if (it->instance == instance) {
            const int id = it->id;
            SDL_JoystickClose(it->joystick);
            _devices.erase(it);
            return id;
        }
    }
    return std::nullopt;
}

std::optional<int> JoystickDevices::idOf(SDL_JoystickID instance) const {
    for (const auto& d : _devices)
        if (d.instance == instance) return d.id;
    return std::nullopt;
}

SDL_Joystick* JoystickDevices::joystick(SDL_JoystickID instance) const {
    for (const auto& d : _devices)
        if (d.instance == instance) return d.joystick;
    return nullptr;
}

} // namespace platform
