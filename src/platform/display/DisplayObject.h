#pragma once
// The base of everything on the display list.
//
// Position, scale, rotation (degrees, clockwise), alpha, visibility, blend mode and colour
// transform are plain fields read when drawing. scrollRect, when set, clips the object (its own
// drawing and its children) to (0, 0, width, height) and shows the area of its content that
// starts at (scrollRect.x, scrollRect.y). The parent is a non-owning back-pointer: a container
// owns its children.
//
// Display objects also render into bitmaps (BitmapData::draw): the object's own transform,
// alpha and visibility are then ignored, those of its children apply.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/BlendMode.h"
#include "platform/display/IBitmapDrawable.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class InteractiveObject;
class Stage;
class RenderTarget;
struct RenderState;

// A display object's colour transform and matrices.
class Transform {
public:
    explicit Transform(DisplayObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    ColorTransform colorTransform;

    // The object's matrix from x, y, scale and rotation; setting it sets those fields.
    Matrix get_matrix() const;
    void set_matrix(const Matrix& m);
    // From the object's coordinates to the stage's (or the top of its tree).
    Matrix get_concatenatedMatrix() const;

private:
    DisplayObject* _owner;
};

class DisplayObject : public EventDispatcher, public IBitmapDrawable {
public:
    DisplayObject();
    ~DisplayObject() override;

    virtual std::string_view className() const { return "DisplayObject"; }

    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    // Drawn clamped to 0 … 1; the stored value is kept as written.
    double alpha = 1.0;
    bool visible = true;
    BlendMode blendMode = BlendMode::NORMAL;
    std::optional<Rectangle> scrollRect;
    std::string name;
    Transform transform;

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The top of this object's tree (the stage when on it; itself without a parent).
    DisplayObject* root() const;

    // Size of the bounds in the parent's coordinates; setting scales the object.
    double get_width() const;
    void set_width(double value);
    double get_height() const;
    void set_height(double value);

    // The pointer position in this object's coordinates.
    double mouseX() const;
    double mouseY() const;

    Point globalToLocal(const Point& stagePoint) const;
    Point localToGlobal(const Point& localPoint) const;
    // Bounds of the object and its children in targetCoordinateSpace's coordinates (the object's
    // own when null).
    Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;
    Rectangle getRect(const DisplayObject* targetCoordinateSpace) const {
        return getBounds(targetCoordinateSpace);
    }
    // (x, y) in stage coordinates: inside the bounds, or on the drawn shape itself.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    Matrix localMatrix() const;
    Matrix concatenatedMatrix() const { return transform.get_concatenatedMatrix(); }

    // Capture phase from the top of the tree down to the parent, then the object, then (for
    // bubbling events) back up.
    bool dispatchEvent(Event& event) override;

    void drawInto(BitmapData& target, const Matrix& matrix, const ColorTransform* colorTransform,
                  BlendMode blendMode, const Rectangle* clip, bool smoothing) const override;

    // --- hooks for kinds of display object ------------------------------------------------------
    // Draws the object's own content (not its children).
    virtual void renderSelf(RenderTarget& target, const RenderState& state) const;
    // The bounds of the object's own content in its coordinates; nullopt when it draws nothing.
    virtual std::optional<Rectangle> selfBounds() const { return std::nullopt; }
    // Whether the object's own content covers (x, y) in its coordinates.
    virtual bool hitTestSelf(double localX, double localY) const;

    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual InteractiveObject* asInteractive() { return nullptr; }
    virtual Stage* asStage() { return nullptr; }
    virtual const Stage* asStage() const { return nullptr; }

    // Bounds of the object and its children after toSpace (the object's coordinates → a space).
    std::optional<Rectangle> boundsThrough(const Matrix& toSpace) const;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* _parent = nullptr;
};

} // namespace platform
