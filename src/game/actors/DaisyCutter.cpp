/*
 * Keeps the large bomb hanging 215 px right of and 80 px below its parent's position, if it has
 * one. Its depth sits 2 px past its own bottom edge.
 */
#include "game/actors/DaisyCutter.h"

namespace skorvex {

DaisyCutter::DaisyCutter(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent) {
    loadGraphic(std::string("assets/images/DaisyCutter.png"), false, 224, 108);
}

void DaisyCutter::update() {
    if (parentReference) setPosition(parentReference->x + 215, parentReference->y + 80);
    z = y + frameHeight + 2;
    Entity::update();
}

void DaisyCutter::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
