/*
 * Stateless civilian helpers that each civilian class calls from its constructor, respawn, update
 * and changeState. Timers passed in by reference belong to the calling class. wanderStep and
 * enterWandering draw headings. keepInBounds bounces the actor off the street band and switches it
 * off past either side. collectedFlight and dyingStep report through their return value when the
 * caller should kill the actor.
 */
#include "game/actors/CivilianFrame.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "flixkit/util/FlxVelocity.h"
#include "game/PlayState.h"
#include "game/actors/EnemyFrame.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/core/StreetBounds.h"

namespace skorvex::civilian {

using flixkit::FlxG;
using flixkit::FlxObject;
using flixkit::FlxRandom;

void setUp(Entity& actor, const roster::Actor& kind, std::int32_t Facing) {
    actor.loadGraphic(std::string(kind.sheet), true, kind.frameWidth, kind.frameHeight);
    actor.setFacingFlip(FlxObject::LEFT, true, false);
    actor.setFacingFlip(FlxObject::RIGHT, false, false);
    actor.velocity->set(0, 0);
    actor.currentState = State::IDLE;
    actor.target = nullptr;
    // The state is set directly, not through changeState, so no entry actions run.
    actor.set_facing(Facing);
}

void respawn(Entity& actor, double X, double Y, double Z, std::int32_t Facing) {
    actor.respawnEntity(X, Y, Z);
    actor.set_facing(Facing);
}

void wanderStep(Entity& actor, double& timer, double& threshold, double walkSpeed) {
    timer += FlxG::elapsed;
    // The timer carries across frames. Past the threshold it restarts, and the next wait is a
    // random 4–12 s.
    if (timer > threshold) {
        timer = 0;
        threshold = FlxRandom::floatRanged(4, 12);
        drawHeading(actor, walkSpeed);
    }
    // The facing is updated every frame, not only when a new heading is drawn.
    enemy::faceByVelocity(actor);
}

void drawHeading(Entity& actor, double walkSpeed) {
    actor.velocity->x = FlxRandom::floatRanged(0, 100) < 50 ? walkSpeed : -walkSpeed;
    if (FlxRandom::floatRanged(0, 100) < 75) actor.velocity->y = 0;
    else actor.velocity->y = FlxRandom::floatRanged(0, 100) < 50 ? walkSpeed : -walkSpeed;
}

void enterWandering(Entity& actor, double walkSpeed) {
    // Only the horizontal speed is set. Any vertical drift from before stays until the next drawn
    // heading.
    actor.velocity->x = FlxRandom::floatRanged(0, 100) < 50 ? walkSpeed : -walkSpeed;
    enemy::playFromRandomFrame(actor, "walk");
}

void fleeFrom(Entity& actor, const Entity& from, double runSpeed) {
    // A tie fails the comparison and runs toward negative, unlike Bimbo's awayFrom, which stops.
    actor.velocity->x = actor.x > from.x ? runSpeed : -runSpeed;
    actor.velocity->y = actor.z > from.z ? runSpeed : -runSpeed;
    enemy::faceByVelocity(actor);
}

void keepInBounds(Entity& actor) {
    const double foot = actor.y + actor.frameHeight;
    const StreetBounds street = streetBounds();
    // Reversing rather than zeroing the speed bounces the actor back into the band from either
    // edge.
    if (foot <= Globals::horizonLimit || foot >= street.height) actor.velocity->y = -actor.velocity->y;
    // The qualified call uses Entity's kill and skips any class override.
    if (actor.x + actor.frameWidth < 0 || actor.x > street.width) actor.Entity::kill();
}

bool collectedFlight(Entity& actor) {
    actor.set_facing(FlxObject::RIGHT);
    actor.animation->play(std::string("captured"));
    // Aims at 950 px right of the view's left edge at world y 0, moving at 1000 px/s.
    flixkit::FlxVelocity::moveTowardsPoint(&actor, flixkit::FlxPoint::weak(FlxG::camera->scroll->x + 950, 0), 1000);
    // y is the top of the frame, so flight ends once the sprite's top reaches y 0.
    return actor.y <= 0;
}

bool dyingStep(Entity& actor, std::int32_t stopFrame) {
    const auto anim = actor.animation->get_curAnim();
    // Motion stops at stopFrame, while the death animation plays on to its end.
    if (anim && anim->curFrame >= stopFrame) actor.velocity->set(0, 0);
    return actor.animation->get_finished();
}

void bubble(Entity& actor, Phrase phrase, double lift) {
    PlayState* state = Globals::globalGameState.get();
    if (!state || !state->displayList) return;
    const auto self = std::dynamic_pointer_cast<Entity>(actor.shared_from_this());
    // The bubble's left edge sits 26 px left of the actor's middle.
    state->addBubble(actor.x + actor.frameWidth * 0.5 - 26, actor.y - lift, actor.z, phrase, self);
}

void speak(Entity& actor, const char* sound, Phrase phrase, double lift) {
    playSound(sound);
    bubble(actor, phrase, lift);
}

} // namespace skorvex::civilian
