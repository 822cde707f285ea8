/*
 * Drives a rescuable civilian through IDLE, WANDERING, EVADING, TRANSFORMING and COLLECTED. Each
 * frame, update dispatches on currentState, while changeState runs the entry actions (sound,
 * animation, bubble) before passing the state to Entity::changeState. A target set on her pulls
 * her from wandering into evading, and once that target is dropped she goes back to wandering.
 * TRANSFORMING waits 2.5 seconds, then swaps her for a Convert standing on her feet line.
 * COLLECTED flies her off the top of the screen. Wandering, bounds and speech come from the
 * civilian helpers.
 */
#include "game/actors/Bimbo.h"

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/actors/CivilianFrame.h"
#include "game/actors/Convert.h"
#include "game/actors/EnemyFrame.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/effects/SpinnerEffect.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;

double Bimbo::WALK_SPEED = 64.0;
double Bimbo::RUN_SPEED = 96.0;

namespace {
// Away from `from` on one axis; level with it, no speed on that axis.
double awayFrom(double mine, double theirs, double speed) {
    // Example: mine 300, theirs 250, speed 96 gives +96. A tie gives 0, so she stops on that axis
    // instead of picking a side.
    if (mine > theirs) return speed;
    if (theirs > mine) return -speed;
    return 0;
}
} // namespace

Bimbo::Bimbo(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    // The shared setup takes the sheet from her roster row and leaves her IDLE, still and without
    // a target.
    civilian::setUp(*this, roster::of<Bimbo>(), Facing);
    animation->add("idle", {5}, 1, true);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->add("transform", {5, 10}, 18, true);
    animation->add("captured", {11, 12}, 16, true);
    health = 3.0;
    scoreValue = 0;
}

void Bimbo::respawn(double X, double Y, double Z, std::int32_t Facing) {
    civilian::respawn(*this, X, Y, Z, Facing);
    // Zeroing all three timers means a reused Bimbo starts neither mid-panic nor
    // mid-transformation.
    panicTimer = wanderTimer = transformTimer = 0;
    panicThreshold = 2.0;
    wanderThreshold = 6.0;
    health = 3.0;
    scoreValue = 0;
}

void Bimbo::changeState(State NewState) {
    switch (NewState) {
    case State::EVADING:
        playSound("FemaleScream");
        enemy::playFromRandomFrame(*this, "run");
        civilian::bubble(*this, Phrase::SCREAM, 36);
        break;
    case State::TRANSFORMING:
        playSound("Transform");
        animation->play(std::string("transform"));
        // The spinner is only added when a play state with a display list exists.
        if (PlayState* state = Globals::globalGameState.get(); state && state->displayList)
            state->addSpinner(x + 5, y + 15, z + 1);
        break;
    case State::COLLECTED:
        // Counted on the touch: a Bimbo caught mid-conversion is saved, and no Convert comes of her.
        Globals::savedBimboCount += 1;
        animation->play(std::string("idle"));
        // A 50/50 draw between the two thank-you lines.
        if (FlxRandom::floatRanged(0, 100) < 50) civilian::speak(*this, "FemaleThankYou", Phrase::THANK_YOU, 36);
        else civilian::speak(*this, "FemaleMyHero", Phrase::MY_HERO, 36);
        break;
    case State::WANDERING: civilian::enterWandering(*this, WALK_SPEED); break;
    default: break;
    }
    // This runs for every state, including those with no entry actions.
    Entity::changeState(NewState);
}

void Bimbo::update() {
    // Dropping a dead target before dispatch is what lets evading fall back to wandering.
    if (target && !target->alive) target = nullptr;
    switch (currentState) {
    case State::WANDERING: wandering(); break;
    case State::EVADING: evading(); break;
    case State::IDLE:
        velocity->set(0, 0);
        animation->play(std::string("idle"));
        break;
    case State::COLLECTED:
        if (civilian::collectedFlight(*this)) kill();
        break;
    case State::TRANSFORMING: transforming(); break;
    default: break;
    }
    // z is the feet line. Evading compares it as her vertical position.
    z = y + frameHeight;
    // Skipped in flight: otherwise the street band would keep flipping the upward speed that
    // collectedFlight sets.
    if (currentState != State::COLLECTED) civilian::keepInBounds(*this);
    Entity::update();
}

void Bimbo::wandering() {
    // Only a Cleric that has picked her scares her; a headless one no longer does.
    if (target && target->currentState != State::RUNNING_AWAY) changeState(State::EVADING);
    civilian::wanderStep(*this, wanderTimer, wanderThreshold, WALK_SPEED);
}

void Bimbo::evading() {
    if (!target) {
        changeState(State::WANDERING);
        return;
    }
    // The first cry comes after 2 s. Each later one comes after a fresh random 2–6 s.
    panicTimer += FlxG::elapsed;
    if (panicTimer > panicThreshold) {
        panicTimer = 0;
        panicThreshold = FlxRandom::floatRanged(2, 6);
        if (FlxRandom::floatRanged(0, 100) < 50) civilian::speak(*this, "FemaleSaveMe", Phrase::SAVE_ME, 36);
        else civilian::speak(*this, "FemaleHelpMe", Phrase::HELP_ME, 36);
    }
    // Example: at x 300 with the target at x 250, she runs right at +96 px/s.
    velocity->x = awayFrom(x, target->x, RUN_SPEED);
    velocity->y = awayFrom(z, target->z, RUN_SPEED);
    enemy::faceByVelocity(*this);
}

void Bimbo::transforming() {
    velocity->set(0, 0);
    transformTimer += FlxG::elapsed;
    // Returns until more than 2.5 s have built up.
    if (!(transformTimer > 2.5)) return;
    // Her feet line becomes the Convert's: its top 146 px above it.
    PlayState* state = Globals::globalGameState.get();
    const auto convert =
        state ? state->spawnConvert(x, z - 146, z, facing) : std::make_shared<Convert>(x, z - 146, z, facing);
    convert->changeState(State::WANDERING);
    if (state) {
        if (state->displayList) state->displayList->add(convert);
        if (state->entities) state->entities->add(convert);
    }
    // She is only killed after the Convert exists, so the street never goes a frame without one of
    // them.
    kill();
}

} // namespace skorvex
