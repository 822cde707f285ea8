/*
 * The ally runs one state machine. The constructor picks FOLLOWING or WANDERING from the globals.
 * Each update sets the muzzle point, advances the shot clock and runs the current state's step,
 * then keeps her on the street and sets her depth. changeState runs entry actions before the base
 * records the switch. seek steers her into a box around the player or the target. Her health is
 * mirrored in Globals::dorsyHealth, which a later construction reuses while she is active.
 */
#include "game/actors/Dorsy.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "game/PlayState.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/PlayerMuzzleFlash.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/Sounds.h"
#include "game/core/StreetBounds.h"
#include "game/effects/BloodSplatter.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;

double Dorsy::WANDER_SPEED = 96.0;
double Dorsy::WALK_SPEED = 175.0;
double Dorsy::RUN_SPEED = 225.0;
std::int32_t Dorsy::guardDistance_x = 150;
std::int32_t Dorsy::guardDistance_y = 75;

namespace {


// A uniform percentage; "roll() < 25" is a 25% chance.
double roll() { return FlxRandom::floatRanged(0, 100); }

// A null sound counts as not playing.
bool playing(const flixkit::Ref<flixkit::FlxSound>& sound) { return sound && sound->get_playing(); }

} // namespace

Dorsy::Dorsy(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent) : Entity(X, Y, Z) {
    parentReference = Parent;
    const roster::Actor& kind = roster::of<Dorsy>();
    loadGraphic(std::string(kind.sheet), true, kind.frameWidth, kind.frameHeight);
    animation->add("idle", {5}, 1, true);
    animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 14, true);
    animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, true);
    animation->add("wander", {15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, 14, true);
    animation->add("death", {10, 11, 12, 13, 14, 13, 14, 13, 14}, 10, false);
    setFacingFlip(LEFT, true, false);
    setFacingFlip(RIGHT, false, false);
    velocity->set(0, 0);
    if (FlxG::sound) {
        ohMan = FlxG::sound->load("assets/sounds/DorsyOhMan.wav", 1, false, false, false);
        dogGoneIt = FlxG::sound->load("assets/sounds/DorsyDogGoneIt.wav", 1, false, false, false);
    }
    // Once recruited she is built already following and facing the way her parent faces; otherwise
    // she wanders.
    if (Globals::dorsyAlwaysActive || Globals::dorsyActive) {
        Dorsy::changeState(State::FOLLOWING);
        if (Parent) set_facing(Parent->facing);
    } else {
        Dorsy::changeState(State::WANDERING);
    }
    target = nullptr;
    // An active Dorsy carries over the mirrored health; a fresh one starts at 15.
    health = Globals::dorsyActive ? Globals::dorsyHealth : 15.0;
}

// The target must be set, alive and on screen; leaving the screen alone drops it.
bool Dorsy::targetValid() const { return target && target->alive && target->isOnScreen(); }

// The index is the current frame, so a table needs one entry per frame of the moving animations
// (10 here). Frames outside the table give 0, and the idle pose reads entry 5.
std::int32_t Dorsy::frameOffset(const std::vector<std::int32_t>& table) const {
    const auto current = animation ? animation->get_curAnim() : nullptr;
    if (current && current->name != "idle") {
        const auto k = static_cast<std::size_t>(current->curFrame);
        return current->curFrame >= 0 && k < table.size() ? table[k] : 0;
    }
    return table[5];
}

std::int32_t Dorsy::get_bulletOffset() { return frameOffset(bulletOffsets); }

// currentState still holds the old state during the switch; the DYING guard relies on this.
void Dorsy::changeState(State NewState) {
    switch (NewState) {
    case State::FOLLOWING:
        target = nullptr;
        // Forced restart from frame -1, a random frame, as in enemy::playFromRandomFrame.
        animation->play("walk", true, -1);
        break;
    case State::WANDERING:
        velocity->x = roll() < 50 ? WANDER_SPEED : -WANDER_SPEED;
        animation->play("wander");
        break;
    case State::IDLE:
        animation->play("idle");
        break;
    case State::CHASING:
        target = nullptr;
        animation->play("run", true, -1);
        break;
    case State::SHOOTING:
        if (roll() < 25) {
            static const char* calls[] = {"DorsyWooHaa", "DorsyAmerica", "DorsyDarnRight"};
            // intRanged(1, 3) - 1 picks index 0, 1 or 2 of the three calls.
            playSound(calls[FlxRandom::intRanged(1, 3) - 1]);
        }
        animation->play("idle");
        break;
    case State::DYING:
        // A hit while already dying does not die again: one death cry, one weapon thrown.
        if (currentState == State::DYING) return;
        playSound("DorsyDeath");
        animation->play("death");
        // Clearing dorsyActive means the next Dorsy is built wandering with 15 health.
        Globals::dorsyActive = false;
        if (Globals::globalGameState)
            Globals::globalGameState->objectToss(std::dynamic_pointer_cast<Entity>(shared_from_this()), "Dorsy");
        break;
    default:
        break;
    }
    Entity::changeState(NewState);
}

void Dorsy::update() {
    const auto current = animation->get_curAnim();
    // Example: on "walk" frame 2 with y = 100, the muzzle sits at y 148.
    offset_y = y + (current && current->name != "idle" ? frameOffset(muzzleOffsets) : muzzleOffsets[5]);
    // Facing left, the point is 19 px left of x.
    offset_x = facing == RIGHT ? x + frameWidth : x - 22 + 3;
    shotClock += FlxG::elapsed;
    // With shotInterval 0.2, shooting is allowed once more than 0.2 s have passed since the last
    // shot; shoot() resets both.
    if (shotClock > shotInterval) okShoot = true;

    switch (currentState) {
    case State::WANDERING: wander(); break;
    case State::FOLLOWING: stepFollowing(); break;
    case State::SHOOTING: stepShooting(); break;
    case State::CHASING: stepChasing(); break;
    case State::IDLE: stepIdle(); break;
    case State::DYING: stepDying(); break;
    default: break;
    }
    // The street bounce runs after the state step, so it can reverse whatever speed the step set.
    keepOnStreet();
    // Depth is her foot line, the value seek and stepIdle compare against the parent's z.
    z = y + frameHeight;
    Entity::update();
}

void Dorsy::wander() {
    wanderTimer += FlxG::elapsed;
    // The threshold is redrawn between 4 and 12 s, so each heading lasts a random time.
    if (wanderTimer > wanderThreshold) {
        wanderTimer = 0;
        wanderThreshold = FlxRandom::floatRanged(4, 12);
        velocity->x = roll() < 50 ? WANDER_SPEED : -WANDER_SPEED;
        // 75% of the time she keeps to her lane; otherwise she drifts up or down at wander speed.
        if (roll() < 75)
            velocity->y = 0;
        else
            velocity->y = roll() < 50 ? WANDER_SPEED : -WANDER_SPEED;
    }
    // A zero horizontal speed keeps the previous facing.
    if (velocity->x > 0) set_facing(RIGHT);
    if (velocity->x < 0) set_facing(LEFT);
}

void Dorsy::stepFollowing() {
    animation->play("walk");
    if (targetValid())
        changeState(State::CHASING);
    else
        seekPlayer();
}

void Dorsy::stepShooting() {
    if (targetValid()) {
        if (x > target->x) set_facing(LEFT);
        if (x < target->x) set_facing(RIGHT);
    } else {
        // With no valid target she runs ahead the way she faces, still shooting when allowed.
        velocity->x = facing == RIGHT ? RUN_SPEED : -RUN_SPEED;
    }
    if (okShoot) shoot();
    // A target that was set but went invalid is cleared and she returns to following. A null
    // target leaves her in SHOOTING.
    if (target && !targetValid()) {
        target = nullptr;
        changeState(State::FOLLOWING);
    }
}

void Dorsy::stepChasing() {
    animation->play("walk");
    if (targetValid()) {
        seekTarget();
        if (okShoot) shoot();
    } else {
        changeState(State::FOLLOWING);
    }
}

void Dorsy::stepIdle() {
    velocity->set(0, 0);
    const Entity* p = parentReference.get();
    // This is the guard box: 150 px either side of the parent and 75 in depth. Example: parent at
    // x 400, Dorsy at x 560 > 550, so she follows again.
    if (p && (x > p->x + guardDistance_x || x < p->x - guardDistance_x || z > p->z + guardDistance_y ||
              z < p->z - guardDistance_y))
        changeState(State::FOLLOWING);
    // This can follow the FOLLOWING switch in the same step; CHASING then wins and FOLLOWING
    // becomes the previous state.
    if (targetValid()) changeState(State::CHASING);
}

void Dorsy::stepDying() {
    stopClips();
    const auto current = animation->get_curAnim();
    // From death frame 4 on she stands still. kill() runs only once the non-looping animation has
    // finished.
    if (current && current->curFrame >= 4) velocity->set(0, 0);
    if (animation->get_finished()) kill();
}

void Dorsy::keepOnStreet() {
    const StreetBounds street = streetBounds();
    // The foot line at or above the horizon, or at or past the street's height, reverses vertical
    // speed. This repeats every frame she stays outside.
    if (y + frameHeight <= Globals::horizonLimit || y + frameHeight >= street.height) velocity->y = -velocity->y;
    if (x <= 0 || x + frameWidth >= street.width) {
        velocity->x = -velocity->x;
        set_facing(facing == RIGHT ? LEFT : RIGHT);
    }
}

bool Dorsy::seek(double px, double pz, double speed, double dx, double dz) {
    // Example: px 400, dx 150. At x 200 she moves right at speed because 250 > 200. At x 300
    // neither test holds, so she stops. The same pattern uses depth z to set vertical speed.
    velocity->x = px - dx > x ? speed : x > px + dx ? -speed : 0;
    velocity->y = pz - dz > z ? speed : z > pz + dz ? -speed : 0;
    if (velocity->x < 0) set_facing(LEFT);
    if (velocity->x > 0) set_facing(RIGHT);
    return velocity->x == 0 && velocity->y == 0;
}

void Dorsy::seekPlayer() {
    const Entity* p = parentReference.get();
    if (!p) return;
    // She walks while on screen and runs when off screen to catch up; inside the guard box she
    // goes IDLE.
    if (seek(p->x, p->z, isOnScreen() ? WALK_SPEED : RUN_SPEED, guardDistance_x, guardDistance_y))
        changeState(State::IDLE);
}

void Dorsy::seekTarget() {
    if (!target) return;
    // The standing box around the target is 250 px wide on each side and 20 deep; arriving there
    // starts SHOOTING.
    if (seek(target->x, target->z, WALK_SPEED, 250, 20)) changeState(State::SHOOTING);
}

void Dorsy::shoot() {
    PlayState* state = Globals::globalGameState.get();
    // With no play state or no player bullet pool she does not fire, and the clock is not reset.
    if (!state || !state->playerBullets) return;
    state->addPlayerMuzzleFlash(offset_x, offset_y, z,
                                                      std::dynamic_pointer_cast<Entity>(shared_from_this()));
    if (const auto bullet = state->playerBullets->recycle()) {
        // The bullet appears 24 px clear of her front edge. Facing left, its own width is
        // subtracted so it sits wholly to her left.
        const double bx = facing == RIGHT ? x + frameWidth + 24 : x - bullet->frameWidth - 24;
        const double by = y + get_bulletOffset();
        bullet->reset(bx, by);
        bullet->y = by;
        bullet->z = z;
        bullet->set_facing(facing);
    }
    // Sound and clock reset happen even when the pool yields no bullet.
    playSound("GunShot");
    shotClock = 0;
    okShoot = false;
}

void Dorsy::hurt(double Damage) {
    playSound("FleshHit");
    // Her voice is chosen as 75% one of two hit lines, then about 12.5% each for the two clips. A
    // clip already playing is not restarted.
    if (roll() >= 25) {
        playSound(FlxRandom::intRanged(1, 2) == 1 ? "DorsyHit1" : "DorsyHit2");
    } else if (roll() >= 50) {
        if (dogGoneIt && !playing(dogGoneIt)) dogGoneIt->play();
    } else if (ohMan && !playing(ohMan)) {
        ohMan->play();
    }
    // While dorsyAlwaysActive is set she takes no damage, so neither she nor the mirrored global
    // health can die.
    if (!Globals::dorsyAlwaysActive) {
        health -= Damage;
        Globals::dorsyHealth -= Damage;
    }
    if (health <= 0) {
        changeState(State::DYING);
    } else if (PlayState* state = Globals::globalGameState.get(); state && state->displayList) {
        state->addBloodSplatter(x + origin->x, y + origin->y, z + 1,
                                                                std::dynamic_pointer_cast<Entity>(shared_from_this()));
    }
}

void Dorsy::stopClips() {
    if (playing(ohMan)) ohMan->stop();
    if (playing(dogGoneIt)) dogGoneIt->stop();
}

void Dorsy::kill() {
    // Stops any clip still playing and drops the target, so a killed Dorsy holds no target
    // reference.
    stopClips();
    target = nullptr;
    Entity::kill();
}

void Dorsy::destroy() {
    // Sound and parent references are released before the base teardown.
    parentReference = nullptr;
    ohMan = nullptr;
    dogGoneIt = nullptr;
    Entity::destroy();
}

} // namespace skorvex
