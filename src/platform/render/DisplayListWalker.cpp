/*
 * Draws and hit-tests a display tree by the same rules. render stacks an object's matrix, colour
 * transform, alpha and blend mode onto its parent's state, then hands over to renderContent.
 * renderContent opens any scrollRect as a clip on the RenderTarget, draws the object itself, draws
 * its children in list order, and closes the clip again. Hit tests run the transforms the other
 * way: the point is mapped into each object's coordinates, and children are searched from the
 * topmost down.
 */
#include "platform/render/DisplayListWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {

// NaN counts as fully transparent; other values are held to 0…1, so an alpha of 2 draws as 1.
double clampAlpha(double a) {
    return std::isnan(a) ? 0.0 : std::clamp(a, 0.0, 1.0);
}

// A determinant near zero means the object is squashed flat (a scale of 0, for instance). Its
// matrix cannot be inverted, so such an object and its children are never hit.
bool invertible(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

HitResult hitRecursive(const DisplayObject& o, const Point& parentPoint) {
    if (!o.visible) return {};
    Matrix inv = o.localMatrix();
    if (!invertible(inv)) return {};
    inv.invert();
    Point p = inv.transformPoint(parentPoint);
    if (o.scrollRect) {
        const Rectangle& r = *o.scrollRect;
        // Outside the scroll window nothing of the object or its children can be hit. Inside, the
        // point is shifted by the scroll offset into content coordinates, matching the offset
        // renderContent draws with.
        if (!(p.x >= 0 && p.y >= 0 && p.x < r.width && p.y < r.height)) return {};
        p.x += r.x;
        p.y += r.y;
    }
    auto* self = const_cast<DisplayObject&>(o).asInteractive();
    InteractiveObject* selfTarget = self && self->mouseEnabled ? self : nullptr;
    if (const auto* container = o.asContainer()) {
        const auto& kids = container->children();
        // The last child is drawn last, so it is tested first, and the first child hit decides.
        // Its target passes up only when the container lets children take the pointer; otherwise
        // the container takes the hit, or no object does when it is not mouse-enabled.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const HitResult r = hitRecursive(**it, p);
            if (!r.hit) continue;
            if (r.target && container->mouseChildren) return r;
            return {true, selfTarget};
        }
    }
    if (o.hitTestSelf(p.x, p.y)) return {true, selfTarget};
    return {};
}

} // namespace

void DisplayListWalker::render(const DisplayObject& o, RenderTarget& target, const RenderState& parent) {
    if (!o.visible) return;
    RenderState s;
    s.matrix = o.localMatrix();
    s.matrix.concat(parent.matrix);
    ColorTransform local = o.transform.colorTransform;
    local.alphaMultiplier *= clampAlpha(o.alpha);
    s.colorTransform = parent.colorTransform;
    s.colorTransform.concat(local);
    // NORMAL and LAYER inherit the parent's mode, so a mode set on an ancestor reaches every
    // descendant that does not set its own.
    s.blendMode = (o.blendMode == BlendMode::NORMAL || o.blendMode == BlendMode::LAYER) ? parent.blendMode
                                                                                        : o.blendMode;
    // With no alpha left and no positive alpha offset nothing can show, so the object's content
    // and its whole subtree are skipped.
    if (s.colorTransform.alphaMultiplier <= 0.0 && s.colorTransform.alphaOffset <= 0.0) return;
    renderContent(o, target, s);
}

void DisplayListWalker::renderContent(const DisplayObject& o, RenderTarget& target,
                                      const RenderState& state) {
    RenderState content = state;
    bool clipped = false;
    if (o.scrollRect) {
        const Rectangle& r = *o.scrollRect;
        if (!(r.width > 0 && r.height > 0)) return;
        auto clip = target.beginClip(Rectangle(0, 0, r.width, r.height), state);
        // When the target reports that none of the clipped area can show, the content is skipped
        // and endClip is not called, as beginClip's contract requires.
        if (!clip) return;
        content = *clip;
        // The offset is applied before the clip state's matrix, so content point (r.x, r.y) lands
        // at the clip's top-left corner.
        Matrix offset(1, 0, 0, 1, -r.x, -r.y);
        offset.concat(content.matrix);
        content.matrix = offset;
        clipped = true;
    }
    o.renderSelf(target, content);
    if (const auto* container = o.asContainer()) {
        const auto& kids = container->children();
        for (std::size_t i = 0; i < kids.size(); ++i) render(*kids[i], target, content);
    }
    if (clipped) target.endClip();
}

HitResult DisplayListWalker::hitTest(const DisplayObject& o, const Point& rootPoint, bool) {
    Point parentPoint = rootPoint;
    // hitRecursive applies the object's own matrix itself, so the stage point only needs to be
    // brought into the parent's coordinates.
    if (const DisplayObject* p = o.parent()) parentPoint = p->globalToLocal(rootPoint);
    return hitRecursive(o, parentPoint);
}

InteractiveObject* DisplayListWalker::pointerTarget(const DisplayObject& stage, const Point& stagePoint) {
    InteractiveObject* t = hitRecursive(stage, stagePoint).target;
    // When nothing else claims the point, the stage takes the event if it is interactive.
    return t ? t : const_cast<DisplayObject&>(stage).asInteractive();
}

} // namespace platform
