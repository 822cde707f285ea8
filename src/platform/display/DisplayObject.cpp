/*
 * Implements display-object geometry and event dispatch. The local matrix is built from x, y,
 * scale and rotation, and the concatenated matrix is found by walking up the parent pointers.
 * Bounds are computed recursively through containers, and they drive the hit tests, the width and
 * height properties and the conversion between stage and local coordinates. Transform stores no
 * matrix of its own; it reads and writes its owner's fields. dispatchEvent runs capture, target
 * and bubble phases over an ancestor list fixed before listeners run. drawInto hands rendering to
 * DisplayListWalker with a software rasterizer.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/render/DisplayListWalker.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {

namespace {

// Exact values at whole quarter turns, so unrotated and quarter-turned objects stay axis-aligned.
void sinCosDegrees(double degrees, double& s, double& c) {
    // q is a whole number only at exact quarter turns. fmod keeps the sign, so adding 4 and taking
    // % 4 folds any multiple into 0…3: −90° gives q = −1, then 3, so sin −1 and cos 0; 450° gives
    // 5, then 1.
    const double q = degrees / 90.0;
    if (std::isfinite(q) && q == std::floor(q)) {
        const long long k = static_cast<long long>(std::fmod(q, 4.0) + 4.0) % 4;
        static constexpr double kSin[] = {0, 1, 0, -1};
        static constexpr double kCos[] = {1, 0, -1, 0};
        s = kSin[k];
        c = kCos[k];
        return;
    }
    // Other angles, including NaN or infinite rotation, go through std::sin and std::cos.
    const double r = degrees * 3.14159265358979323846 / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}

Rectangle transformRect(const Rectangle& r, const Matrix& m) {
    const Point pts[4] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.x + r.width, r.y}),
                          m.transformPoint({r.x + r.width, r.y + r.height}),
                          m.transformPoint({r.x, r.y + r.height})};
    double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

Rectangle unite(const std::optional<Rectangle>& a, const Rectangle& b) {
    if (!a) return b;
    const double x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    const double x1 = std::max(a->x + a->width, b.x + b.width),
                 y1 = std::max(a->y + a->height, b.y + b.height);
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

} // namespace

Matrix Transform::get_matrix() const {
    return _owner->localMatrix();
}

void Transform::set_matrix(const Matrix& m) {
    _owner->x = m.tx;
    _owner->y = m.ty;
    // Decomposes the matrix: scaleX is the length of the first column and scaleY the length of the
    // second. A negative determinant (a reflection) is put on scaleY. Any skew is lost, since
    // localMatrix rebuilds only from these fields. For example, (0, 2, −3, 0) gives scaleX 2,
    // scaleY 3 and rotation 90, which localMatrix turns back into the same matrix.
    _owner->scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    _owner->scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.a * m.d - m.b * m.c < 0) _owner->scaleY = -_owner->scaleY;
    _owner->rotation = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
}

Matrix Transform::get_concatenatedMatrix() const {
    Matrix m = _owner->localMatrix();
    // Starts from the object's own matrix and appends each ancestor's matrix outward to the root.
    for (const DisplayObject* p = _owner->parent(); p; p = p->parent()) m.concat(p->localMatrix());
    return m;
}

DisplayObject::DisplayObject() : transform(*this) {}

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const {
    DisplayObject* top = root();
    return top ? top->asStage() : nullptr;
}

DisplayObject* DisplayObject::root() const {
    // Follows parent pointers to the topmost object; this object itself has no parent there.
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return const_cast<DisplayObject*>(o);
}

Matrix DisplayObject::localMatrix() const {
    double s = 0, c = 1;
    sinCosDegrees(rotation, s, c);
    // Scale is applied first, then the clockwise rotation, then the translation to (x, y).
    return Matrix(c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y);
}

std::optional<Rectangle> DisplayObject::boundsThrough(const Matrix& toSpace) const {
    std::optional<Rectangle> result;
    // With scrollRect set, the bounds are just the scroll window at the origin, and the content
    // and children are not measured.
    if (scrollRect) return transformRect(Rectangle(0, 0, scrollRect->width, scrollRect->height), toSpace);
    if (auto self = selfBounds()) result = transformRect(*self, toSpace);
    if (const auto* container = asContainer()) {
        for (const auto& child : container->children()) {
            // The child's own matrix followed by toSpace maps the child's coordinates into the
            // same target space.
            Matrix m = child->localMatrix();
            m.concat(toSpace);
            // Children that draw nothing are skipped, so the result stays nullopt when nothing in
            // the subtree draws.
            if (auto b = child->boundsThrough(m)) result = unite(result, *b);
        }
    }
    return result;
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m;
    // Maps object space to global space, then global space to the target's space through the
    // inverse of the target's matrix. A null target or the object itself keeps the identity.
    if (space && space != this) {
        m = concatenatedMatrix();
        Matrix inv = space->concatenatedMatrix();
        inv.invert();
        m.concat(inv);
    }
    auto b = boundsThrough(m);
    // When nothing draws, the result is a zero-size rectangle at the object's origin as seen in
    // the target space.
    if (!b) {
        const Point p = m.transformPoint({0, 0});
        return Rectangle(p.x, p.y, 0, 0);
    }
    return *b;
}

double DisplayObject::get_width() const {
    // Measured through the local matrix, so the result is in parent coordinates and includes scale
    // and rotation.
    auto b = boundsThrough(localMatrix());
    return b ? b->width : 0.0;
}

double DisplayObject::get_height() const {
    auto b = boundsThrough(localMatrix());
    return b ? b->height : 0.0;
}

void DisplayObject::set_width(double value) {
    // Measures the unscaled, unrotated content, so content 50 wide and a value of 100 give scaleX
    // 2. Zero-width content or a non-finite value leaves the scale unchanged. When the object is
    // rotated, get_width afterwards may differ from the value set.
    auto b = boundsThrough(Matrix());
    if (b && b->width != 0.0 && std::isfinite(value)) scaleX = value / b->width;
}

void DisplayObject::set_height(double value) {
    auto b = boundsThrough(Matrix());
    if (b && b->height != 0.0 && std::isfinite(value)) scaleY = value / b->height;
}

Point DisplayObject::globalToLocal(const Point& p) const {
    Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(p);
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return concatenatedMatrix().transformPoint(p);
}

double DisplayObject::mouseX() const {
    const Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0.0;
}

double DisplayObject::mouseY() const {
    const Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0.0;
}

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (!shapeFlag) {
        // Uses bounds in the root's coordinates, which are stage coordinates when the object is on
        // the stage. Points on the edge count as hits.
        const Rectangle b = getBounds(root());
        return sx >= b.x && sx <= b.x + b.width && sy >= b.y && sy <= b.y + b.height;
    }
    // The shape test is handed to DisplayListWalker.
    return DisplayListWalker::hitTest(*this, Point(sx, sy), true).hit;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    const Rectangle a = getBounds(root());
    const Rectangle b = other.getBounds(other.root());
    // Each object is measured in its own root's space. The test is inclusive, so rectangles that
    // only touch edges count as hitting.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// The base class has no content of its own, so it is never hit itself.
bool DisplayObject::hitTestSelf(double, double) const {
    return false;
}

void DisplayObject::renderSelf(RenderTarget&, const RenderState&) const {}

bool DisplayObject::dispatchEvent(Event& event) {
    // The propagation path is fixed before any listener runs; ancestors are kept alive meanwhile.
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    std::vector<DisplayObject*> ancestors;
    for (DisplayObject* p = _parent; p; p = p->_parent) {
        ancestors.push_back(p);
        if (auto s = p->weak_from_this().lock()) keep.push_back(std::move(s));
    }
    // The strong reference keeps the target alive even if a listener removes it from the tree.
    auto self = weak_from_this().lock();
    resetPropagation(event);
    event._target = this;
    // Iterates the ancestors in reverse, from the root down to the parent; stopping propagation
    // ends the loop.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !propagationStopped(event); ++it)
        (*it)->invokeListeners(event, EventPhase::CAPTURING_PHASE);
    if (!propagationStopped(event)) invokeListeners(event, EventPhase::AT_TARGET);
    // Bubbling goes from the parent upward, and only for events created as bubbling.
    if (event.bubbles)
        for (auto it = ancestors.begin(); it != ancestors.end() && !propagationStopped(event); ++it)
            (*it)->invokeListeners(event, EventPhase::BUBBLING_PHASE);
    event._currentTarget = nullptr;
    // Returns false when a listener prevented the default.
    return !event.isDefaultPrevented();
}

void DisplayObject::drawInto(BitmapData& target, const Matrix& matrix, const ColorTransform* colorTransform,
                             BlendMode mode, const Rectangle* clip, bool smoothing) const {
    SoftwareRasterizer rasterizer(target, clip, smoothing);
    RenderState state;
    state.matrix = matrix;
    // With no colour transform, the default state's transform is kept.
    if (colorTransform) state.colorTransform = *colorTransform;
    state.blendMode = mode;
    DisplayListWalker::renderContent(*this, rasterizer, state);
}

} // namespace platform
