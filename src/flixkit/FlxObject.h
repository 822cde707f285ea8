#pragma once
// A FlxBasic with a box in world space, Newtonian motion integrated once per step, the collision
// properties that separation uses and the overlap queries game code asks.
//
// Construction runs FlxObject's own initVars; a subclass that extends initVars runs its own part
// from its own constructor (constructors do not dispatch virtually). After destroy() the points
// are back in their pool and null, and every operation is still safe to call.
#include <cstdint>
#include <string>
#include <vector>

#include "flixkit/FlxBasic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRect.h"

namespace flixkit {

class FlxCamera;

class FlxObject : public FlxBasic {
    FLX_CLASS_NAME(FlxObject)

public:
    using CameraList = std::vector<Ref<FlxCamera>>;

    // Extra overlap, in pixels, that separation still resolves beyond both objects' travel.
    static constexpr double SEPARATE_BIAS = 4;
    // Direction bit flags: one hexadecimal digit per side.
    static constexpr std::int32_t LEFT = 0x0001;
    static constexpr std::int32_t RIGHT = 0x0010;
    static constexpr std::int32_t UP = 0x0100;
    static constexpr std::int32_t DOWN = 0x1000;
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t CEILING = UP;
    static constexpr std::int32_t FLOOR = DOWN;
    static constexpr std::int32_t WALL = LEFT | RIGHT;
    static constexpr std::int32_t ANY = LEFT | RIGHT | UP | DOWN;

    // Scratch swept boxes of separation, taken from the rectangle pool once.
    static Ref<FlxRect> _firstSeparateFlxRect;
    static Ref<FlxRect> _secondSeparateFlxRect;

    explicit FlxObject(double X = 0, double Y = 0, double Width = 0, double Height = 0);

    // The fields are ordered by use, not by kind: what every step's motion and every sprite's draw
    // read comes first and packed (touching fits in the base's tail padding), so the walk over
    // thousands of objects touches few cache lines per object; what only collisions and game code
    // read comes last.

    // Sides in contact through collision passes made since this object's last update.
    std::int32_t touching = NONE;
    // touching of the previous step.
    std::int32_t wasTouching = NONE;
    double x = 0;
    double y = 0;
    // Degrees.
    double angle = 0;
    // Degrees per second.
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    // Position at the start of the current step; separation measures this step's travel from it.
    Ref<FlxPoint> last;
    // Pixels per second.
    Ref<FlxPoint> velocity;
    Ref<FlxPoint> acceleration;
    // Deceleration applied while there is no acceleration.
    Ref<FlxPoint> drag;
    // Speed limit per axis; 0 means no limit.
    Ref<FlxPoint> maxVelocity;
    Ref<FlxPoint> scrollFactor;
    Ref<FlxPoint> _point;
    // Null: the default cameras.
    Ref<CameraList> _cameras;
    // When false, update applies no motion.
    bool moves = true;
    bool pixelPerfectRender = true;
    // Separation never moves an immovable object.
    bool immovable = false;
    // Lets a moving immovable platform carry this object horizontally.
    bool collisonXDrag = true;
    // Sides through which separation may push this object.
    std::int32_t allowCollisions = ANY;
    double width = 0;
    double height = 0;
    double mass = 1;
    // 0 = no bounce, 1 = full bounce.
    double elasticity = 0;
    double health = 1;

    // Takes the points from the pool and marks this as a positioned object.
    virtual void initVars();
    // Takes fresh motion points from the pool.
    virtual void initMotionVars();
    // One motion step: the midpoint integration of angle, x and y.
    virtual void updateMotion();

    // Strict box overlap with an object, any non-null member of a group (recursively), or a tile
    // map (tested from the tile map's side).
    virtual bool overlaps(const Ref<FlxBasic>& objectOrGroup, bool inScreenSpace = false,
                          const Ref<FlxCamera>& camera = nullptr);
    // overlaps() in the five-argument form groups call; X and Y are ignored.
    virtual bool overlapsCallback(const Ref<FlxBasic>& objectOrGroup, double X, double Y, bool inScreenSpace,
                                  const Ref<FlxCamera>& camera);
    // As overlaps(), as if this object stood at (X, Y).
    virtual bool overlapsAt(double X, double Y, const Ref<FlxBasic>& objectOrGroup,
                            bool inScreenSpace = false, const Ref<FlxCamera>& camera = nullptr);
    virtual bool overlapsAtCallback(const Ref<FlxBasic>& objectOrGroup, double X, double Y,
                                    bool inScreenSpace, const Ref<FlxCamera>& camera);
    // Strict: a point on the edge is outside. The screen-space form puts a weak point back.
    virtual bool overlapsPoint(const Ref<FlxPoint>& point, bool inScreenSpace = false,
                               const Ref<FlxCamera>& camera = nullptr);
    // Overlaps FlxG::worldBounds.
    virtual bool inWorldBounds();
    // Position on the camera's view (the default camera when null), into `point` or a new pooled point.
    virtual Ref<FlxPoint> getScreenXY(Ref<FlxPoint> point = nullptr, Ref<FlxCamera> camera = nullptr);
    // Centre of the box, into `point` or a new pooled point.
    virtual Ref<FlxPoint> getMidpoint(Ref<FlxPoint> point = nullptr);
    // Revives the object at (X, Y), at rest, with last = the new position and no contacts.
    virtual void reset(double X, double Y);
    virtual bool isOnScreen(const Ref<FlxCamera>& camera = nullptr);
    virtual bool isTouching(std::int32_t direction);
    // Touching on a side now but not in the previous step.
    virtual bool justTouched(std::int32_t direction);
    // Lowers health; kills the object when it reaches 0 or less.
    virtual void hurt(double damage);
    virtual void setPosition(double X = 0, double Y = 0);
    virtual void setSize(double Width, double Height);

    virtual double set_x(double value);
    virtual double set_y(double value);
    virtual double set_width(double value);
    virtual double set_height(double value);
    virtual double get_width() const { return width; }
    virtual double get_height() const { return height; }
    virtual bool get_solid() const;
    virtual bool set_solid(bool solid);
    virtual double set_angle(double value);
    virtual bool set_moves(bool value);
    virtual bool set_immovable(bool value);
    // The first own camera, else the first default camera, else null.
    virtual Ref<FlxCamera> get_camera() const;
    // Makes (or overwrites entry 0 of) this object's own camera list.
    virtual Ref<FlxCamera> set_camera(const Ref<FlxCamera>& camera);
    // Own cameras, or the default camera list.
    virtual const Ref<CameraList>& get_cameras() const;
    // Null selects the default cameras again.
    virtual Ref<CameraList> set_cameras(const Ref<CameraList>& cameras);
    virtual bool set_pixelPerfectRender(bool value);

    void destroy() override;
    void update() override;
    // (x: 1 | y: 2 | w: 3 | h: 4 | visible: true | velocity: (x: 0 | y: 0))
    std::string toString() const override;

    // Pushes two overlapping objects apart along x, then along y; true when either pass did.
    static bool separate(const Ref<FlxObject>& Object1, const Ref<FlxObject>& Object2);
    static bool separateX(const Ref<FlxObject>& Object1, const Ref<FlxObject>& Object2);
    static bool separateY(const Ref<FlxObject>& Object1, const Ref<FlxObject>& Object2);

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    // The motion of one step, shared by update() and updateMotion().
    void motionStep();
    bool overlapsObjectAt(const FlxObject& object, double X, double Y) const;
    bool overlapsObjectOnScreen(FlxObject& object, const Ref<FlxCamera>& camera);
};

} // namespace flixkit
