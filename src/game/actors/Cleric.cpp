/*
 * An enemy that wanders until given a target, then chases it. Within conversionRange it starts a
 * tongue particle stream and switches the target to TRANSFORMING. Entering RUNNING_AWAY takes its
 * head off: the target is released, the hitbox shrinks from the top, and it runs in random
 * headings. kill does score, approval and wave bookkeeping only once while alive, and ends the
 * tongue stream. Tongue emitters come from the play state's spare pool through spareTongue, or a
 * new one is built and handed to keepTongue.
 */
#include "game/actors/Cleric.h"

#include "flixkit/FlxG.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/effects/particles/FlxParticle.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/actors/Bomber.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/Sounds.h"
#include "game/effects/Exclaimation.h"

namespace skorvex {

using flixkit::FlxObject;
using flixkit::FlxRandom;

double Cleric::WALK_SPEED = 72.0;
double Cleric::RUN_SPEED = 150.0;
std::int32_t Cleric::trackingRange = 250;
std::int32_t Cleric::conversionRange = 50;

namespace {
// The part of the frame above the shoulders, gone with the head.
constexpr double HEAD_HEIGHT = 68;

// This matches the quantity passed to start in tongueAttack.
constexpr std::int32_t TONGUE_PARTICLES = 25;

// A finished tongue emitter back as newTongue leaves one: moved, its count and turn wound back
// (a stream cut short by its Cleric's death keeps them), every particle facing that way with its
// animation from the start.
void rewindTongue(flixkit::FlxEmitter& emitter, double X, double Y, std::int32_t Facing) {
    emitter.setPosition(X, Y);
    // Winding these back lets start count the new stream from zero.
    emitter._quantity = 0;
    emitter._marker = 0;
    for (const auto& particle : emitter.members) {
        if (!particle) continue;
        particle->set_facing(Facing);
        particle->animation->play("default", true);
        // Killed so that each particle waits for the emitter to launch it.
        particle->kill();
    }
}
} // namespace

flixkit::Ref<flixkit::FlxEmitter> Cleric::newTongue(double X, double Y, std::int32_t Facing) {
    auto emitter = std::make_shared<flixkit::FlxEmitter>(X, Y, TONGUE_PARTICLES);
    for (int i = 0; i < TONGUE_PARTICLES; ++i) {
        auto particle = std::make_shared<flixkit::FlxParticle>();
        particle->loadGraphic(std::string("assets/images/ClericTongue.png"), true, 14, 10);
        particle->animation->add("default", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
        particle->animation->play("default");
        particle->setFacingFlip(LEFT, true, false);
        particle->setFacingFlip(RIGHT, false, false);
        particle->set_facing(Facing);
        emitter->add(particle);
        // Added dead, so the emitter holds 25 ready particles and none on screen.
        particle->kill();
    }
    return emitter;
}

Cleric::Cleric(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    const roster::Actor& kind = roster::of<Cleric>();
    loadGraphic(std::string(kind.sheet), true, kind.frameWidth, kind.frameHeight);
    animation->add("idle", {5}, 1, true);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->add("headless", {11, 12, 13, 14, 15, 16, 17, 18, 19, 10}, 20, true);
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    velocity->set(0, 0);
    currentState = State::IDLE;
    target = nullptr;
    set_facing(Facing);
    health = 8.0;
    scoreValue = kind.scoreValue;
}

void Cleric::respawn(double X, double Y, double Z, std::int32_t Facing) {
    // Position and basics come back through respawnEntity. What loseHead changed is restored
    // below.
    respawnEntity(X, Y, Z);
    // The hitbox and pivot a lost head changed, as the sheet gives them.
    set_height(frameHeight);
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    set_facing(Facing);
    health = 8.0;
    scoreValue = roster::of<Cleric>().scoreValue;
    // Wander timing goes back to its starting values.
    wanderTimer = 0;
    wanderThreshold = 6.0;
    // The last tongue attack's emitter stays with the street that runs it.
    tongueEmitter = nullptr;
}

void Cleric::changeState(State NewState) {
    switch (NewState) {
    case State::CHASING:
        // It shouts on 30% of chases.
        if (FlxRandom::floatRanged(0, 100) < 30) shout();
        enemy::playFromRandomFrame(*this, "run");
        break;
    case State::ATTACKING:
        // The tongue starts at the mouth: 65 px in when facing right, 10 px when facing left, 70
        // px down in both cases.
        if (facing == RIGHT) tongueAttack(x + 65, y + 70, RIGHT);
        else tongueAttack(x + 10, y + 70, LEFT);
        // The target is told at the moment of attack. Its own timer then decides when it turns.
        if (target) target->changeState(State::TRANSFORMING);
        animation->play(std::string("idle"));
        break;
    case State::WANDERING:
        // Clearing the target means a Cleric that gives up waits for a new one instead of going
        // straight back to the chase.
        target = nullptr;
        velocity->x = facing == RIGHT ? WALK_SPEED : -WALK_SPEED;
        enemy::playFromRandomFrame(*this, "walk");
        break;
    // All the work for this state happens on entry. The update step only keeps it running.
    case State::RUNNING_AWAY: loseHead(); break;
    case State::IDLE: animation->play(std::string("idle")); break;
    default: break;
    }
    // Entity::changeState runs after the entry actions for every state.
    Entity::changeState(NewState);
}

void Cleric::shout() {
    playSound("ClericAkbar");
    PlayState* state = Globals::globalGameState.get();
    if (!state || !state->displayList) return;
    const auto self = std::static_pointer_cast<Entity>(shared_from_this());
    // The bubble's left edge sits 30 px left of the middle and 36 px above the top.
    state->addBubble(x + frameWidth * 0.5 - 30, y - 36, z, Phrase::ALLAHU_AKBAR, self);
}

// Lets go of its Bimbo, runs off in a random direction and keeps its feet where they were: the
// hitbox loses the head's height from the top.
void Cleric::loseHead() {
    // Clearing the Bimbo's target sends her from evading back to wandering.
    if (target) target->target = nullptr;
    target = nullptr;
    velocity->x = FlxRandom::floatRanged(0, 100) < 50 ? RUN_SPEED : -RUN_SPEED;
    set_height(get_height() - HEAD_HEIGHT);
    offset->y = HEAD_HEIGHT;
    // Example: y 100 with height 180 puts the feet at 280. Afterwards y is 168 and the height 112,
    // so the feet stay at 280.
    y += HEAD_HEIGHT;
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    enemy::playFromRandomFrame(*this, "headless");
}

void Cleric::update() {
    // Using the hitbox height keeps z at the feet both before and after the head is lost.
    z = y + get_height();
    switch (currentState) {
    case State::WANDERING: wandering(); break;
    case State::CHASING: chasing(); break;
    case State::ATTACKING:
        velocity->set(0, 0);
        // It stands still until the target no longer counts as live, then goes back to wandering.
        if (!enemy::liveTarget(*this)) changeState(State::WANDERING);
        break;
    case State::RUNNING_AWAY:
        bomber::randomWanderStep(*this, wanderTimer, wanderThreshold, RUN_SPEED);
        enemy::faceByVelocity(*this);
        break;
    case State::IDLE:
        velocity->set(0, 0);
        if (target && target->x > x) set_facing(RIGHT);
        else if (target && x > target->x) set_facing(LEFT);
        break;
    default: break;
    }
    // The push-back uses chase speed only while chasing.
    enemy::pushBackBand(*this, currentState == State::CHASING ? RUN_SPEED : WALK_SPEED);
    enemy::removeOffCamera(*this, roster::of<Cleric>().onStreet);
    Entity::update();
}

void Cleric::wandering() {
    bomber::randomWanderStep(*this, wanderTimer, wanderThreshold, WALK_SPEED);
    // Any live target starts a chase at once, with no random draw.
    if (enemy::liveTarget(*this)) changeState(State::CHASING);
    enemy::faceByVelocity(*this);
}

void Cleric::chasing() {
    // Whatever cleared the target mid-chase, the hunt is over.
    if (!enemy::liveTarget(*this)) {
        changeState(State::WANDERING);
        return;
    }
    const Entity& t = *target;
    if (t.x > x) velocity->x = RUN_SPEED;
    else if (x > t.x) velocity->x = -RUN_SPEED;
    else velocity->x = 0;
    // A 20 px band on each side stops vertical jitter. Example: target z 320 against its own 310
    // gives no vertical speed.
    if (t.z - 20 > z) velocity->y = RUN_SPEED;
    else if (z > t.z + 20) velocity->y = -RUN_SPEED;
    else velocity->y = 0;
    enemy::faceByVelocity(*this);
    if (centreDistance(*this, t) < conversionRange) changeState(State::ATTACKING);
    // Checked after the range test, so a target collected this frame overrides a just-started
    // attack.
    if (target && (!target->alive || target->currentState == State::COLLECTED)) changeState(State::WANDERING);
}

void Cleric::tongueAttack(double X, double Y, std::int32_t Facing) {
    PlayState* state = Globals::globalGameState.get();
    tongueEmitter = state ? state->spareTongue() : nullptr;
    if (tongueEmitter) {
        // A reused emitter is rewound; a new one is given to the play state to hold for later
        // attacks.
        rewindTongue(*tongueEmitter, X, Y, Facing);
    } else {
        tongueEmitter = newTongue(X, Y, Facing);
        if (state) state->keepTongue(tongueEmitter);
    }
    // Particles drift 25–50 px/s outward in the facing direction, spread ±25 px/s vertically, with
    // no gravity and no fade.
    if (Facing == LEFT) tongueEmitter->setXSpeed(-50, -25);
    else tongueEmitter->setXSpeed(25, 50);
    tongueEmitter->setYSpeed(-25, 25);
    tongueEmitter->setRotation(0, 0);
    tongueEmitter->setAlpha(1, 1, 0, 0);
    tongueEmitter->set_gravity(0);
    if (state) state->add(tongueEmitter);
    // A stream rather than a burst: one particle every 0.1 s, each living 1 s, up to 25 in all.
    tongueEmitter->start(false, 1.0, 0.1, 25);
}

// Health loss, death at zero and the hit sound all come from the shared bomber helper.
void Cleric::hurt(double Damage) { bomber::hurt(*this, Damage); }

void Cleric::kill() {
    // The alive guard keeps a repeated kill from counting score, approval or the wave counter
    // twice.
    if (alive) {
        if (PlayState* state = Globals::globalGameState.get()) {
            const roster::Actor& kind = roster::of<Cleric>();
            state->updateScore(scoreValue);
            if (kind.givesApproval) state->increaseApprovalRating(1);
            // Decrements this type's wave counter through the pointer-to-member.
            if (state->waveData) state->waveData.get()->*kind.onStreet -= 1;
        }
        Globals::killsCount += 1;
        // The stream ends with its Cleric, and the emitter can serve another's attack.
        if (tongueEmitter) tongueEmitter->kill();
        tongueEmitter = nullptr;
        target = nullptr; // the Bimbo keeps hers
    }
    Entity::kill();
}

void Cleric::destroy() {
    // Drops the emitter reference only; the play state keeps the emitter itself.
    tongueEmitter = nullptr;
    Entity::destroy();
}

} // namespace skorvex
