#pragma once
// One finger on the touch screen. As a point it holds the touch's world position on the main camera
// (from the rounded screen position); screenX / screenY are its whole-pixel position on that
// camera's screen. Its state is the shared input state; the step that reads the lift adds a swipe.
#include <cstdint>

#include "flixkit/Ref.h"
#include "flixkit/util/FlxPoint.h"
#include "platform/geom/Point.h"

namespace flixkit {

class FlxBasic;
class FlxCamera;

class FlxTouch : public FlxPoint {
    FLX_CLASS_NAME(FlxTouch)

public:
    explicit FlxTouch(double X = 0, double Y = 0, std::int32_t PointID = 0);
    ~FlxTouch() override = default;

    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
    std::int32_t touchPointID = 0;
    std::int32_t _current = 0;
    std::int32_t _last = 0;
    Ref<FlxPoint> _point;
    // Stage coordinates converted to the game sprite's coordinates (not rounded).
    Ref<FlxPoint> _globalScreenPosition;
    platform::Point _flashPoint;
    Ref<FlxPoint> _justPressedPosition;
    double _justPressedTimeInTicks = 0;
    // Where and when the current finger began, until an update reads its press. A finger lifted
    // before that update swipes from here; _justPressedPosition keeps the earlier finger's press
    // until then.
    bool _pressPending = false;
    double _pendingPressX = 0;
    double _pendingPressY = 0;
    double _pendingPressTicks = 0;

    virtual Ref<FlxPoint> getWorldPosition(Ref<FlxCamera> Camera = nullptr, Ref<FlxPoint> point = nullptr);
    virtual Ref<FlxPoint> getScreenPosition(Ref<FlxCamera> Camera = nullptr, Ref<FlxPoint> point = nullptr);
    // A group overlaps when one of its existing members does; an object through its overlapsPoint
    // in screen space.
    virtual bool overlaps(const Ref<FlxBasic>& ObjectOrGroup, Ref<FlxCamera> Camera = nullptr);
    virtual void reset(double X, double Y, std::int32_t PointID);
    virtual void deactivate();
    virtual void update();
    virtual void updateCursor();
    // X, Y in stage coordinates.
    virtual void updatePosition(double X, double Y);
    virtual bool get_pressed() const { return _current > 0; }
    virtual bool get_justPressed() const;
    virtual bool get_justReleased() const;
    virtual bool get_isActive() const { return _current != 0; }
    void destroy() override;
};

} // namespace flixkit
