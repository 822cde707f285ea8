/*
 * Turns SDL input events into stage events: handle sorts them by type, keyboard and joystick
 * events go straight to the stage, and pointer and touch events are hit-tested to find a target.
 * State kept across events: the object under the pointer (for mouseOver and mouseOut), the pressed
 * object per button (for click), the left-button flag, the finger-to-id list and the joystick id
 * registry. Targets are held weakly between events and strongly during dispatch.
 */
#include "platform/input/InputTranslator.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/KeyTable.h"
#include "platform/render/DisplayListWalker.h"

namespace platform {

namespace {

// Maps SDL's signed 16-bit axis range onto −1 … 1: negatives divide by 32768, so −32768 gives −1,
// positives by 32767, so 32767 gives 1.
double axisValue(Sint16 v) {
    return v < 0 ? std::max(-1.0, v / 32768.0) : v / 32767.0;
}

} // namespace

bool InputTranslator::handle(const SDL_Event& e) {
    // Returns false for every other event type, so the caller can handle it.
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(e.key);
        return true;
    case SDL_MOUSEMOTION:
        // Any held button (state non-zero) counts as buttonDown here, while mouseButton tracks
        // only the left one.
        mouseMove(e.motion.x, e.motion.y, e.motion.state != 0);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(e.button);
        return true;
    case SDL_MOUSEWHEEL:
        mouseWheel(e.wheel);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        touch(e.tfinger);
        return true;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYHATMOTION:
    case SDL_JOYBALLMOTION:
        joystick(e);
        return true;
    default:
        return false;
    }
}

void InputTranslator::key(const SDL_KeyboardEvent& e) {
    // Modifier flags come from the event's own keysym, not from the live state that dispatchMouse
    // reads.
    const KeyInfo info = KeyTable::translate(e.keysym.sym, e.keysym.scancode);
    const Uint16 mod = e.keysym.mod;
    KeyboardEvent event(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, false,
                        info.charCode, info.keyCode, info.keyLocation, (mod & KMOD_CTRL) != 0,
                        (mod & KMOD_ALT) != 0, (mod & KMOD_SHIFT) != 0);
    _stage->dispatchEvent(event);
}

InteractiveObject* InputTranslator::targetAt(double stageX, double stageY) {
    InteractiveObject* t = DisplayListWalker::pointerTarget(*_stage, Point(stageX, stageY));
    return t ? t : _stage;
}

void InputTranslator::dispatchMouse(const char* type, InteractiveObject* target, int delta, bool buttonDown,
                                    EventDispatcher* related) {
    if (!target) target = _stage;
    // A strong reference keeps the target alive while listeners run, even if one removes it; lock
    // gives null for an object not owned by a shared_ptr.
    auto keep = target->weak_from_this().lock();
    const SDL_Keymod mod = SDL_GetModState();
    // Coordinates come from the stored pointer position, so the wheel event too is placed where
    // the pointer last moved or pressed.
    const Point local = target->globalToLocal(Point(_stage->pointerX(), _stage->pointerY()));
    MouseEvent event(type, true, false, local.x, local.y, dynamic_cast<DisplayObject*>(related),
                     (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_SHIFT) != 0, buttonDown,
                     delta);
    event.stageX = _stage->pointerX();
    event.stageY = _stage->pointerY();
    target->dispatchEvent(event);
}

void InputTranslator::mouseMove(double wx, double wy, bool buttonDown) {
    const Point p = _stage->windowToStage(wx, wy);
    _stage->setPointer(p.x, p.y);
    InteractiveObject* target = targetAt(p.x, p.y);
    auto previous = _over.lock();
    if (previous.get() != target) {
        // If the previous object was destroyed, lock gives null and only mouseOver is sent, with a
        // null relatedObject.
        auto* old = dynamic_cast<InteractiveObject*>(previous.get());
        // The old object may have left the stage meanwhile: it gets no mouseOut then.
        if (old && old->stage() == _stage) dispatchMouse(MouseEvent::MOUSE_OUT, old, 0, buttonDown, target);
        // Order per change: mouseOut with the new target as related object, then mouseOver with
        // the old one; mouseMove follows on every call.
        dispatchMouse(MouseEvent::MOUSE_OVER, target, 0, buttonDown, old);
        _over = target->weak_from_this();
    }
    dispatchMouse(MouseEvent::MOUSE_MOVE, target, 0, buttonDown);
}

void InputTranslator::mouseButton(const SDL_MouseButtonEvent& e) {
    const Point p = _stage->windowToStage(e.x, e.y);
    _stage->setPointer(p.x, p.y);
    int slot;
    const char *down, *up, *click;
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        slot = 0, down = MouseEvent::MOUSE_DOWN, up = MouseEvent::MOUSE_UP, click = MouseEvent::CLICK;
        break;
    case SDL_BUTTON_MIDDLE:
        slot = 1, down = MouseEvent::MIDDLE_MOUSE_DOWN, up = MouseEvent::MIDDLE_MOUSE_UP,
        click = MouseEvent::MIDDLE_CLICK;
        break;
    case SDL_BUTTON_RIGHT:
        slot = 2, down = MouseEvent::RIGHT_MOUSE_DOWN, up = MouseEvent::RIGHT_MOUSE_UP,
        click = MouseEvent::RIGHT_CLICK;
        break;
    default:
        return;
    }
    InteractiveObject* target = targetAt(p.x, p.y);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (slot == 0) _buttonDown = true;
        // Each button has its own slot, so left and right presses can wait for their clicks at the
        // same time.
        _pressed[slot] = target->weak_from_this();
        dispatchMouse(down, target, 0, _buttonDown);
    } else {
        if (slot == 0) _buttonDown = false;
        dispatchMouse(up, target, 0, _buttonDown);
        auto pressed = _pressed[slot].lock();
        _pressed[slot].reset();
        // A click needs press and release on the same object, still on the stage; the slot is
        // cleared first, so a second release gives no click. Press on A, release on B: mouseUp on
        // B, no click.
        if (pressed && pressed.get() == target && target->stage() == _stage)
            dispatchMouse(click, target, 0, false);
    }
}

void InputTranslator::mouseWheel(const SDL_MouseWheelEvent& e) {
    int delta = e.y;
    // Flipped wheels are negated so positive delta means away from the user either way; a zero y,
    // as in a purely horizontal scroll, sends nothing.
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
    if (delta == 0) return;
    dispatchMouse(MouseEvent::MOUSE_WHEEL, targetAt(_stage->pointerX(), _stage->pointerY()), delta,
                  _buttonDown);
}

void InputTranslator::mouseLeft() {
    // Goes to the stage only, without bubbling; handle never calls it.
    Event event(Event::MOUSE_LEAVE, false, false);
    _stage->dispatchEvent(event);
}

int InputTranslator::touchPointId(SDL_FingerID finger, bool create) {
    for (const auto& f : _fingers)
        if (f.finger == finger) return f.id;
    if (!create) return -1;
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    _fingers.push_back({finger, id});
    return id;
}

void InputTranslator::touch(const SDL_TouchFingerEvent& e) {
    const bool begin = e.type == SDL_FINGERDOWN;
    const int id = touchPointId(e.fingerId, begin);
    // A move or lift from a finger whose begin was never seen has no id and is dropped.
    if (id < 0) return;
    const Point p = _stage->windowToStage(e.x * _stage->windowWidth(), e.y * _stage->windowHeight());
    const char* type = begin                    ? TouchEvent::TOUCH_BEGIN
                       : e.type == SDL_FINGERUP ? TouchEvent::TOUCH_END
                                                : TouchEvent::TOUCH_MOVE;
    InteractiveObject* target = targetAt(p.x, p.y);
    auto keep = target->weak_from_this().lock();
    const Point local = target->globalToLocal(p);
    // Primary only while exactly one finger is tracked, the current one included, since a lifting
    // finger is still in the list here.
    TouchEvent event(type, true, false, id, _fingers.size() == 1, local.x, local.y);
    event.stageX = p.x;
    event.stageY = p.y;
    event.pressure = e.pressure;
    if (e.type == SDL_FINGERUP)
        std::erase_if(_fingers, [&](const Finger& f) { return f.finger == e.fingerId; });
    target->dispatchEvent(event);
}

void InputTranslator::joystick(const SDL_Event& e) {
    if (e.type == SDL_JOYDEVICEADDED) {
        // When the registry yields no id, nothing is dispatched.
        if (auto id = _joysticks.added(e.jdevice.which)) {
            JoystickEvent event(JoystickEvent::DEVICE_ADDED, false, false, *id);
            _stage->dispatchEvent(event);
        }
        return;
    }
    if (e.type == SDL_JOYDEVICEREMOVED) {
        if (auto id = _joysticks.removed(e.jdevice.which)) {
            JoystickEvent event(JoystickEvent::DEVICE_REMOVED, false, false, *id);
            _stage->dispatchEvent(event);
        }
        return;
    }
    SDL_JoystickID instance = 0;
    switch (e.type) {
    case SDL_JOYAXISMOTION:
        instance = e.jaxis.which;
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        instance = e.jbutton.which;
        break;
    case SDL_JOYHATMOTION:
        instance = e.jhat.which;
        break;
    case SDL_JOYBALLMOTION:
        instance = e.jball.which;
        break;
    default:
        return;
    }
    // Events from instances without a small device id are dropped.
    const auto device = _joysticks.idOf(instance);
    if (!device) return;
    switch (e.type) {
    case SDL_JOYAXISMOTION: {
        JoystickEvent event(JoystickEvent::AXIS_MOVE, false, false, *device, e.jaxis.axis,
                            axisValue(e.jaxis.value));
        SDL_Joystick* joy = _joysticks.joystick(instance);
        const int n = joy ? SDL_JoystickNumAxes(joy) : 0;
        // Every axis is filled with its current value; the moved axis takes the event's value
        // rather than a re-read one.
        for (int i = 0; i < n; ++i)
            event.axis.push_back(i == e.jaxis.axis ? axisValue(e.jaxis.value)
                                                   : axisValue(SDL_JoystickGetAxis(joy, i)));
        // Without an open joystick (n = 0) the vector is padded with zeros up to the moved axis,
        // which gets x: axis 2 gives [0, 0, x].
        if (event.axis.size() <= e.jaxis.axis)
            event.axis.resize(e.jaxis.axis + 1u, 0.0), event.axis[e.jaxis.axis] = event.x;
        _stage->dispatchEvent(event);
        break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        JoystickEvent event(e.type == SDL_JOYBUTTONDOWN ? JoystickEvent::BUTTON_DOWN
                                                        : JoystickEvent::BUTTON_UP,
                            false, false, *device, e.jbutton.button);
        _stage->dispatchEvent(event);
        break;
    }
    case SDL_JOYHATMOTION: {
        const Uint8 v = e.jhat.value;
        // Left and up win if opposite bits arrive together; diagonals combine, so SDL_HAT_RIGHTUP
        // gives x = 1, y = −1.
        const double hx = (v & SDL_HAT_LEFT) ? -1.0 : (v & SDL_HAT_RIGHT) ? 1.0 : 0.0;
        const double hy = (v & SDL_HAT_UP) ? -1.0 : (v & SDL_HAT_DOWN) ? 1.0 : 0.0;
        JoystickEvent event(JoystickEvent::HAT_MOVE, false, false, *device, e.jhat.hat, hx, hy);
        _stage->dispatchEvent(event);
        break;
    }
    case SDL_JOYBALLMOTION: {
        JoystickEvent event(JoystickEvent::BALL_MOVE, false, false, *device, e.jball.ball, e.jball.xrel,
                            e.jball.yrel);
        _stage->dispatchEvent(event);
        break;
    }
    default:
        break;
    }
}

} // namespace platform
