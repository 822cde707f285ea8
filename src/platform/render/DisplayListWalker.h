#pragma once
// Walks a display tree for drawing and for pointer hit tests, so that every renderer and the
// pointer agree on transforms, visibility and clipping.
#include "platform/geom/Point.h"
#include "platform/render/RenderTarget.h"

namespace platform {

class DisplayObject;
class InteractiveObject;

struct HitResult {
    bool hit = false;
    // The object that receives pointer events for the hit (null when no object may take it).
    InteractiveObject* target = nullptr;
};

class DisplayListWalker {
public:
    // Draws object with its own transform, colour transform, alpha, blend mode and visibility
    // applied on top of parent (the state of its parent's coordinates).
    static void render(const DisplayObject& object, RenderTarget& target, const RenderState& parent);
    // Draws object's content and children with state standing for the object's own coordinates:
    // the object's transform, alpha, colour transform and visibility are not applied.
    static void renderContent(const DisplayObject& object, RenderTarget& target, const RenderState& state);

    // What lies under point, given in the coordinates of object's top of tree (the stage's).
    // shapes: test drawn shapes (else bounds only count for nothing: shapes are always tested;
    // kept for hitTestPoint's interface).
    static HitResult hitTest(const DisplayObject& object, const Point& rootPoint, bool shapes);

    // The object that receives a pointer event at a stage point: the stage itself when no other
    // object takes it.
    static InteractiveObject* pointerTarget(const DisplayObject& stage, const Point& stagePoint);
};

} // namespace platform
