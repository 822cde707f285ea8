#pragma once
// One gamepad (one platform joystick device): its buttons by raw id in the shared input state, its
// raw axis values read through a dead zone, and its hat and ball as points. Button ids the pad has
// never reported answer false; axis ids out of range answer 0.
#include <cstdint>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/input/gamepad/FlxGamepadButton.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class FlxGamepad : public IFlxDestroyable {
public:
    static constexpr std::int32_t JUST_RELEASED = -1;
    static constexpr std::int32_t RELEASED = 0;
    static constexpr std::int32_t PRESSED = 1;
    static constexpr std::int32_t JUST_PRESSED = 2;

    explicit FlxGamepad(std::int32_t ID, double GlobalDeadZone = 0);
    ~FlxGamepad() override;
    FlxGamepad(const FlxGamepad&) = delete;
    FlxGamepad& operator=(const FlxGamepad&) = delete;

    std::int32_t id;
    // Indexed by button id; empty slots for buttons never seen.
    std::vector<Ref<FlxGamepadButton>> buttons;
    double deadZone = 0.15;
    // x: left < 0 < right; y: up < 0 < down.
    Ref<FlxPoint> hat;
    Ref<FlxPoint> ball;
    // Raw values by axis id, no dead zone applied.
    std::vector<double> axis;

    // The button at that id, made and kept when missing. Never null: a negative id gets a fresh
    // button that is not kept.
    virtual Ref<FlxGamepadButton> getButton(std::int32_t ButtonID);
    virtual void update();
    virtual void reset();
    void destroy() override;
    // The button's state is exactly Status.
    virtual bool checkStatus(std::int32_t ButtonID, std::int32_t Status);
    virtual bool anyPressed(const std::vector<std::int32_t>& ButtonIDArray);
    virtual bool anyJustPressed(const std::vector<std::int32_t>& ButtonIDArray);
    virtual bool anyJustReleased(const std::vector<std::int32_t>& ButtonIDArray);
    // Down (PRESSED or JUST_PRESSED).
    virtual bool pressed(std::int32_t ButtonID);
    virtual bool justPressed(std::int32_t ButtonID);
    virtual bool justReleased(std::int32_t ButtonID);
    // -1 when no button passes.
    virtual std::int32_t firstPressedButtonID();
    virtual std::int32_t firstJustPressedButtonID();
    virtual std::int32_t firstJustReleasedButtonID();
    virtual double getAxis(std::int32_t AxisID);
    virtual double getXAxis(std::int32_t AxisID);
    virtual double getYAxis(std::int32_t AxisID);
    // Some button is down.
    virtual bool anyButton();
    // Some button down, or any raw axis, hat or ball value not 0.
    virtual bool anyInput();
    // The axis value when its magnitude is beyond deadZone, else 0.
    virtual double getAxisValue(std::int32_t AxisID);
    virtual bool get_dpadUp();
    virtual bool get_dpadDown();
    virtual bool get_dpadLeft();
    virtual bool get_dpadRight();

private:
    const FlxGamepadButton* buttonAt(std::int32_t ButtonID) const;
    std::int32_t firstButton(bool (FlxGamepad::*test)(std::int32_t));
};

} // namespace flixkit
