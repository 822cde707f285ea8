#pragma once
// The broad phase behind FlxG::overlap and FlxG::collide: one node of a tree of nested rectangles.
// Objects are sorted into the deepest nodes their current bounds overlap; only objects sharing a node
// are compared, by the rectangles their last step of motion swept. Nodes and list links come from
// pools, so a fresh tree per query allocates nothing once the pools have grown.
//
// The working state of the one query in progress lives in class statics: queries do not nest, so a
// callback must not start another overlap or collide query.
#include <cstdint>
#include <functional>

#include "flixkit/FlxBasic.h"
#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"
#include "flixkit/system/FlxList.h"
#include "flixkit/util/FlxRect.h"

namespace flixkit {

class FlxQuadTree : public FlxRect {
    FLX_CLASS_NAME(FlxQuadTree)

public:
    using NotifyCallback = std::function<void(const Ref<FlxObject>&, const Ref<FlxObject>&)>;
    // False drops the pair.
    using ProcessCallback = std::function<bool(const Ref<FlxObject>&, const Ref<FlxObject>&)>;

    static constexpr std::int32_t A_LIST = 0;
    static constexpr std::int32_t B_LIST = 1;
    // Divisor of the root's mean side length giving the smallest size that may still subdivide; set
    // before building a root.
    static std::int32_t divisions;

    // Working state of the query in progress.
    static std::int32_t _min;
    static Ref<FlxObject> _object;
    static double _objectLeftEdge;
    static double _objectTopEdge;
    static double _objectRightEdge;
    static double _objectBottomEdge;
    static std::int32_t _list;
    static bool _useBothLists;
    static ProcessCallback _processingCallback;
    static NotifyCallback _notifyCallback;
    static Ref<FlxList> _iterator;
    static double _objectHullX;
    static double _objectHullY;
    static double _objectHullWidth;
    static double _objectHullHeight;
    static double _checkObjectHullX;
    static double _checkObjectHullY;
    static double _checkObjectHullWidth;
    static double _checkObjectHullHeight;

    // The node pool, chained through next.
    static std::int32_t _NUM_CACHED_QUAD_TREES;
    static Ref<FlxQuadTree> _cachedTreesHead;

    // A node with these bounds, reset for Parent (null for a root): from the pool when it holds one.
    static Ref<FlxQuadTree> recycle(double X, double Y, double Width, double Height,
                                    FlxQuadTree* Parent = nullptr);
    // Empties the node pool.
    static void clearCache();

    FlxQuadTree(double X, double Y, double Width, double Height, FlxQuadTree* Parent = nullptr);

    bool exists = false;
    bool _canSubdivide = false;
    Ref<FlxList> _headA;
    Ref<FlxList> _tailA;
    Ref<FlxList> _headB;
    Ref<FlxList> _tailB;
    Ref<FlxQuadTree> _northWestTree;
    Ref<FlxQuadTree> _northEastTree;
    Ref<FlxQuadTree> _southEastTree;
    Ref<FlxQuadTree> _southWestTree;
    double _leftEdge = 0;
    double _rightEdge = 0;
    double _topEdge = 0;
    double _bottomEdge = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
    double _midpointX = 0;
    double _midpointY = 0;
    // Pool link; meaningful only while pooled.
    Ref<FlxQuadTree> next;

    // Prepares the node: bounds, fresh lists (a child starts with copies of its parent's lists).
    virtual void reset(double X, double Y, double Width, double Height, FlxQuadTree* Parent = nullptr);
    // Fills the tree: the first operand into list A, the second (when given) into list B. Without a
    // second operand the pairs are taken within list A. Throws "Invalid Cast" for a member (or
    // operand) that is neither a group nor a positioned object.
    virtual void load(const Ref<FlxBasic>& ObjectOrGroup1, const Ref<FlxBasic>& ObjectOrGroup2 = nullptr,
                      NotifyCallback Notify = nullptr, ProcessCallback Process = nullptr);
    // Adds an object, or every member of a group (recursively), to list List.
    virtual void add(const Ref<FlxBasic>& ObjectOrGroup, std::int32_t List);
    // Places _object by the four edge statics.
    virtual void addObject();
    // Appends _object to list _list here and in every existing descendant.
    virtual void addToList();
    // Tests every pair held by this node and its subtree; true when at least one pair passed.
    virtual bool execute();
    // Tests _object against the links from _iterator to the end of its list.
    virtual bool overlapNode();
    // Returns the subtree and its links to the pools.
    void destroy() override;

private:
    void addMember(const Ref<FlxBasic>& Basic);
    Ref<FlxQuadTree>& childFor(Ref<FlxQuadTree>& Child, double X, double Y);
};

} // namespace flixkit
