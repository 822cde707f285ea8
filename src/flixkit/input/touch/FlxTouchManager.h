#pragma once
// The touch manager, FlxG::touches: one FlxTouch per finger on the screen, listed in the order the
// fingers began. A lifted finger's touch stays listed one more step (reading RELEASED) and is then
// retired for reuse by a later finger.
#include <cstdint>
#include <map>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/input/StageListeners.h"
#include "flixkit/input/touch/FlxTouch.h"
#include "flixkit/interfaces/IFlxInput.h"

namespace platform {
class TouchEvent;
} // namespace platform

namespace flixkit {

class FlxTouchManager : public Reflectable, public IFlxInput {
    FLX_CLASS_NAME(FlxTouchManager)

public:
    // The platform's simultaneous touch point count, copied by the constructor.
    static std::int32_t maxTouchPoints;

    FlxTouchManager();
    ~FlxTouchManager() override;
    FlxTouchManager(const FlxTouchManager&) = delete;
    FlxTouchManager& operator=(const FlxTouchManager&) = delete;

    std::vector<Ref<FlxTouch>> list;
    // Retired touches, reused last-in first-out.
    std::vector<Ref<FlxTouch>> _inactiveTouches;
    std::map<std::int32_t, Ref<FlxTouch>> _touchesCache;

    virtual Ref<FlxTouch> getByID(std::int32_t TouchPointID);
    virtual Ref<FlxTouch> getFirst();
    void destroy() override;
    // Empties TouchArray and fills it with the touches reading JUST_PRESSED / JUST_RELEASED.
    virtual std::vector<Ref<FlxTouch>> justStarted(std::vector<Ref<FlxTouch>> TouchArray = {});
    virtual std::vector<Ref<FlxTouch>> justReleased(std::vector<Ref<FlxTouch>> TouchArray = {});
    void reset() override;
    virtual void handleTouchBegin(platform::TouchEvent& FlashEvent);
    virtual void handleTouchEnd(platform::TouchEvent& FlashEvent);
    virtual void handleTouchMove(platform::TouchEvent& FlashEvent);
    virtual Ref<FlxTouch> add(const Ref<FlxTouch>& Touch);
    virtual Ref<FlxTouch> recycle(double X, double Y, std::int32_t PointID);
    void update() override;
    void onFocus() override;
    void onFocusLost() override;

private:
    StageListeners _listeners;
};

} // namespace flixkit
