/*
 * This is the actor base: a sprite with depth z, a target and a current/previous state pair. Its
 * changeState only records history, and overrides add entry actions before calling it. SubEntity
 * follows its parent at a fixed anchor and keeps its initial depth gap z − y.
 */
#include "game/actors/Entity.h"

namespace skorvex {

Entity::Entity(double X, double Y, double Z) : flixkit::FlxSprite(X, Y), z(Z) {}

void Entity::changeState(State NewState) {
    previousState = currentState;
    currentState = NewState;
}

void Entity::destroy() {
    target = nullptr;
    flixkit::FlxSprite::destroy();
}

SubEntity::SubEntity(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent, double AnchorX,
                     double AnchorY)
    : Entity(X, Y, Z), parentReference(Parent), depth(Z - Y), anchor_X(AnchorX), anchor_Y(AnchorY) {}

void SubEntity::update() {
    if (parentReference) setPosition(parentReference->x + anchor_X, parentReference->y + anchor_Y);
    z = depth + y;
    flixkit::FlxSprite::update();
}

void SubEntity::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
