/*
 * Civilian driven by a state switch. `changeState` plays the entry effects: random voice lines
 * with a speech bubble, the run animation from a random frame, or the death sound. `update` runs
 * the per-state step. Wandering switches to EVADING once the live target comes within
 * `panicRange`. Fleeing goes back to WANDERING when the target is gone or farther than a multiple
 * of `panicRange`. COLLECTED flies off through the civilian helper, then kills the laborer and
 * adds to the captured count. The three voice sounds are loaded once and silenced on respawn, on
 * dying and on kill.
 */
#include "game/actors/Laborer.h"

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/actors/CivilianFrame.h"
#include "game/actors/EnemyFrame.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/effects/Exclaimation.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;

double Laborer::WALK_SPEED = 64.0;
double Laborer::RUN_SPEED = 125.0;

namespace {
flixkit::Ref<flixkit::FlxSound> loadLine(const char* path) {
    // Gives null when there is no sound front end; both `cry` and `stopVoices` check for null
    // before use.
    return FlxG::sound ? FlxG::sound->load(std::string(path), 1) : nullptr;
}
} // namespace

Laborer::Laborer(double X, double Y, double Z, std::int32_t Facing) : Entity(X, Y, Z) {
    civilian::setUp(*this, roster::of<Laborer>(), Facing);
    animation->add("idle", {9}, 1, true);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 20, true);
    animation->add("death", {22, 23, 24, 25, 26, 25, 26, 25, 26}, 10, false);
    animation->add("captured", {20, 21}, 16, true);
    noMeGusta = loadLine("assets/sounds/NoMeGusta.wav");
    ayeYaYey = loadLine("assets/sounds/AyeYaYey.wav");
    noEsBueno = loadLine("assets/sounds/NoEsBueno.wav");
    health = 2.0;
    scoreValue = 100;
}

void Laborer::respawn(double X, double Y, double Z, std::int32_t Facing) {
    civilian::respawn(*this, X, Y, Z, Facing);
    stopVoices();
    // A respawned Laborer is a reused object, so the fields changed during play are set back to
    // their constructor values here.
    panicRange = 200;
    wanderTimer = 0;
    wanderThreshold = 6.0;
    health = 2.0;
    scoreValue = 100;
}

void Laborer::changeState(State NewState) {
    switch (NewState) {
    case State::EVADING:
        // There is a 60% chance of a cry. Of those, 80% use ayeYaYey and the rest noMeGusta, so
        // about 48% and 12% of evasions overall.
        if (FlxRandom::floatRanged(0, 100) < 60) cry(FlxRandom::floatRanged(0, 100) < 80 ? ayeYaYey : noMeGusta);
        enemy::playFromRandomFrame(*this, "run");
        break;
    case State::RUNNING_AWAY:
        // Running away cries noEsBueno half the time.
        if (FlxRandom::floatRanged(0, 100) < 50) cry(noEsBueno);
        enemy::playFromRandomFrame(*this, "run");
        break;
    case State::WANDERING: civilian::enterWandering(*this, WALK_SPEED); break;
    case State::IDLE: animation->play(std::string("idle")); break;
    case State::DYING:
        stopVoices();
        playSound("MaleDie");
        animation->play(std::string("death"));
        break;
    default: break;
    }
    Entity::changeState(NewState);
}

void Laborer::update() {
    switch (currentState) {
    case State::WANDERING: wandering(); break;
    // The flee distance depends on the state. With the default panicRange of 200, EVADING lasts
    // until the target is 400 px away and RUNNING_AWAY until 800 px.
    case State::EVADING: fleeing(2 * panicRange); break;
    case State::RUNNING_AWAY: fleeing(4 * panicRange); break;
    case State::IDLE: velocity->set(0, 0); break;
    case State::COLLECTED:
        // The kill and the captured-labour tally happen only on the frame the collected flight
        // reports that it is done.
        if (civilian::collectedFlight(*this)) {
            kill();
            Globals::capturedLaborCount += 1;
        }
        break;
    case State::DYING: dying(); break;
    default: break;
    }
    // Bounds are not applied while collected, so the flight can carry him off the street.
    if (currentState != State::COLLECTED) civilian::keepInBounds(*this);
    z = y + frameHeight;
    Entity::update();
}

void Laborer::wandering() {
    civilian::wanderStep(*this, wanderTimer, wanderThreshold, WALK_SPEED);
    // Evading starts only when there is a live target, and `centreDistance` measures the gap
    // between the two centres.
    if (enemy::liveTarget(*this) && centreDistance(*this, *target) < panicRange) changeState(State::EVADING);
}

void Laborer::fleeing(std::int32_t range) {
    if (!target) {
        changeState(State::WANDERING);
        return;
    }
    civilian::fleeFrom(*this, *target, RUN_SPEED);
    // If the target disappears mid-flee, the laborer wanders again on the next check.
    if (centreDistance(*this, *target) > range) changeState(State::WANDERING);
}

void Laborer::dying() {
    // Kill happens only once the shared dying step reports that it is finished.
    if (civilian::dyingStep(*this, 3)) kill();
}

void Laborer::cry(const flixkit::Ref<flixkit::FlxSound>& line) {
    if (line) line->play();
    civilian::bubble(*this, Phrase::GENERAL, 36);
}

void Laborer::stopVoices() {
    for (const auto& line : {noMeGusta, ayeYaYey, noEsBueno})
        if (line && line->get_playing()) line->stop();
}

void Laborer::hurt(double Damage) { enemy::hurt(*this, Damage); }

void Laborer::kill() {
    // Returns early for an already-dead laborer, so score, approval and kill count are added once.
    if (!alive) return;
    stopVoices();
    if (PlayState* state = Globals::globalGameState.get()) {
        state->updateScore(scoreValue);
        state->increaseApprovalRating(1);
    }
    // Only deaths through DYING count as kills; a capture ends from COLLECTED and does not count
    // here.
    if (currentState == State::DYING) Globals::killsCount += 1;
    Entity::kill();
}

void Laborer::destroy() {
    // The sound references are dropped before the base destroy.
    noMeGusta = nullptr;
    ayeYaYey = nullptr;
    noEsBueno = nullptr;
    Entity::destroy();
}

} // namespace skorvex
