#pragma once
// STAND-IN until the tile-map layer is built: the broad phase behind FlxG::overlap and FlxG::collide,
// with the real tree's surface. This version compares every pair directly (each pair once) instead
// of sorting the objects into nested rectangles, so it finds the same overlapping pairs; objects
// lying wholly outside the tree's rectangle take part in no pair.
#include <cstdint>
#include <functional>
#include <vector>

#include "flixkit/FlxBasic.h"
#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"
#include "flixkit/util/FlxRect.h"

namespace flixkit {

class FlxQuadTree : public FlxRect {
    FLX_CLASS_NAME(FlxQuadTree)

public:
    using NotifyCallback = std::function<void(const Ref<FlxObject>&, const Ref<FlxObject>&)>;
    using ProcessCallback = std::function<bool(const Ref<FlxObject>&, const Ref<FlxObject>&)>;

    static constexpr std::int32_t A_LIST = 0;
    static constexpr std::int32_t B_LIST = 1;
    // Subdivision depth of trees made from here on.
    static std::int32_t divisions;

    // A tree over the rectangle; Parent is unused by this version.
    static Ref<FlxQuadTree> recycle(double X, double Y, double Width, double Height,
                                    const Ref<FlxQuadTree>& Parent = nullptr);

    FlxQuadTree(double X, double Y, double Width, double Height, const Ref<FlxQuadTree>& Parent = nullptr);

    bool exists = true;

    // Fills the tree: with no second operand the first is tested against itself. Throws
    // "Invalid Cast" for a member (or operand) that is neither a group nor a positioned object.
    virtual void load(const Ref<FlxBasic>& ObjectOrGroup1, const Ref<FlxBasic>& ObjectOrGroup2 = nullptr,
                      NotifyCallback Notify = nullptr, ProcessCallback Process = nullptr);
    // Every overlapping pair of swept boxes goes through the process callback (when set) and, when
    // it passes, to the notify callback. True when at least one pair passed.
    virtual bool execute();
    void destroy() override;

    // The objects of each list, in the order they were added.
    std::vector<Ref<FlxObject>> _listA;
    std::vector<Ref<FlxObject>> _listB;
    bool _useBothLists = false;
    NotifyCallback _notifyCallback;
    ProcessCallback _processingCallback;

private:
    void add(const Ref<FlxBasic>& ObjectOrGroup, std::int32_t List);
    void addObject(const Ref<FlxBasic>& Basic, std::int32_t List);
    bool overlapPair(const Ref<FlxObject>& Object, const Ref<FlxObject>& Other);
};

} // namespace flixkit
