#pragma once
// Puts input into SDL's event queue as if a device had produced it, so that injected input takes
// the same path as real input (tests, scripted runs). Key names are those of KeyTable.
#include <SDL.h>

#include <string_view>

#include "platform/input/VirtualGamepads.h"

namespace platform {

class InputInjector {
public:
    explicit InputInjector(Uint32 windowId = 0) : _windowId(windowId) {}

    // False for an unknown key name.
    bool key(std::string_view name, bool down);
    void key(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE);
    // Window coordinates.
    void mouseMove(int x, int y);
    // button: SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE or SDL_BUTTON_RIGHT, at the last position.
    void mouseButton(int button, bool down);
    void mouseWheel(int delta);
    // Normalised window coordinates (0 … 1).
    void touch(Uint32 type, SDL_FingerID finger, float x, float y);
    // A window event of this window (SDL_WINDOWEVENT_FOCUS_GAINED, _FOCUS_LOST, _LEAVE, …).
    void windowEvent(Uint8 event);

    VirtualGamepads& pads() { return _pads; }
    void setWindowId(Uint32 id) { _windowId = id; }

private:
    Uint32 _windowId;
    int _x = 0, _y = 0;
    Uint32 _buttons = 0;
    VirtualGamepads _pads;
};

} // namespace platform
