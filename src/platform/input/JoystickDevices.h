#pragma once
// Open joysticks and their small device ids: 0, 1, … in order of connection; the id of a
// disconnected device goes to the next device connected (the lowest free id first). Raw SDL
// joysticks are used, so buttons, axes and hats keep the device's own numbering.
#include <SDL.h>

#include <optional>
#include <vector>

namespace platform {

class JoystickDevices {
public:
    JoystickDevices() = default;
    ~JoystickDevices();
    JoystickDevices(const JoystickDevices&) = delete;
    JoystickDevices& operator=(const JoystickDevices&) = delete;

    // A device was attached (SDL device index); returns its id, or nothing when it cannot be opened.
    std::optional<int> added(int deviceIndex);
    // A device went away (SDL instance id); returns the id it had.
    std::optional<int> removed(SDL_JoystickID instance);
    // The id of an open device, by SDL instance id.
    std::optional<int> idOf(SDL_JoystickID instance) const;
    SDL_Joystick* joystick(SDL_JoystickID instance) const;
    int count() const { return static_cast<int>(_devices.size()); }
    void closeAll();

private:
    struct Device {
        SDL_JoystickID instance;
        SDL_Joystick* joystick;
        int id;
    };
    std::vector<Device> _devices;
};

} // namespace platform
