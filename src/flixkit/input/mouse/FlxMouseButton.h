#pragma once
// One mouse button's state: the shared input state plus FAST_PRESS_RELEASE for a press and release
// between two steps (read as just pressed and just released, not pressed). The step that reads the
// release adds a swipe to FlxG::swipes.
#include <cstdint>

#include "flixkit/Ref.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class FlxMouseButton : public IFlxDestroyable {
public:
    // Button ids (the ids of their swipes).
    static constexpr std::int32_t LEFT = -1;
    static constexpr std::int32_t MIDDLE = -2;
    static constexpr std::int32_t RIGHT = -3;
    // States.
    static constexpr std::int32_t FAST_PRESS_RELEASE = -2;
    static constexpr std::int32_t JUST_RELEASED = -1;
    static constexpr std::int32_t RELEASED = 0;
    static constexpr std::int32_t PRESSED = 1;
    static constexpr std::int32_t JUST_PRESSED = 2;

    explicit FlxMouseButton(std::int32_t ID);
    ~FlxMouseButton() override = default;

    std::int32_t current = RELEASED;
    std::int32_t last = RELEASED;
    std::int32_t _ID;
    // The mouse's screen position at the step that read the press.
    Ref<FlxPoint> _justPressedPosition;
    double _justPressedTimeInTicks = 0;

    virtual void update();
    void destroy() override;
    virtual void onDown();
    virtual void onUp();
    virtual void reset();
    virtual bool pressed() const;
    virtual bool justPressed() const;
    virtual bool justReleased() const;
};

} // namespace flixkit
