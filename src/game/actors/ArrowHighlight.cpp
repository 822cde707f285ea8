#include "game/actors/ArrowHighlight.h"

#include "flixkit/FlxG.h"

namespace skorvex {

ArrowHighlight::ArrowHighlight(double X, double Y, double Z, ArrowType Type, double Duration,
                               const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent), duration(Duration) {
    const char* sheet = Type == ArrowType::RESCUE    ? "assets/images/RescueArrow.png"
                        : Type == ArrowType::CAPTURE ? "assets/images/CaptureArrow.png"
                                                     : "assets/images/AssistArrow.png";
    loadGraphic(std::string(sheet), true, 56, 86);
    animation->add("default", {0, 1, 2, 3, 2, 1}, 12, true);
    animation->play("default");
    if (Parent) {
        _dx = X - Parent->x;
        _dy = Y - Parent->y;
    }
}

void ArrowHighlight::update() {
    const Entity* p = parentReference.get();
    if (duration >= 0) {
        duration -= flixkit::FlxG::elapsed;
        if (duration <= 0) kill();
    } else if (!p || !p->alive || p->currentState == State::COLLECTED || p->currentState == State::DYING) {
        kill();
    }
    if (p) setPosition(p->x + _dx, p->y + _dy);
    Entity::update();
}

void ArrowHighlight::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
