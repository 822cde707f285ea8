#pragma once
// A pooled rectangle; width and height may be zero or negative (never normalised).
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxPooled.h"
#include "flixkit/util/FlxPool.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class FlxPoint;

class FlxRect : public Reflectable, public IFlxPooled {
    FLX_CLASS_NAME(FlxRect)

public:
    static FlxPool<FlxRect>& _pool;

    static Ref<FlxRect> get(double X = 0, double Y = 0, double Width = 0, double Height = 0);

    explicit FlxRect(double X = 0, double Y = 0, double Width = 0, double Height = 0)
        : x(X), y(Y), width(Width), height(Height) {}

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool _inPool = false;

    void put() override;
    virtual FlxRect& setSize(double Width, double Height);
    virtual FlxRect& set(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    virtual FlxRect& copyFrom(const Ref<FlxRect>& rect);
    virtual Ref<FlxRect> copyTo(const Ref<FlxRect>& rect) const;
    virtual FlxRect& copyFromFlash(const platform::Rectangle& rect);
    virtual platform::Rectangle& copyToFlash(platform::Rectangle& rect) const;
    // Strict: rectangles that only touch do not overlap.
    virtual bool overlaps(const Ref<FlxRect>& rect) const;
    // Edges included; the point is not put back even when weak.
    virtual bool containsFlxPoint(const Ref<FlxPoint>& point) const;
    // Grows to hold both ("union" is a C++ keyword).
    virtual FlxRect& union_(const Ref<FlxRect>& rect);
    void destroy() override {}

    virtual double get_left() const { return x; }
    virtual double set_left(double value);
    virtual double get_right() const { return x + width; }
    virtual double set_right(double value);
    virtual double get_top() const { return y; }
    virtual double set_top(double value);
    virtual double get_bottom() const { return y + height; }
    virtual double set_bottom(double value);

    // (x: 0 | y: 0 | w: 16 | h: 8)
    std::string toString() const override;

    platform::Rectangle toFlash() const { return {x, y, width, height}; }

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
