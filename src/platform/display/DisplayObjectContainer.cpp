/*
 * Keeps an ordered vector of owning child pointers, with each child's non-owning _parent
 * back-pointer kept in step, and sends display-list events as children come and go. Additions go
 * through addChildAt and removals through removeChildAt. Both validate their input, dispatch
 * events, and then recheck the state, because listeners may reorder or reparent children mid-call.
 * detach is the one place a child is erased together with clearing its parent pointer.
 * setChildIndex and the swaps reorder without sending events.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <utility>

#include "platform/PlatformError.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

// Sends a non-bubbling event to object and every descendant, parents first. Children lists are
// copied so listeners may change them.
void broadcastDown(DisplayObject& object, const char* type) {
    Event e(type, false, false);
    object.dispatchEvent(e);
    if (auto* container = object.asContainer()) {
        const auto kids = container->children();
        for (const auto& child : kids) broadcastDown(*child, type);
    }
}

} // namespace

// Children kept alive elsewhere must not point at a destroyed container, so each back-pointer
// still naming this container is cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : _children)
        if (child && child->_parent == this) child->_parent = nullptr;
}

// Linear search by address; a null pointer or a non-child gives −1.
int DisplayObjectContainer::indexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child) {
    // A child already here moves to the last index, because setChildIndex accepts only indices
    // below numChildren. Any other child is appended at numChildren.
    return addChildAt(child, child && child->_parent == this ? numChildren() - 1 : numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                                                  int index) {
    if (!child) throw PlatformError("Parameter child must be non-null.");
    if (child.get() == this) throw PlatformError("An object cannot be added as a child of itself.");
    // If this container is the child or one of its descendants, adding the child would make a
    // cycle.
    if (auto* asContainer = child->asContainer(); asContainer && asContainer->contains(this))
        throw PlatformError(
            "An object cannot be added as a child to one of it's children (or children's children, etc.).");
    if (child->_parent == this) {
        // Only a move within this container: no added/removed events.
        setChildIndex(child, index);
        return child;
    }
    // numChildren itself is a valid index and means append.
    if (index < 0 || index > numChildren()) throw PlatformError("The supplied index is out of bounds.");
    // Holds a strong reference through the old parent's removal and its listeners.
    std::shared_ptr<DisplayObject> keep = child;
    if (child->_parent) child->_parent->removeChild(child);
    // The old parent's listeners may have changed this container meanwhile.
    index = std::min(index, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    Event added(Event::ADDED, true, false);
    child->dispatchEvent(added);
    // addedToStage is sent only if the "added" listeners left the child here and the container is
    // on the stage.
    if (child->_parent == this && stage()) broadcastDown(*child, Event::ADDED_TO_STAGE);
    return child;
}

std::shared_ptr<DisplayObject>
DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child) throw PlatformError("Parameter child must be non-null.");
    const int index = indexOf(child);
    if (index < 0) throw PlatformError("The supplied DisplayObject must be a child of the caller.");
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw PlatformError("The supplied index is out of bounds.");
    // The copy keeps the child alive while its events run.
    std::shared_ptr<DisplayObject> child = _children[static_cast<std::size_t>(index)];
    Event removed(Event::REMOVED, true, false);
    // Both events are sent while the child is still attached, so listeners still see its parent
    // and stage.
    child->dispatchEvent(removed);
    if (stage()) broadcastDown(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved it already.
    const int now = indexOf(child.get());
    // If a listener already moved the child, nothing is detached here, but the child is still
    // returned.
    if (now >= 0) detach(static_cast<std::size_t>(now));
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::detach(std::size_t index) {
    std::shared_ptr<DisplayObject> child = std::move(_children[index]);
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    // A negative endIndex means the last child. An empty container with beginIndex 0 returns
    // early, since endIndex −1 would fail the check below.
    if (endIndex < 0) endIndex = numChildren() - 1;
    if (numChildren() == 0 && beginIndex == 0) return;
    if (beginIndex < 0 || endIndex >= numChildren() || beginIndex > endIndex)
        throw PlatformError("The supplied index is out of bounds.");
    // Removes from the end down, so lower indices stay valid: with 5 children, (1, −1) removes 4,
    // 3, 2 and 1. Indices that listeners already emptied are skipped.
    for (int i = endIndex; i >= beginIndex; --i)
        if (i < numChildren()) removeChildAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw PlatformError("The supplied index is out of bounds.");
    return _children[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& childName) const {
    // Returns the first child in order with that name, or null.
    for (const auto& c : _children)
        if (c->name == childName) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    const int index = indexOf(child);
    if (index < 0) throw PlatformError("The supplied DisplayObject must be a child of the caller.");
    return index;
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    // Throws first when child is not a child. The target index must be below numChildren.
    const int from = getChildIndex(child.get());
    if (index < 0 || index >= numChildren()) throw PlatformError("The supplied index is out of bounds.");
    if (from == index) return;
    std::shared_ptr<DisplayObject> keep = _children[static_cast<std::size_t>(from)];
    // Erases, then inserts into the shortened vector: [A, B, C] with A moved to 2 becomes [B, C],
    // then [B, C, A].
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, std::move(keep));
}

void DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a,
                                          const std::shared_ptr<DisplayObject>& b) {
    swapChildrenAt(getChildIndex(a.get()), getChildIndex(b.get()));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw PlatformError("The supplied index is out of bounds.");
    std::swap(_children[static_cast<std::size_t>(a)], _children[static_cast<std::size_t>(b)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Walks up from object, so object itself counts; null gives false.
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

} // namespace platform
