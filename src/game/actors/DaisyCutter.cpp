#include "game/actors/DaisyCutter.h"

namespace skorvex {

DaisyCutter::DaisyCutter(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent) {
    loadGraphic(std::string("assets/images/DaisyCutter.png"), false, 224, 108);
    if (Parent) {
        _dx = X - Parent->x;
        _dy = Y - Parent->y;
    }
}

void DaisyCutter::update() {
    if (parentReference) setPosition(parentReference->x + _dx, parentReference->y + _dy);
    Entity::update();
}

void DaisyCutter::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
