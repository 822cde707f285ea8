/*
 * Places a bobbing arrow over its parent entity and removes it when its time or its parent runs
 * out. The constructor picks the sheet by type and reads the lift from the roster row for the
 * parent's class. Each update then re-centres the arrow over the parent, and destroy drops the
 * parent reference.
 */
#include "game/actors/ArrowHighlight.h"

#include "flixkit/FlxG.h"
#include "game/core/Roster.h"

namespace skorvex {

namespace {
const char* arrowSheet(ArrowType type) {
    switch (type) {
    case ArrowType::RESCUE: return "assets/images/RescueArrow.png";
    case ArrowType::CAPTURE: return "assets/images/CaptureArrow.png";
    case ArrowType::ASSIST: return "assets/images/AssistArrow.png";
    }
    // Reached only for a value outside the three enumerators, which falls back to the rescue
    // sheet.
    return "assets/images/RescueArrow.png";
}
} // namespace

ArrowHighlight::ArrowHighlight(double X, double Y, double Z, std::optional<ArrowType> Type, double Duration,
                               const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent), duration(Duration) {
    parentClassName = Parent ? std::string(Parent->className()) : std::string();
    if (Type) {
        loadGraphic(std::string(arrowSheet(*Type)), true, 56, 86);
        animation->add("default", {0, 1, 2, 3, 2, 1}, 12, true);
    }
    // How far above its parent's top the arrow's top sits: each marked kind's head height.
    y_offset = roster::of(parentClassName).arrowLift;
    animation->play(std::string("default"), true, 0);
}

void ArrowHighlight::update() {
    const Entity* p = parentReference.get();
    if (duration != -1) {
        elapsedTime += flixkit::FlxG::elapsed;
        if (elapsedTime > duration || !p || !p->alive || p->currentState == State::COLLECTED ||
            p->currentState == State::DYING) {
            kill();
            return;
        }
    }
    if (!p) {
        Entity::update();
        return;
    }
    // A 6-pixel jump with the parent's facing keeps the arrow over the head, not the back.
    if (roster::of(parentClassName).arrowLift > 0) x_offset = p->facing == flixkit::FlxObject::LEFT ? -2 : 4;
    // Centres the arrow on the parent: a 100-wide parent at x 200 and the 56-wide arrow give 200 +
    // 50 - 28 = 222, plus x_offset.
    set_x(p->x + p->frameWidth * 0.5 - frameWidth * 0.5 + x_offset);
    set_y(p->y - y_offset);
    Entity::update();
}

void ArrowHighlight::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
