#pragma once
// Turns SDL input events into platform events on the stage: keyboard, mouse (with the object under
// the pointer as target, bubbling up to the stage), touch and raw joystick events.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/JoystickDevices.h"

namespace platform {

class Stage;
class InteractiveObject;
class EventDispatcher;

class InputTranslator {
public:
    explicit InputTranslator(Stage& stage) : _stage(&stage) {}

    // Handles one SDL event; false when it is not an input event.
    bool handle(const SDL_Event& event);
    // The pointer left the window: "mouseLeave" on the stage.
    void mouseLeft();

    JoystickDevices& joysticks() { return _joysticks; }

private:
    void key(const SDL_KeyboardEvent& e);
    void mouseMove(double windowX, double windowY, bool buttonDown);
    void mouseButton(const SDL_MouseButtonEvent& e);
    void mouseWheel(const SDL_MouseWheelEvent& e);
    void touch(const SDL_TouchFingerEvent& e);
    void joystick(const SDL_Event& e);
    // Dispatches a mouse event of type at the current pointer position to the object under it.
    void dispatchMouse(const char* type, InteractiveObject* target, int delta = 0, bool buttonDown = false,
                       EventDispatcher* related = nullptr);
    InteractiveObject* targetAt(double stageX, double stageY);
    std::shared_ptr<EventDispatcher> lockOrNull(const std::weak_ptr<EventDispatcher>& w) { return w.lock(); }
    int touchPointId(SDL_FingerID finger, bool create);

    Stage* _stage;
    JoystickDevices _joysticks;
    std::weak_ptr<EventDispatcher> _over;       // the object the pointer is over
    std::weak_ptr<EventDispatcher> _pressed[3]; // where each button went down (left, middle, right)
    bool _buttonDown = false;
    struct Finger {
        SDL_FingerID finger;
        int id;
    };
    std::vector<Finger> _fingers;
};

} // namespace platform
