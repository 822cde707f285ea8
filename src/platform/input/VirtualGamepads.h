#pragma once
// Gamepads made of software (SDL virtual joysticks), for tests and scripted input. Their buttons,
// axes and hats reach the program exactly as a real device's do: SDL turns the values set here
// into joystick events when it next pumps its event queue.
#include <SDL.h>

#include <vector>

namespace platform {

class VirtualGamepads {
public:
    VirtualGamepads() = default;
    ~VirtualGamepads();
    VirtualGamepads(const VirtualGamepads&) = delete;
    VirtualGamepads& operator=(const VirtualGamepads&) = delete;

    // Attaches a new pad and returns its index among the virtual pads (0, 1, …); −1 on failure.
    int attach(int axes = 6, int buttons = 16, int hats = 1);
    int count() const { return static_cast<int>(_pads.size()); }
    // Each returns false for a pad, button, axis or hat that does not exist.
    bool setButton(int pad, int button, bool down);
    // value −1 … 1
    bool setAxis(int pad, int axis, double value);
    // x −1 left … 1 right, y −1 up … 1 down
    bool setHat(int pad, int hat, int x, int y);
    void detachAll();

private:
    std::vector<SDL_Joystick*> _pads;
};

} // namespace platform
