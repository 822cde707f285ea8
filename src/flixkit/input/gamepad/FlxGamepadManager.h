#pragma once
// The gamepad manager, FlxG::gamepads: one FlxGamepad per platform joystick device id, made the
// first time the device sends an event or is asked for. Pads are never removed: a device that goes
// away leaves its pad with its last states until the next reset, and a device that comes back (or a
// new one given the same id) drives the same pad.
//
// Game code: FlxG::gamepads->lastActive (or getByID(0) before any pad was seen), then the pad's
// justPressed(id), pressed(id), getAxisValue(0 / 1) and hat.
#include <cstdint>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/input/StageListeners.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/interfaces/IFlxInput.h"

namespace platform {
class JoystickEvent;
} // namespace platform

namespace flixkit {

class FlxGamepadManager : public Reflectable, public IFlxInput {
    FLX_CLASS_NAME(FlxGamepadManager)

public:
    FlxGamepadManager();
    ~FlxGamepadManager() override;
    FlxGamepadManager(const FlxGamepadManager&) = delete;
    FlxGamepadManager& operator=(const FlxGamepadManager&) = delete;

    // The first pad getByID ever returned, and the latest.
    Ref<FlxGamepad> firstActive;
    Ref<FlxGamepad> lastActive;
    double globalDeadZone = 0;
    // Indexed by device id.
    std::vector<Ref<FlxGamepad>> _gamepads;

    // The pad of the device, made when missing (a negative id makes a fresh pad each time); becomes
    // lastActive. Never null.
    virtual Ref<FlxGamepad> getByID(std::int32_t GamepadID);
    virtual std::vector<std::int32_t> getActiveGamepadIDs(std::vector<std::int32_t> IDsArray = {});
    virtual std::vector<Ref<FlxGamepad>> getActiveGamepads(std::vector<Ref<FlxGamepad>> GamepadArray = {});
    virtual std::int32_t getFirstActiveGamepadID();
    virtual Ref<FlxGamepad> getFirstActiveGamepad();
    virtual bool anyButton();
    virtual bool anyInput();
    virtual bool anyPressed(std::int32_t ButtonID);
    virtual bool anyJustPressed(std::int32_t ButtonID);
    virtual bool anyJustReleased(std::int32_t ButtonID);
    void destroy() override;
    void reset() override;
    virtual void handleButtonDown(platform::JoystickEvent& FlashEvent);
    virtual void handleButtonUp(platform::JoystickEvent& FlashEvent);
    virtual void handleAxisMove(platform::JoystickEvent& FlashEvent);
    virtual void handleBallMove(platform::JoystickEvent& FlashEvent);
    virtual void handleHatMove(platform::JoystickEvent& FlashEvent);
    void update() override;
    void onFocus() override;
    void onFocusLost() override;
    // Pads made so far, whatever their input.
    virtual std::int32_t get_numActiveGamepads();
    // Stored, and copied into every existing pad (0 included).
    virtual double set_globalDeadZone(double DeadZone);

private:
    bool _destroyed = false;
    StageListeners _listeners;
};

} // namespace flixkit
