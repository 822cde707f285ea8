/*
 * Runs one Bandito's state machine and its two guns. update dispatches on currentState to
 * shooting, wandering, evading or idleShooting. Those that fire advance shotClock and, through
 * fireAndToggle, call shoot and then switch firingPistol between 0 and 1. shoot recycles a bullet
 * from the play state's pool and asks the state for a muzzle flash; BanditoMuzzleFlash then
 * follows the same gun through gunOffset until its fade ends. changeState sets animation and speed
 * before the base records the new state, and respawn resets the timers and flags so a pooled
 * Bandito starts fresh.
 */
#include "game/actors/Bandito.h"

#include "flixkit/FlxG.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/actors/EnemyBullet.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/Sounds.h"
#include "game/effects/Exclaimation.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxObject;
using flixkit::FlxRandom;

double Bandito::WALK_SPEED = 96.0;
double Bandito::RUN_SPEED = 128.0;
std::int32_t Bandito::shootingRange = 400;
std::int32_t Bandito::panicRange = 150;
double Bandito::shotInterval = 0.0;

// Restores the starting tunables; with shotInterval back at 0, the first shot check passes as soon
// as shotClock is above zero.
void Bandito::resetStatics() {
    WALK_SPEED = 96.0;
    RUN_SPEED = 128.0;
    shootingRange = 400;
    panicRange = 150;
    shotInterval = 0.0;
}

namespace {

// The entry of `rows[gun]` at the Bandito's frame position; 0 for a gun or position it lacks.
std::int32_t gunOffset(const Entity& bandito, const std::array<OffsetRow, 2>& rows, std::int32_t gun) {
    // Guns are 0 and 1 only; any other index yields offset 0 rather than reading past the array.
    if (gun < 0 || gun > 1) return 0;
    return enemy::offsetAt(bandito, rows[static_cast<std::size_t>(gun)]);
}

void faceSpeed(Entity& actor, double speed) { actor.velocity->x = actor.facing == FlxObject::RIGHT ? speed : -speed; }
} // namespace

// Row 0 is gun 0 and row 1 is gun 1, ten entries each to match the ten-frame walk and attack
// cycles; gun 1 sits 17 pixels lower at every position (70 against 53).
Bandito::Bandito(double X, double Y, double Z, std::int32_t Facing)
    : Entity(X, Y, Z), bulletOffsets{OffsetRow{53, 59, 57, 53, 49, 53, 59, 57, 52, 48},
                                     OffsetRow{70, 76, 74, 70, 66, 70, 76, 74, 69, 65}} {
    enemy::setUp(*this, roster::of<Bandito>(), Facing);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->add("attack", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 10, true);
    animation->add("idle", {15}, 1, true);
    animation->add("death", {20, 21, 22, 23, 24, 25, 24, 25, 24, 25}, 10, false);
    // Loaded only when a sound front end exists; every later use checks ayeChihuahua for null
    // first.
    if (FlxG::sound) ayeChihuahua = FlxG::sound->load(std::string("assets/sounds/Chihuahua.wav"), 1);
    firingPistol = 0;
}

std::int32_t Bandito::get_bulletOffset() const { return gunOffset(*this, bulletOffsets, firingPistol); }

void Bandito::respawn(double X, double Y, double Z, std::int32_t Facing) {
    enemy::respawn(*this, roster::of<Bandito>(), X, Y, Z, Facing);
    // The yell of its last life ends with it; the sound itself stays loaded.
    if (ayeChihuahua) ayeChihuahua->stop();
    firingPistol = 0;
    idleCounter = shotClock = wanderTimer = 0;
    wanderThreshold = 4.0;
    okShoot = randomShot = false;
}

void Bandito::shoot() {
    PlayState* state = Globals::globalGameState.get();
    // With no state or pool there is no bullet, yet the sound and the shot timers below still run.
    const auto bullet = state && state->enemyBullets ? state->enemyBullets->recycle() : nullptr;
    const double w = frameWidth;
    const double bw = bullet ? bullet->frameWidth : 38;
    const bool right = facing == FlxObject::RIGHT;
    const bool gun0 = firingPistol == 0;
    // Flash and bullet start at the front edge: x + frameWidth facing right, x minus the bullet
    // width (38 if none was recycled) facing left. At x 100, width 80, facing right, the bullet
    // starts at 200 for gun 0 and 196 for gun 1.
    const double fx = right ? (gun0 ? x + w + 2 : x + w - 2) : (gun0 ? x - bw + 2 : x - bw - 2);
    const double bx = right ? (gun0 ? x + w + 20 : x + w + 16) : (gun0 ? x - bw - 16 : x - bw - 20);
    if (state && state->displayList) {
        const auto self = std::static_pointer_cast<Bandito>(shared_from_this());
        state->addBanditoMuzzleFlash(fx, y, z, self, firingPistol);
    }
    if (bullet) {
        bullet->reset(bx, y + get_bulletOffset());
        bullet->z = z;
        bullet->set_facing(facing);
    }
    playSound("EnemyGunShot");
    shotClock = 0;
    okShoot = false;
    // shotInterval is static, so this draw of 1 to 3 seconds also sets the wait that every other
    // Bandito's shotClock is compared against.
    shotInterval = FlxRandom::floatRanged(1, 3);
}

void Bandito::update() {
    switch (currentState) {
    case State::SHOOTING: shooting(); break;
    case State::WANDERING: wandering(); break;
    case State::EVADING: evading(); break;
    case State::IDLE: velocity->set(0, 0); break;
    case State::IDLE_SHOOTING: idleShooting(); break;
    case State::DYING: enemy::dyingStep(*this, roster::of<Bandito>().dyingStopFrame); break;
    default: break;
    }
    enemy::reflectBand(*this);
    enemy::removeOffCamera(*this, roster::of<Bandito>().onStreet);
    // z is set after the state step moved the body, so it stays at the feet (bottom of the frame)
    // for this step.
    z = y + frameHeight;
    Entity::update();
}

void Bandito::shooting() {
    shotClock += FlxG::elapsed;
    // okShoot stays latched until shoot clears it, so a ready gun keeps waiting for the 20 percent
    // roll on later steps.
    if (shotClock > shotInterval) {
        okShoot = true;
        shotClock = 0;
    }
    faceSpeed(*this, WALK_SPEED);
    // Beyond the fixed range the file turns back toward the player; the velocity follows next step.
    if (target && centreDistance(*this, *target) > 400) faceTarget();
    if (FlxRandom::floatRanged(0, 100) < 20 && okShoot) fireAndToggle();
}

void Bandito::wandering() {
    shotClock += FlxG::elapsed;
    // randomShot stays set across steps until a target exists to take it.
    if (shotClock > shotInterval) randomShot = true;
    enemy::wanderStep(*this, wanderTimer, wanderThreshold, WALK_SPEED);
    if (target && randomShot) {
        const std::int32_t d = centreDistance(*this, *target);
        // A 1 percent roll with the target between 200 and shootingRange (400 by default) stops it
        // for a volley. Either way okShoot is armed, so the next firing state can shoot at once.
        if (FlxRandom::floatRanged(0, 100) < 1 && 200 < d && d < shootingRange) changeState(State::IDLE_SHOOTING);
        okShoot = true;
        randomShot = false;
    }
    // Only a live target closer than panicRange (150 by default) can start the flight, and again
    // only on a 1 percent roll per step.
    if (enemy::liveTarget(*this) && FlxRandom::floatRanged(0, 100) < 1 &&
        centreDistance(*this, *target) < panicRange)
        changeState(State::EVADING);
    enemy::faceByVelocity(*this);
}

void Bandito::evading() {
    if (!target) {
        changeState(State::WANDERING);
        return;
    }
    // Runs straight away on both axes, using z for depth; at an equal position it runs left and
    // up.
    velocity->x = x > target->x ? RUN_SPEED : -RUN_SPEED;
    velocity->y = z > target->z ? RUN_SPEED : -RUN_SPEED;
    enemy::faceByVelocity(*this);
    // Calms down once farther than twice panicRange, 300 by default.
    if (centreDistance(*this, *target) > panicRange * 2) changeState(State::WANDERING);
}

void Bandito::idleShooting() {
    shotClock += FlxG::elapsed;
    // Entering with okShoot already armed fires at once. shoot then zeroes shotClock, so each
    // further shot waits a full second, and the 2.5-second stand fires at most three shots,
    // alternating guns.
    if (shotClock > 1.0) okShoot = true;
    if (okShoot) fireAndToggle();
    velocity->set(0, 0);
    idleCounter += FlxG::elapsed;
    if (idleCounter >= 2.5) {
        idleCounter = 0;
        changeState(State::WANDERING);
    }
    if (target) faceTarget();
}

void Bandito::fireAndToggle() {
    shoot();
    // Gives 0, 1, 0, ... so successive shots come from opposite guns and use opposite offset rows.
    firingPistol += 1;
    if (firingPistol > 1) firingPistol = 0;
}

void Bandito::faceTarget() { set_facing(target->x > x ? FlxObject::RIGHT : FlxObject::LEFT); }

void Bandito::stopYell() {
    if (ayeChihuahua && ayeChihuahua->get_playing()) ayeChihuahua->stop();
}

void Bandito::hurt(double Damage) { enemy::hurt(*this, Damage); }

void Bandito::kill() {
    // The yell is stopped and the kill is reported only while still alive, so a second kill of a
    // dead Bandito just reaches the base.
    if (alive) {
        stopYell();
        enemy::reportKill(roster::of<Bandito>());
    }
    Entity::kill();
}

void Bandito::changeState(State NewState) {
    switch (NewState) {
    case State::EVADING: {
        // Entering EVADING yells, shows a speech bubble centred over the body and starts the run
        // cycle from a random frame.
        if (ayeChihuahua) ayeChihuahua->play();
        PlayState* state = Globals::globalGameState.get();
        if (state && state->displayList) {
            const auto self = std::static_pointer_cast<Entity>(shared_from_this());
            state->addBubble(x + frameWidth * 0.5 - 26, y - 15, z, Phrase::GENERAL, self);
        }
        enemy::playFromRandomFrame(*this, "run");
        break;
    }
    case State::WANDERING:
        // The walking velocity along the current facing is set here on entry; wandering then
        // changes it through wanderStep.
        faceSpeed(*this, WALK_SPEED);
        enemy::playFromRandomFrame(*this, "walk");
        break;
    case State::SHOOTING: animation->play(std::string("attack")); break;
    case State::IDLE:
    case State::IDLE_SHOOTING: animation->play(std::string("idle")); break;
    case State::DYING:
        stopYell();
        enemy::enterDying(*this, roster::of<Bandito>());
        break;
    default: break;
    }
    // The base records NewState only after the setup above has run.
    Entity::changeState(NewState);
}

void Bandito::destroy() {
    ayeChihuahua = nullptr;
    Entity::destroy();
}

// Each muzzle entry is 4 pixels above the matching bullet entry (49 against 53), so the flash is
// drawn a little above where the bullet leaves.
BanditoMuzzleFlash::BanditoMuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Bandito>& Parent,
                                       std::int32_t FiringPistol)
    : Entity(X, Y, Z), muzzleOffsets{OffsetRow{49, 55, 53, 49, 45, 49, 55, 53, 48, 44},
                                     OffsetRow{66, 72, 70, 66, 62, 66, 72, 70, 65, 61}} {
    loadGraphic(std::string("assets/images/EnemyMuzzleFlash.png"), true, 18, 10);
    animation->add("default", {0, 1, 2, 3}, 32, false);
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    parentReference = Parent;
    firingPistol = FiringPistol;
    if (Parent) set_facing(Parent->facing);
    animation->play("default");
}

flixkit::Ref<BanditoMuzzleFlash> BanditoMuzzleFlash::create(double X, double Y, double Z,
                                                            const flixkit::Ref<Bandito>& Parent,
                                                            std::int32_t FiringPistol) {
    auto flash = std::make_shared<BanditoMuzzleFlash>(X, Y, Z, Parent, FiringPistol);
    flash->_fade.start(*flash, 0.12);
    return flash;
}

void BanditoMuzzleFlash::launch(double X, double Y, double Z, const flixkit::Ref<Bandito>& Parent,
                                std::int32_t FiringPistol) {
    // revive comes first, so the flash is alive again before its fade restarts and before update's
    // finish check sees it.
    revive();
    setPosition(X, Y);
    z = Z;
    parentReference = Parent;
    firingPistol = FiringPistol;
    if (Parent) set_facing(Parent->facing);
    animation->play("default", true);
    _fade.start(*this, 0.12);
}

std::int32_t BanditoMuzzleFlash::get_muzzleOffset() const {
    return parentReference ? gunOffset(*parentReference, muzzleOffsets, firingPistol) : 0;
}

void BanditoMuzzleFlash::update() {
    if (const Bandito* p = parentReference.get()) {
        const bool gun0 = firingPistol == 0;
        // While a shooter is held, the flash is re-placed at the active gun every step, so it
        // keeps up with a moving Bandito.
        if (facing == RIGHT) x = gun0 ? p->x + p->frameWidth + 2 : p->x + p->frameWidth - 2;
        else x = gun0 ? p->x - frameWidth - 4 : p->x - frameWidth - 2;
        y = p->y + get_muzzleOffset();
    }
    _fade.step(*this, FlxG::elapsed);
    finishAndKill(*this);
    // A finished flash waits in its pool; it lets go of its shooter so the shooter can be reused.
    if (!alive) parentReference = nullptr;
    Entity::update();
}

void BanditoMuzzleFlash::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
