/*
 * Builds, runs and recycles the overlap tree, one query at a time. load sends each colliding
 * object through addObject, from the node it was called on down to the deepest nodes its current
 * bounds overlap, where addToList appends it to list A or B; child nodes are made on demand and
 * start with copies of their parent's lists. execute then walks every node and pairs each list A
 * object with the rest of A or with all of B, and overlapNode compares their swept hulls and calls
 * the callbacks. destroy returns the whole tree and its list links to the pools.
 */
#include "flixkit/system/FlxQuadTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flixkit/FlxError.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/util/FlxDestroyUtil.h"

namespace flixkit {

std::int32_t FlxQuadTree::divisions = 6;
std::int32_t FlxQuadTree::_min = 0;
Ref<FlxObject> FlxQuadTree::_object;
double FlxQuadTree::_objectLeftEdge = 0;
double FlxQuadTree::_objectTopEdge = 0;
double FlxQuadTree::_objectRightEdge = 0;
double FlxQuadTree::_objectBottomEdge = 0;
std::int32_t FlxQuadTree::_list = A_LIST;
bool FlxQuadTree::_useBothLists = false;
FlxQuadTree::ProcessCallback FlxQuadTree::_processingCallback;
FlxQuadTree::NotifyCallback FlxQuadTree::_notifyCallback;
Ref<FlxList> FlxQuadTree::_iterator;
double FlxQuadTree::_objectHullX = 0;
double FlxQuadTree::_objectHullY = 0;
double FlxQuadTree::_objectHullWidth = 0;
double FlxQuadTree::_objectHullHeight = 0;
double FlxQuadTree::_checkObjectHullX = 0;
double FlxQuadTree::_checkObjectHullY = 0;
double FlxQuadTree::_checkObjectHullWidth = 0;
double FlxQuadTree::_checkObjectHullHeight = 0;
std::int32_t FlxQuadTree::_NUM_CACHED_QUAD_TREES = 0;
Ref<FlxQuadTree> FlxQuadTree::_cachedTreesHead;

namespace {

// Empties the pool before the statics above go, one node at a time: letting the chain release itself
// would recurse once per pooled node.
struct TreePoolDrain {
    ~TreePoolDrain() { FlxQuadTree::clearCache(); }
} treePoolDrain;

} // namespace

namespace {

// The smallest node size that may still subdivide. Never below one pixel: a zero limit (a tiny world,
// a huge or non-positive divisor) would let a zero-sized object halve nodes for a thousand levels.
std::int32_t minNodeSize(double Width, double Height) {
    // Dividing the sum of the sides by 2 × divisions is the same as dividing the mean side by
    // divisions; 64 bits keep the doubling from overflowing.
    const std::int64_t divisor =
        2 * static_cast<std::int64_t>(FlxQuadTree::divisions < 1 ? 1 : FlxQuadTree::divisions);
    // Example: a 640 × 480 root with 6 divisions gives floor(1120 / 12) = 93, so 320 × 240 and 160
    // × 120 nodes still split but 80 × 60 nodes do not.
    const double size = std::floor((Width + Height) / static_cast<double>(divisor));
    // Written as a negated test so that NaN from non-finite sizes also falls back to 1.
    if (!(size >= 1)) return 1;
    if (size >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(size);
}

// Appends the parent's chain behind Tail, keeping the order.
void copyList(const Ref<FlxList>& ParentHead, Ref<FlxList>& Tail) {
    // An empty parent list is a single link with a null object; the child then keeps its own empty
    // link.
    if (!ParentHead || !ParentHead->object) return;
    for (Ref<FlxList> link = ParentHead; link; link = link->next) {
        // The child's tail starts as an empty link, so the first object fills it in place and each
        // later one gets a new link.
        if (Tail->object) {
            Ref<FlxList> added = FlxList::recycle();
            Tail->next = added;
            Tail = added;
        }
        Tail->object = link->object;
    }
}

// The rectangle the object swept in this step: from `last` to where it is now.
void sweptHull(const FlxObject& Object, double& X, double& Y, double& Width, double& Height) {
    // Without a last position the hull is just the current bounds. Example: x = 10, last x = 4 and
    // width 8 give X = 4 and Width = 6 + 8 = 14, covering 4 to 18.
    const double lastX = Object.last ? Object.last->x : Object.x;
    const double lastY = Object.last ? Object.last->y : Object.y;
    X = std::min(Object.x, lastX);
    Y = std::min(Object.y, lastY);
    Width = std::abs(Object.x - lastX) + Object.get_width();
    Height = std::abs(Object.y - lastY) + Object.get_height();
}

} // namespace

Ref<FlxQuadTree> FlxQuadTree::recycle(double X, double Y, double Width, double Height, FlxQuadTree* Parent) {
    if (_cachedTreesHead) {
        Ref<FlxQuadTree> node = _cachedTreesHead;
        _cachedTreesHead = node->next;
        node->next = nullptr;
        --_NUM_CACHED_QUAD_TREES;
        node->reset(X, Y, Width, Height, Parent);
        return node;
    }
    return std::make_shared<FlxQuadTree>(X, Y, Width, Height, Parent);
}

void FlxQuadTree::clearCache() {
    while (_cachedTreesHead) {
        Ref<FlxQuadTree> node = _cachedTreesHead;
        _cachedTreesHead = node->next;
        node->next = nullptr;
    }
    _NUM_CACHED_QUAD_TREES = 0;
}

FlxQuadTree::FlxQuadTree(double X, double Y, double Width, double Height, FlxQuadTree* Parent)
    : FlxRect(X, Y, Width, Height) {
    // Qualified: a constructor must not dispatch to an override.
    FlxQuadTree::reset(X, Y, Width, Height, Parent);
}

void FlxQuadTree::reset(double X, double Y, double Width, double Height, FlxQuadTree* Parent) {
    set(X, Y, Width, Height);
    exists = true;

    // Each list starts as one link with a null object, and the readers treat a null head object as
    // an empty list.
    _headA = _tailA = FlxList::recycle();
    _headB = _tailB = FlxList::recycle();

    if (!Parent) {
        _min = minNodeSize(Width, Height);
    } else {
        // A child inherits the objects already stored in its parent; those cover the whole parent,
        // so they cover the child too. Objects added later reach existing children through
        // addToList.
        copyList(Parent->_headA, _tailA);
        copyList(Parent->_headB, _tailB);
    }

    _canSubdivide = Width > _min || Height > _min;

    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
    _leftEdge = X;
    _rightEdge = X + Width;
    _halfWidth = Width * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = Y;
    _bottomEdge = Y + Height;
    _halfHeight = Height * 0.5;
    _midpointY = _topEdge + _halfHeight;
}

void FlxQuadTree::load(const Ref<FlxBasic>& ObjectOrGroup1, const Ref<FlxBasic>& ObjectOrGroup2,
                       NotifyCallback Notify, ProcessCallback Process) {
    add(ObjectOrGroup1, A_LIST);
    if (ObjectOrGroup2) {
        add(ObjectOrGroup2, B_LIST);
        // The flag chooses the pairing in execute: A against B, or each A object against the A
        // objects after it.
        _useBothLists = true;
    } else {
        _useBothLists = false;
    }
    _notifyCallback = std::move(Notify);
    _processingCallback = std::move(Process);
}

void FlxQuadTree::add(const Ref<FlxBasic>& ObjectOrGroup, std::int32_t List) {
    _list = List;
    // A missing operand adds nothing rather than failing on a null object.
    if (!ObjectOrGroup) return;
    const Ref<FlxTypedGroupBase> group = FlxGroup::resolveGroup(ObjectOrGroup);
    if (!group) {
        addMember(ObjectOrGroup);
        return;
    }
    // Read once: the walk covers the members present when it started.
    const std::int32_t length = group->length;
    for (std::int32_t i = 0; i < length; ++i) {
        const Ref<FlxBasic> member = group->memberAt(i);
        if (!member || !member->exists) continue;
        if (FlxGroup::resolveGroup(member))
            add(member, List);
        else
            addMember(member);
    }
}

void FlxQuadTree::addMember(const Ref<FlxBasic>& Basic) {
    Ref<FlxObject> object = std::dynamic_pointer_cast<FlxObject>(Basic);
    if (!object) throw FlxError("Invalid Cast");
    if (!object->exists || object->allowCollisions == 0) return;
    _object = std::move(object);
    // Placement uses the current bounds, while overlapNode later compares swept hulls.
    _objectLeftEdge = _object->x;
    _objectTopEdge = _object->y;
    _objectRightEdge = _object->x + _object->get_width();
    _objectBottomEdge = _object->y + _object->get_height();
    addObject();
}

Ref<FlxQuadTree>& FlxQuadTree::childFor(Ref<FlxQuadTree>& Child, double X, double Y) {
    if (!Child) Child = recycle(X, Y, _halfWidth, _halfHeight, this);
    return Child;
}

void FlxQuadTree::addObject() {
    const double l = _objectLeftEdge, t = _objectTopEdge, r = _objectRightEdge, b = _objectBottomEdge;

    // An object covering the whole node is stored here and, through addToList, in all of this
    // node's descendants, so it meets every object stored below.
    if (!_canSubdivide || (l <= _leftEdge && r >= _rightEdge && t <= _topEdge && b >= _bottomEdge)) {
        addToList();
        return;
    }

    // Wholly inside one quadrant.
    if (l > _leftEdge && r < _midpointX) {
        // The tests are strict. Example: in a square from 0 to 100, an object from 10 to 40 across
        // and 60 to 90 down passes only the south-west test and goes there alone.
        if (t > _topEdge && b < _midpointY) {
            childFor(_northWestTree, _leftEdge, _topEdge)->addObject();
            return;
        }
        if (t > _midpointY && b < _bottomEdge) {
            childFor(_southWestTree, _leftEdge, _midpointY)->addObject();
            return;
        }
    }
    if (l > _midpointX && r < _rightEdge) {
        if (t > _topEdge && b < _midpointY) {
            childFor(_northEastTree, _midpointX, _topEdge)->addObject();
            return;
        }
        if (t > _midpointY && b < _bottomEdge) {
            childFor(_southEastTree, _midpointX, _midpointY)->addObject();
            return;
        }
    }

    // Into every quadrant it overlaps.
    if (r > _leftEdge && l < _midpointX && b > _topEdge && t < _midpointY)
        childFor(_northWestTree, _leftEdge, _topEdge)->addObject();
    // Example: in that square, an object from 40 to 60 across and 10 to 20 down overlaps the
    // north-west and north-east quadrants and is placed into both.
    if (r > _midpointX && l < _rightEdge && b > _topEdge && t < _midpointY)
        childFor(_northEastTree, _midpointX, _topEdge)->addObject();
    if (r > _midpointX && l < _rightEdge && b > _midpointY && t < _bottomEdge)
        childFor(_southEastTree, _midpointX, _midpointY)->addObject();
    // When the node can split, an object that passes none of these tests, such as one wholly
    // outside the root, is stored nowhere and never compared.
    if (r > _leftEdge && l < _midpointX && b > _midpointY && t < _bottomEdge)
        childFor(_southWestTree, _leftEdge, _midpointY)->addObject();
}

void FlxQuadTree::addToList() {
    Ref<FlxList>& tail = _list == A_LIST ? _tailA : _tailB;
    // The list's first link starts empty and is filled in place; after that each object gets a new
    // link at the tail.
    if (tail->object) {
        Ref<FlxList> added = FlxList::recycle();
        tail->next = added;
        tail = added;
    }
    tail->object = _object;

    // An object stored here covers the whole node, so it also goes into every child made so far;
    // children made later get it by copying this list.
    if (!_canSubdivide) return;
    if (_northWestTree) _northWestTree->addToList();
    if (_northEastTree) _northEastTree->addToList();
    if (_southEastTree) _southEastTree->addToList();
    if (_southWestTree) _southWestTree->addToList();
}

bool FlxQuadTree::execute() {
    bool overlapProcessed = false;

    if (_headA->object) {
        for (Ref<FlxList> link = _headA; link; link = link->next) {
            _object = link->object;
            // With one list, each object is checked only against the objects after it, so each
            // pair within A is tested once; with two lists, it is checked against all of B.
            _iterator = _useBothLists ? _headB : link->next;
            if (_object && _object->exists && _object->allowCollisions > 0 && _iterator &&
                _iterator->object && overlapNode())
                overlapProcessed = true;
        }
    }

    if (_northWestTree && _northWestTree->execute()) overlapProcessed = true;
    if (_northEastTree && _northEastTree->execute()) overlapProcessed = true;
    if (_southEastTree && _southEastTree->execute()) overlapProcessed = true;
    if (_southWestTree && _southWestTree->execute()) overlapProcessed = true;

    return overlapProcessed;
}

bool FlxQuadTree::overlapNode() {
    sweptHull(*_object, _objectHullX, _objectHullY, _objectHullWidth, _objectHullHeight);

    bool overlapProcessed = false;
    while (_iterator) {
        const Ref<FlxObject> checkObject = _iterator->object;
        // The identity test skips an object meeting itself, which happens when one object sits in
        // both lists.
        if (checkObject && checkObject != _object && checkObject->exists &&
            checkObject->allowCollisions >= 1) {
            sweptHull(*checkObject, _checkObjectHullX, _checkObjectHullY, _checkObjectHullWidth,
                      _checkObjectHullHeight);
            // Hulls that only touch do not overlap. Example: one spanning x from 0 to 10 and
            // another from 10 to 20 fail the test 10 < 0 + 10.
            if (_checkObjectHullX < _objectHullX + _objectHullWidth &&
                _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
                _checkObjectHullY < _objectHullY + _objectHullHeight &&
                _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
                // Without a process callback every overlapping pair passes; with one, only the
                // pairs it accepts count and reach the notify callback.
                if (!_processingCallback || _processingCallback(_object, checkObject)) {
                    overlapProcessed = true;
                    if (_notifyCallback) _notifyCallback(_object, checkObject);
                }
            }
        }
        _iterator = _iterator->next;
    }
    return overlapProcessed;
}

void FlxQuadTree::destroy() {
    // Releasing a head sends its whole chain to the list pool. A tail is the last link of that
    // chain, already released, and a released link ignores a second release.
    _headA = FlxDestroyUtil::destroy(_headA);
    _headB = FlxDestroyUtil::destroy(_headB);
    _tailA = FlxDestroyUtil::destroy(_tailA);
    _tailB = FlxDestroyUtil::destroy(_tailB);

    _northWestTree = FlxDestroyUtil::destroy(_northWestTree);
    _northEastTree = FlxDestroyUtil::destroy(_northEastTree);
    _southWestTree = FlxDestroyUtil::destroy(_southWestTree);
    _southEastTree = FlxDestroyUtil::destroy(_southEastTree);

    // These are the shared statics, so destroying any node clears the query's object and
    // callbacks.
    _object = nullptr;
    _processingCallback = nullptr;
    _notifyCallback = nullptr;

    if (exists) {
        exists = false;
        // Pooled once only, even when released twice.
        next = _cachedTreesHead;
        ++_NUM_CACHED_QUAD_TREES;
        // The pool now owns this node. shared_from_this needs the node to be held by a Ref
        // already, as every node made by recycle is.
        _cachedTreesHead = std::static_pointer_cast<FlxQuadTree>(shared_from_this());
    }

    FlxRect::destroy();
}

} // namespace flixkit
