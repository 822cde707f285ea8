/*
 * Builds SDL events field by field and pushes them onto SDL's queue, stamping each with
 * SDL_GetTicks and the configured window id. The injector remembers the last pointer position and
 * the held-button mask, so later motion and button events carry coordinates and button state that
 * agree with earlier ones.
 */
#include "platform/input/InputInjector.h"

#include "platform/input/KeyTable.h"

namespace platform {

bool InputInjector::key(std::string_view name, bool down) {
    const auto k = KeyTable::keyForName(name);
    if (!k) return false;
    // A key sent by name carries no modifiers.
    key(*k, down);
    return true;
}

void InputInjector::key(SDL_Keycode k, bool down, Uint16 modifiers) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = _windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = 0;
    e.key.keysym.sym = k;
    // The scancode is derived from the keycode through the current layout, so consumers reading
    // either field see a matching key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

void InputInjector::mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = _windowId;
    e.motion.state = _buttons;
    e.motion.x = x;
    e.motion.y = y;
    // Relative motion is measured from the previous injected position, which starts at (0, 0):
    // moving to (10, 4) and then (12, 1) gives xrel 2, yrel −3.
    e.motion.xrel = x - _x;
    e.motion.yrel = y - _y;
    _x = x;
    _y = y;
    SDL_PushEvent(&e);
}

void InputInjector::mouseButton(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = _windowId;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = _x;
    e.button.y = _y;
    // The mask changes after this event is filled but before it is pushed; the next mouseMove
    // reports the new mask as motion.state.
    if (down)
        _buttons |= SDL_BUTTON(button);
    else
        _buttons &= ~SDL_BUTTON(button);
    SDL_PushEvent(&e);
}

void InputInjector::mouseWheel(int delta) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.timestamp = SDL_GetTicks();
    e.wheel.windowID = _windowId;
    e.wheel.y = delta;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void InputInjector::touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = _windowId;
    SDL_PushEvent(&e);
}

void InputInjector::windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.timestamp = SDL_GetTicks();
    e.window.windowID = _windowId;
    e.window.event = event;
    SDL_PushEvent(&e);
}

} // namespace platform
