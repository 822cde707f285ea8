#pragma once
// A pooled 2D point. Temporaries come from get() and go back with put(); "weak" points (from weak())
// go back to the pool by themselves after one consuming call (addPoint, subtractPoint, distanceTo,
// FlxMath::getDistance, FlxAngle::getAngle, ...).
//
// Coordinate changes go through the virtual set_x / set_y so that subclasses (FlxCallbackPoint)
// see every write made by the operations here.
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxPooled.h"
#include "flixkit/util/FlxPool.h"
#include "platform/geom/Point.h"

namespace flixkit {

class FlxRect;

class FlxPoint : public Reflectable, public IFlxPooled {
    FLX_CLASS_NAME(FlxPoint)

public:
    static FlxPool<FlxPoint>& _pool;

    // A pooled point set to (X, Y).
    static Ref<FlxPoint> get(double X = 0, double Y = 0);
    // As get(), marked to return to the pool after its first consuming use.
    static Ref<FlxPoint> weak(double X = 0, double Y = 0);

    // An unpooled point; make it with std::make_shared.
    explicit FlxPoint(double X = 0, double Y = 0);

    double x = 0;
    double y = 0;
    bool _weak = false;
    bool _inPool = false;

    // Back to the pool (clears the weak mark); a second put is harmless. A point no shared_ptr owns
    // is never pooled.
    void put() override;
    // put() only when this point is weak.
    virtual void putWeak();

    virtual FlxPoint& set(double X = 0, double Y = 0);
    virtual FlxPoint& add(double X = 0, double Y = 0);
    virtual FlxPoint& addPoint(const Ref<FlxPoint>& point);
    virtual FlxPoint& subtract(double X = 0, double Y = 0);
    virtual FlxPoint& subtractPoint(const Ref<FlxPoint>& point);
    virtual FlxPoint& copyFrom(const Ref<FlxPoint>& point);
    // Copies into `point`, or into a new pooled point when it is null; returns the target.
    virtual Ref<FlxPoint> copyTo(Ref<FlxPoint> point = nullptr) const;
    virtual FlxPoint& copyFromFlash(const platform::Point& point);
    virtual platform::Point& copyToFlash(platform::Point& point) const;
    // Edges included.
    virtual bool inCoords(double rectX, double rectY, double rectWidth, double rectHeight) const;
    virtual bool inFlxRect(const Ref<FlxRect>& rect) const;
    // Consumes both this point and the argument when they are weak.
    virtual double distanceTo(const Ref<FlxPoint>& point);
    virtual FlxPoint& floor();
    virtual FlxPoint& ceil();
    void destroy() override {}
    virtual double set_x(double value);
    virtual double set_y(double value);

    // (x: 1 | y: 2)
    std::string toString() const override;

    platform::Point toFlash() const { return {x, y}; }

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
