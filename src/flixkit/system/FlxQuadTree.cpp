#include "flixkit/system/FlxQuadTree.h"

#include <cmath>

#include "flixkit/FlxError.h"
#include "flixkit/group/FlxGroup.h"

namespace flixkit {

std::int32_t FlxQuadTree::divisions = 6;

namespace {

struct Hull {
    double x, y, width, height;
};

// The box the object swept in this step: from `last` to where it is now.
Hull sweptHull(const FlxObject& object) {
    const double lastX = object.last ? object.last->x : object.x;
    const double lastY = object.last ? object.last->y : object.y;
    return {std::min(object.x, lastX), std::min(object.y, lastY), std::abs(object.x - lastX) + object.width,
            std::abs(object.y - lastY) + object.height};
}

} // namespace

Ref<FlxQuadTree> FlxQuadTree::recycle(double X, double Y, double Width, double Height,
                                      const Ref<FlxQuadTree>& Parent) {
    return std::make_shared<FlxQuadTree>(X, Y, Width, Height, Parent);
}

FlxQuadTree::FlxQuadTree(double X, double Y, double Width, double Height, const Ref<FlxQuadTree>& Parent)
    : FlxRect(X, Y, Width, Height) {
    (void)Parent;
}

void FlxQuadTree::load(const Ref<FlxBasic>& ObjectOrGroup1, const Ref<FlxBasic>& ObjectOrGroup2,
                       NotifyCallback Notify, ProcessCallback Process) {
    add(ObjectOrGroup1, A_LIST);
    if (ObjectOrGroup2) {
        add(ObjectOrGroup2, B_LIST);
        _useBothLists = true;
    } else {
        _useBothLists = false;
    }
    _notifyCallback = std::move(Notify);
    _processingCallback = std::move(Process);
}

void FlxQuadTree::add(const Ref<FlxBasic>& ObjectOrGroup, std::int32_t List) {
    const Ref<FlxTypedGroupBase> group = FlxGroup::resolveGroup(ObjectOrGroup);
    if (!group) {
        addObject(ObjectOrGroup, List);
        return;
    }
    const std::int32_t length = group->length;
    for (std::int32_t i = 0; i < length; ++i) {
        const Ref<FlxBasic> member = group->memberAt(i);
        if (!member || !member->exists) continue;
        if (FlxGroup::resolveGroup(member))
            add(member, List);
        else
            addObject(member, List);
    }
}

void FlxQuadTree::addObject(const Ref<FlxBasic>& Basic, std::int32_t List) {
    Ref<FlxObject> object = std::dynamic_pointer_cast<FlxObject>(Basic);
    if (!object) throw FlxError("Invalid Cast");
    if (!object->exists || object->allowCollisions == 0) return;
    // An object that overlaps no part of the tree is placed nowhere.
    const double left = object->x, top = object->y;
    const double right = left + object->width, bottom = top + object->height;
    const bool inside = right > x && left < x + width && bottom > y && top < y + height;
    const bool covers = left <= x && right >= x + width && top <= y && bottom >= y + height;
    if (!inside && !covers) return;
    (List == A_LIST ? _listA : _listB).push_back(std::move(object));
}

bool FlxQuadTree::overlapPair(const Ref<FlxObject>& Object, const Ref<FlxObject>& Other) {
    if (!Object || !Other || Object == Other) return false;
    if (!Object->exists || Object->allowCollisions <= 0) return false;
    if (!Other->exists || Other->allowCollisions < 1) return false;
    const Hull a = sweptHull(*Object);
    const Hull b = sweptHull(*Other);
    if (!(b.x < a.x + a.width && a.x < b.x + b.width && b.y < a.y + a.height && a.y < b.y + b.height))
        return false;
    if (_processingCallback && !_processingCallback(Object, Other)) return false;
    if (_notifyCallback) _notifyCallback(Object, Other);
    return true;
}

bool FlxQuadTree::execute() {
    bool result = false;
    // Copies: callbacks may change groups while the pairs are visited.
    const std::vector<Ref<FlxObject>> listA = _listA;
    const std::vector<Ref<FlxObject>> listB = _listB;
    for (std::size_t i = 0; i < listA.size(); ++i) {
        if (_useBothLists) {
            for (const Ref<FlxObject>& other : listB)
                if (overlapPair(listA[i], other)) result = true;
        } else {
            for (std::size_t j = i + 1; j < listA.size(); ++j)
                if (overlapPair(listA[i], listA[j])) result = true;
        }
    }
    return result;
}

void FlxQuadTree::destroy() {
    _listA.clear();
    _listB.clear();
    _notifyCallback = nullptr;
    _processingCallback = nullptr;
    exists = false;
    FlxRect::destroy();
}

} // namespace flixkit
