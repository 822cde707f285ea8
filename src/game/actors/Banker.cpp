/*
 * Drives a Banker civilian through wandering, fleeing its hunter while scattering bank notes,
 * being collected and dying. update drops a dead target, then dispatches on currentState.
 * changeState plays speech, sound and animation on entry before the base records the state. The
 * collected flight and the death run until the civilian helpers report them done, and then the
 * Banker is killed; respawn resets timers, health and score for reuse.
 */
#include "game/actors/Banker.h"

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/actors/CivilianFrame.h"
#include "game/actors/EnemyFrame.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;

double Banker::WALK_SPEED = 64.0;
double Banker::RUN_SPEED = 128.0;

Banker::Banker(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    civilian::setUp(*this, roster::of<Banker>(), Facing);
    animation->add("idle", {7}, 1, true);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 20, true);
    animation->add("death", {20, 21, 22, 23, 24, 25, 24, 25, 24, 25}, 10, false);
    animation->add("captured", {26, 27}, 16, true);
    // Three health, and no score for him.
    health = 3.0;
    scoreValue = 0;
}

void Banker::respawn(double X, double Y, double Z, std::int32_t Facing) {
    civilian::respawn(*this, X, Y, Z, Facing);
    moneyTimer = panicTimer = wanderTimer = 0;
    panicThreshold = 2.0;
    wanderThreshold = 6.0;
    // Health and score match the constructor, so a reused Banker takes hits like a new one.
    health = 3.0;
    scoreValue = 0;
}

void Banker::changeState(State NewState) {
    switch (NewState) {
    case State::EVADING:
        civilian::speak(*this, "OhNo", Phrase::OH_NO, 26);
        enemy::playFromRandomFrame(*this, "run");
        break;
    case State::COLLECTED:
        // The saved tally rises on entry to COLLECTED, before the flight runs.
        Globals::savedBankerCount += 1;
        animation->play(std::string("idle"));
        civilian::speak(*this, "MaleThankYou", Phrase::THANK_YOU, 16);
        break;
    case State::WANDERING: civilian::enterWandering(*this, WALK_SPEED); break;
    case State::DYING:
        playSound("BankerDie");
        animation->play(std::string("death"));
        if (PlayState* state = Globals::globalGameState.get()) {
            // Eight notes burst from his centre, and his body is passed to objectToss.
            state->moneyBurst(x + frameWidth * 0.5, y + frameHeight * 0.5, 8);
            state->objectToss(std::dynamic_pointer_cast<Entity>(shared_from_this()), "Banker");
        }
        break;
    default: break;
    }
    Entity::changeState(NewState);
}

void Banker::update() {
    // A dead hunter is dropped first, so evading falls back to wandering in this same step.
    if (target && !target->alive) target = nullptr;
    switch (currentState) {
    case State::WANDERING: wandering(); break;
    case State::EVADING: evading(); break;
    case State::COLLECTED:
        if (civilian::collectedFlight(*this)) kill();
        break;
    case State::DYING:
        if (civilian::dyingStep(*this, 4)) kill();
        break;
    default: break;
    }
    // A collected Banker is exempt from the bounds, so his flight can leave the street.
    if (currentState != State::COLLECTED) civilian::keepInBounds(*this);
    z = y + frameHeight;
    Entity::update();
}

void Banker::wandering() {
    // He never looks at his hunter while he walks: only pursuit or a shot sets him running.
    wanderTimer += FlxG::elapsed;
    if (wanderTimer > wanderThreshold) {
        wanderTimer = 0;
        // He keeps each heading for 4 to 12 seconds and calls out at every change.
        wanderThreshold = FlxRandom::floatRanged(4, 12);
        civilian::speak(*this, "MaleOverHere", Phrase::OVER_HERE, 26);
        civilian::drawHeading(*this, WALK_SPEED);
    }
    enemy::faceByVelocity(*this);
}

void Banker::evading() {
    if (!target) {
        changeState(State::WANDERING);
        return;
    }
    panicTimer += FlxG::elapsed;
    moneyTimer += FlxG::elapsed;
    // Every 1.5 seconds of flight he sheds 4 to 6 notes from his top edge.
    if (moneyTimer > 1.5) {
        const std::int32_t notes = FlxRandom::intRanged(4, 6);
        if (PlayState* state = Globals::globalGameState.get()) state->moneyBurst(x + frameWidth * 0.5, y, notes);
        moneyTimer = 0;
    }
    if (panicTimer > panicThreshold) {
        panicTimer = 0;
        // He cries for help every 2 to 6 seconds while fleeing.
        panicThreshold = FlxRandom::floatRanged(2, 6);
        civilian::speak(*this, "MaleHelp", Phrase::HELP, 26);
    }
    // Along the street only; level with the hunter he runs left.
    velocity->x = x > target->x ? RUN_SPEED : -RUN_SPEED;
    velocity->y = 0;
    enemy::faceByVelocity(*this);
}

void Banker::hurt(double Damage) { enemy::hurt(*this, Damage); }

} // namespace skorvex
