#pragma once
// A display object with children, drawn in child order (the last child on top).
//
// addChild and addChildAt move a child that already has a parent. When the container is on the
// stage, "addedToStage" reaches the child and each of its descendants (parents first) before
// addChild returns; "removedFromStage" likewise before removeChild detaches it. "added" and
// "removed" (bubbling) go to the child itself.
#include <memory>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform {

class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    std::string_view className() const override { return "DisplayObjectContainer"; }

    // When false, the children are not pointer targets: this container is, for any hit on them.
    bool mouseChildren = true;

    // Both return the child. Errors (PlatformError): a null child, the container itself or one of
    // its ancestors, an index outside 0 … numChildren.
    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Errors: a child of another container (or none); an index outside the children.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children from beginIndex to endIndex (−1: the last), both included.
    void removeChildren(int beginIndex = 0, int endIndex = -1);

    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // −1 … thrown: the index of a child; error when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return static_cast<int>(_children.size()); }
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;

    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

private:
    int indexOf(const DisplayObject* child) const;
    std::shared_ptr<DisplayObject> detach(std::size_t index);

    std::vector<std::shared_ptr<DisplayObject>> _children;
};

} // namespace platform
