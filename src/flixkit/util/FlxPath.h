#pragma once
// Steers one object through a list of nodes at a constant speed by setting its velocity every step;
// the object's own motion then moves it. The mode word picks the direction and looping (FORWARD,
// BACKWARD, LOOP_FORWARD, LOOP_BACKWARD, YOYO) and may restrict the path to one axis
// (HORIZONTAL_ONLY, VERTICAL_ONLY). The path manager (FlxPath::manager) updates running paths once per
// step, before timers and tweens.
//
// A path registers itself with the manager when started, so it must be owned by a shared_ptr:
//     auto path = FlxPath::create(object, nodes, 100, FlxPath::YOYO); // or make_shared + start()
// The object is held weakly; the node list is shared with the caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class FlxObject;
class FlxPoint;
class PathManager;

class FlxPath : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxPath)

public:
    using Nodes = std::vector<Ref<FlxPoint>>;
    using Callback = std::function<void(FlxPath&)>;

    static constexpr std::int32_t FORWARD = 0;
    static constexpr std::int32_t BACKWARD = 0x1;
    static constexpr std::int32_t LOOP_FORWARD = 0x10;
    static constexpr std::int32_t LOOP_BACKWARD = 0x100;
    static constexpr std::int32_t YOYO = 0x1000;
    static constexpr std::int32_t HORIZONTAL_ONLY = 0x10000;
    static constexpr std::int32_t VERTICAL_ONLY = 0x100000;

    // Null until the plugin front end exists; paths started before that never run.
    static Ref<PathManager> manager;

    // A path with no object and no nodes; not in the manager until start().
    FlxPath() = default;
    ~FlxPath() override = default;

    // A new path, started at once with start(...).
    static Ref<FlxPath> create(const Ref<FlxObject>& Object, const Ref<Nodes>& NodeList, double Speed = 100,
                               std::int32_t Mode = FORWARD, bool AutoRotate = false);

    // The nodes, in order; null until start() (or a node is added).
    Ref<Nodes> nodes;
    std::weak_ptr<FlxObject> object;
    // Pixels per second (kept positive).
    double speed = 0;
    // Direction of travel in degrees, clockwise from straight up; set by update().
    double angle = 0;
    // Steer the object's centre instead of its top-left corner.
    bool autoCenter = true;
    // The manager updates the path only while true.
    bool active = true;
    // Called whenever the path reaches an end, wraps or turns.
    Callback onComplete;
    // Set when a one-way path passes its last node, and by cancel().
    bool finished = false;

    std::int32_t _nodeIndex = 0;
    std::int32_t _mode = FORWARD;
    std::int32_t _inc = 1;
    bool _autoRotate = false;
    bool _inManager = false;

    // Sets autoCenter, nothing else.
    virtual Ref<FlxPath> reset();
    // Stores the object, the node list itself (not a copy), speed and mode, then restart().
    virtual Ref<FlxPath> start(const Ref<FlxObject>& Object, const Ref<Nodes>& NodeList, double Speed = 100,
                               std::int32_t Mode = FORWARD, bool AutoRotate = false);
    // Back into the manager if needed, heading for the first node of the mode's direction; the
    // object becomes immovable. Inactive without nodes.
    virtual Ref<FlxPath> restart();
    // Moves the object onto that node and heads for the next one.
    virtual void setNode(std::int32_t NodeIndex);
    // One step (called by the manager). A path without object or node to head for does nothing.
    virtual void update();
    // Moves on to the next node by the mode rules (snapping the object onto the current one) and
    // returns the node now headed for, or null.
    virtual Ref<FlxPoint> advancePath(bool Snap = true);
    // Stops the path and the object and leaves the manager.
    virtual void cancel();
    // Returns the nodes to the point pool and drops nodes, object and onComplete. Stays in the manager.
    void destroy() override;

    // Node editing; adding to a path without a node list makes one.
    virtual Ref<FlxPath> add(double X, double Y);
    virtual Ref<FlxPath> addAt(double X, double Y, std::int32_t Index);
    virtual Ref<FlxPath> addPoint(const Ref<FlxPoint>& Node, bool AsReference = false);
    virtual Ref<FlxPath> addPointAt(const Ref<FlxPoint>& Node, std::int32_t Index, bool AsReference = false);
    // The removed node, or null.
    virtual Ref<FlxPoint> remove(const Ref<FlxPoint>& Node);
    // Past the end removes the last node; a negative index counts from the end.
    virtual Ref<FlxPoint> removeAt(std::int32_t Index);
    virtual Ref<FlxPoint> head() const;
    virtual Ref<FlxPoint> tail() const;

private:
    std::int32_t nodeCount() const;
    Ref<FlxPoint> nodeAt(std::int32_t index) const;
};

} // namespace flixkit
