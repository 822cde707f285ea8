/*
 * Implements the actor base: a centre distance, state changes that record the previous state,
 * respawning a killed actor in place, and riders that follow a parent. respawnEntity rewinds
 * engine and game fields but leaves loaded graphics alone. SubEntity moves to its parent's anchor
 * before the sprite's own update runs.
 */
#include "game/core/Entity.h"

#include <cmath>

#include "flixkit/animation/FlxAnimation.h"
#include "flixkit/animation/FlxAnimationController.h"
#include "flixkit/util/FlxPoint.h"

namespace skorvex {

// Example: centres at (10, 0) and (13, 4) give 5; the cast truncates, so 4.9 reads as 4.
std::int32_t centreDistance(const Entity& a, const Entity& b) {
    const double dx = (a.x + a.origin->x) - (b.x + b.origin->x);
    const double dy = (a.y + a.origin->y) - (b.y + b.origin->y);
    const double d = std::sqrt(dx * dx + dy * dy);
    // Far beyond any street; keeps the conversion defined for damaged positions.
    if (!(d < 1e9)) return 1000000000;
    return static_cast<std::int32_t>(d);
}

Entity::Entity(double X, double Y, double Z) : flixkit::FlxSprite(X, Y), z(Z) {}

void Entity::respawnEntity(double X, double Y, double Z) {
    active = visible = alive = exists = true;
    collisionType = 1;
    x = X;
    y = Y;
    // last is set to the new position so the first step after respawn shows no movement from where
    // the actor died.
    last->set(X, Y);
    scrollFactor->set(1, 1);
    _point->set(0, 0);
    velocity->set(0, 0);
    acceleration->set(0, 0);
    drag->set(0, 0);
    maxVelocity->set(10000, 10000);
    pixelPerfectRender = true;
    angle = 0;
    moves = true;
    immovable = false;
    mass = 1;
    elasticity = 0;
    angularVelocity = angularAcceleration = angularDrag = 0;
    maxAngular = 10000;
    health = 1;
    touching = wasTouching = NONE;
    allowCollisions = ANY;
    collisonXDrag = true;

    set_alpha(1);
    set_color(0xFFFFFF);
    scale->set(1, 1);
    offset->set(0, 0);
    antialiasing = false;
    blend.reset();
    set_facing(RIGHT);
    // Every animation is left finished, paused and at frame 0, with no current animation, so
    // nothing plays until the class picks one.
    if (animation) {
        for (const auto& [name, anim] : animation->_animations) {
            anim->curFrame = 0;
            anim->curIndex = 0;
            anim->finished = true;
            anim->paused = true;
            anim->_frameTimer = 0;
        }
        animation->_curAnim = nullptr;
        animation->set_frameIndex(0);
    }
    dirty = true;

    z = Z;
    currentState = previousState = State::IDLE;
    target = nullptr;
    offset_x = offset_y = 0;
}

void Entity::changeState(State NewState) {
    previousState = currentState;
    currentState = NewState;
}

void Entity::destroy() {
    target = nullptr;
    flixkit::FlxSprite::destroy();
}

// depth keeps the gap between Z and Y at construction, so the rider's z follows its y as it moves.
SubEntity::SubEntity(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent, double AnchorX,
                     double AnchorY)
    : Entity(X, Y, Z), parentReference(Parent), depth(Z - Y), anchor_X(AnchorX), anchor_Y(AnchorY) {}

void SubEntity::update() {
    // Without a parent the rider keeps its own position, and only z is refreshed.
    if (parentReference) setPosition(parentReference->x + anchor_X, parentReference->y + anchor_Y);
    z = depth + y;
    flixkit::FlxSprite::update();
}

void SubEntity::destroy() {
    // Cleared before the base destroy, in the same way as target.
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
