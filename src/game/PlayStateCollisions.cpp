// The play state's one collision pass: every contact of a wave between projectiles, shards,
// runners, missiles, pick-ups, civilians, enemies, the ally, the player and the street lamps.
#include <cmath>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "game/PlayState.h"
#include "game/actors/ArrowHighlight.h"
#include "game/actors/Chopper.h"
#include "game/actors/Dorsy.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/Missile.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/Redneck.h"
#include "game/actors/Rocket.h"
#include "game/core/EngineParts.h"
#include "game/core/Flicker.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/Sounds.h"
#include "game/core/StreetBounds.h"
#include "game/effects/BloodSplatter.h"
#include "game/effects/BulletSpark.h"
#include "game/effects/Explosion.h"
#include "game/effects/ExplosionFlash.h"
#include "game/effects/Shrapnel.h"
#include "platform/Std.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;
using flixkit::Ref;

namespace {


// Inclusive band of d either side of b's depth: with d = 10 and b.z = 100, any a.z from 90 to 110
// matches. Callers use 10 for touching, 20 for enemy bullets and 40 for player shots.
bool depthMatch(const Entity& a, const Entity& b, double d) { return a.z >= b.z - d && a.z <= b.z + d; }

// Two existing objects whose hit boxes overlap: what an overlap query without callbacks answers for
// one pair, without building a tree for it.
bool boxOverlap(const flixkit::FlxObject& a, const flixkit::FlxObject& b) {
    // The comparisons are strict, so boxes that only share an edge (a.x + a.width == b.x) do not
    // overlap. Both objects must exist.
    return a.exists && b.exists && a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y &&
           a.y < b.y + b.height;
}

// Drawn pixels overlap; the test does not ask whether either still exists.
bool pixelOverlap(const Ref<Entity>& a, const Ref<Entity>& b) {
    return flixkit::FlxCollision::pixelPerfectCheck(a, b);
}

} // namespace

// Only x is tweened, over 0.1 seconds; y and depth stay where they are.
void PlayState::shove(const Ref<Entity>& Actor, double TargetX) {
    flixkit::FlxTween::tween(Actor, {{"x", TargetX}}, 0.1);
}

// Clamped at the street's left edge: an actor at x = 30 goes to 0, not to -20.
void PlayState::shoveLeft50(const Ref<Entity>& Actor) { shove(Actor, Actor->x > 50 ? Actor->x - 50 : 0); }

// Clamped so the actor's right side stays inside the street bounds: with a width of 1000 and an
// actor 40 wide at x = 930, 970 is not below 950, so the target is 960.
void PlayState::shoveRight50(const Ref<Entity>& Actor) {
    const double boundsWidth = streetBounds().width;
    const double w = Actor->get_width();
    shove(Actor, Actor->x + w < boundsWidth - 50 ? Actor->x + 50 : boundsWidth - w);
}

// White flash for 0.1 s, a 0.5 s camera shake and an explosion sound, shared by every explosion in
// the collision pass.
void PlayState::blastDressing() {
    FlxG::camera->flash(0xFFFFFFFF, 0.1, nullptr, false);
    FlxG::camera->shake(0.01, 0.5);
    playExplosionSound();
}

// Every check after this guard reads player without testing it, so none may run before a player
// exists. Stampede and missiles come first and shrapnel last.
void PlayState::checkCollisions() {
    if (!player) return;
    checkStampedeAndMissiles();
    checkEnemyBullets();
    checkEntities();
    checkPlayerBullets();
    checkRockets();
    checkPickups();
    checkRecruit();
    checkShrapnel();
}

void PlayState::checkStampedeAndMissiles() {
    // Runners hit entities only while some are alive and the game is not paused. Pausing therefore
    // sends the rumble into its fade-out branch as well.
    if (stampede->countLiving() > 0 && !Globals::pauseGame) {
        FlxG::overlap(stampede, entities, [this](const Ref<flixkit::FlxObject>& a, const Ref<flixkit::FlxObject>& b) {
            mobAttack(a, b);
        });
        // The camera shakes in every step that the stampede runs.
        FlxG::camera->shake(0.005, 1.0, nullptr, true, 2);
        // Cleared so that the next silence starts a fresh fade-out.
        _rumbleFadingOut = false;
        // Starts the rumble once and fades it in from 0 to 1 over a second; later steps find it
        // playing and leave it alone.
        if (stampedeRumble && !stampedeRumble->get_playing()) {
            stampedeRumble->play();
            stampedeRumble->fadeIn(1, 0, 1);
        }
    } else if (stampedeRumble && stampedeRumble->get_playing()) {
        // One fade-out per silence: starting it again every step would keep it from ever ending.
        if (!_rumbleFadingOut) {
            _rumbleFadingOut = true;
            stampedeRumble->fadeOut(2, 0);
        }
        // The fade is not waited out to zero: at or below 0.1 the sound stops, and the flag is
        // cleared for the next silence.
        if (stampedeRumble->getActualVolume() <= 0.1) {
            stampedeRumble->stop();
            _rumbleFadingOut = false;
        }
    }
    if (missiles->countLiving() > 0)
        FlxG::overlap(missiles, entities, [this](const Ref<flixkit::FlxObject>& a, const Ref<flixkit::FlxObject>& b) {
            missileAttack(a, b);
        });
}

bool PlayState::bulletHitsLamp(Entity& Bullet) {
    bool hit = false;
    // pixelPerfectCheck takes references, so Bullet must be owned by a shared pointer for
    // shared_from_this to work.
    const auto bullet = std::dynamic_pointer_cast<Entity>(Bullet.shared_from_this());
    for (const auto& lamp : lampPosts->members) {
        // Only lamps on screen are tested, within a depth band of 10, and the costly pixel test
        // comes last. The loop does not stop at the first lamp, so every lamp the bullet touches
        // gets a clank and a spark.
        if (!lamp || !lamp->isOnScreen() || !depthMatch(Bullet, *lamp, 10) || !pixelOverlap(bullet, lamp)) continue;
        playSound("MetalClank");
        // The spark sits on the lamp's pole: 60 pixels in for a left-facing bullet and 38 for any
        // other, halfway up the bullet's frame.
        const double sx = Bullet.facing == flixkit::FlxObject::LEFT ? lamp->x + 60 : lamp->x + 38;
        addBulletSpark(sx, Bullet.y - Bullet.frameHeight / 2.0, lamp->z, Bullet.facing);
        Bullet.kill();
        hit = true;
    }
    return hit;
}

// One hit of a bullet or shard on the player: the life block of the point being lost goes (not in
// god mode, where no point is lost), the hurt, and the shove away from the hit.
void PlayState::hurtPlayerBy(Entity&, double Direction) {
    if (!Globals::playerGodMode) {
        // Runs before hurt(1), so the index is the point about to be lost: with health 3 the block
        // healthBar[2] goes. The range test covers health 0 and health beyond the bar.
        const std::int32_t index = platform::Std::toInt(player->health - 1);
        if (index >= 0 && index < static_cast<std::int32_t>(healthBar.size()) && healthBar[static_cast<std::size_t>(index)])
            healthBar[static_cast<std::size_t>(index)]->kill();
    }
    player->hurt(1);
    // A Direction of 0 shoves the player nowhere, as with a shard that has no horizontal speed.
    if (Direction < 0) shoveLeft50(player);
    if (Direction > 0) shoveRight50(player);
}

void PlayState::checkEnemyBullets() {
    for (const auto& b : enemyBullets->members) {
        if (!b || !b->alive) continue;
        // The lamp check runs first and may kill the bullet.
        bulletHitsLamp(*b);
        const double direction = b->facing == flixkit::FlxObject::LEFT ? -1 : 1;
        // A flickering player, a dead one or one inside the helicopter takes no hit. A hit needs
        // box overlap within a depth band of 20.
        if (!isFlickering(player) && player->alive && !player->isInChopper && boxOverlap(*player, *b) &&
            depthMatch(*player, *b, 20)) {
            hurtPlayerBy(*b, direction);
            b->kill();
        }
        // Dorsy is hit only once recruited, that is when not wandering, and never while dying.
        if (dorsy && dorsy->alive && dorsy->currentState != State::WANDERING && dorsy->currentState != State::DYING &&
            boxOverlap(*dorsy, *b) && depthMatch(*dorsy, *b, 20)) {
            dorsy->hurt(1);
            // Dorsy is pushed 50 pixels in the bullet's direction of travel.
            direction < 0 ? shoveLeft50(dorsy) : shoveRight50(dorsy);
            b->kill();
        }
    }
}

void PlayState::checkEntities() {
    // Worked out once per pass. While it holds, the Dorsy target assignment below is asked for
    // again for each living entity.
    const bool dorsyHunts = dorsy && dorsy->alive && dorsy->currentState != State::WANDERING;
    for (std::size_t i = 0; i < entities->members.size(); ++i) {
        const Ref<Entity> e = entities->members[i];
        if (!e || !e->alive) continue;
        const std::string_view c = e->className();
        const roster::Actor& kind = roster::of(c);
        if (dorsyHunts) assignTarget(std::string(Dorsy::staticClassName()), dorsy);
        // Kinds with prey find their own target, but only when they have none. Hostile kinds
        // without prey always target the player, or nothing while the player is in the helicopter.
        if (!kind.prey.empty()) {
            if (!e->target) assignTarget(std::string(c), e);
        } else if (!kind.friendly) {
            e->target = player->isInChopper ? nullptr : Ref<Entity>(player);
        }
        if (kind.shotByEnemies) {
            for (const auto& b : enemyBullets->members) {
                // Only entities that have a target are hurt by enemy bullets, and dying or
                // collected ones are passed over. Each overlapping bullet costs one point of
                // health.
                if (!b || !b->alive || !boxOverlap(*e, *b) || !depthMatch(*e, *b, 20) || !e->target ||
                    e->currentState == State::DYING || e->currentState == State::COLLECTED)
                    continue;
                e->hurt(1);
                addBloodSplatter(e->origin->x, e->origin->y, e->z + 1, e);
                // The hit sends a survivor into evading unless it is already evading or dying.
                if (e->alive && e->currentState != State::EVADING && e->currentState != State::DYING)
                    e->changeState(State::EVADING);
                b->kill();
            }
        }
        if (player->alive && depthMatch(*player, *e, 10) && boxOverlap(*e, *player) &&
            e->currentState != State::COLLECTED && e->currentState != State::DYING) {
            // Only kinds with a collect sound are collected on contact. Contact with any other
            // kind does nothing here.
            if (kind.collectSound) {
                e->changeState(State::COLLECTED);
                playSound(kind.collectSound);
                if (kind.playerCheers && kolboLetsGo) kolboLetsGo->play(true);
            }
        }
        if (kind.whistledAt && player->whistleTimer <= 0 && e->currentState != State::TRANSFORMING) {
            const double dx = (player->x + player->origin->x) - (e->x + e->origin->x);
            const double dy = (player->y + player->origin->y) - (e->y + e->origin->y);
            // The distance between the two origins is truncated before the test: dx = 30 and dy =
            // 40 give 50, which must be below whistleRange. It whistles only once the whistle
            // timer has run out.
            if (platform::Std::toInt(std::sqrt(dx * dx + dy * dy)) < player->whistleRange) player->whistle();
        }
    }
}

void PlayState::checkPlayerBullets() {
    for (const auto& pb : playerBullets->members) {
        if (!pb || !pb->alive) continue;
        bulletHitsLamp(*pb);
        const Ref<Entity> bullet = pb;
        for (std::size_t i = 0; i < entities->members.size(); ++i) {
            const Ref<Entity> e = entities->members[i];
            if (!e || !e->alive) continue;
            const roster::Actor& kind = roster::of(e->className());
            // Friendly kinds, dying ones and collected ones are never hit by the player's shots.
            if (kind.friendly || e->currentState == State::DYING || e->currentState == State::COLLECTED) continue;
            // A headless runner is hit on box overlap alone, with no depth or pixel test. The
            // continue skips the normal hit below.
            if (kind.losesHead && e->currentState == State::RUNNING_AWAY) {
                if (!boxOverlap(*pb, *e)) continue;
                e->hurt(1);
                pb->kill();
                if (!e->alive) {
                    const double px = graphicMidpoint(*e).x;
                    addExplosion(px - 64, e->y, e->z + 1, ExplosionType::BLOOD);
                    // The burst is placed at e->z - 32, using the depth as its height on screen.
                    bloodBurst(px, e->z - 32);
                    playSound("GorySquish");
                }
                continue;
            }
            // Any other target needs drawn pixels to meet within a depth band of 40.
            if (!pixelOverlap(bullet, e) || !depthMatch(*pb, *e, 40)) continue;
            e->hurt(1);
            // The head goes only on the hit that leaves exactly 4 health, for example 5 going to
            // 4. The victim then runs, and later hits take the headless branch above.
            if (kind.losesHead && e->health == 4.0) {
                headBurst(e);
                playSound("ClericDie");
                e->changeState(State::RUNNING_AWAY);
            }
            addBloodSplatter(e->origin->x, e->origin->y, e->z + 1, e);
            // The victim is knocked 25 pixels in the bullet's direction.
            shove(e, pb->facing == flixkit::FlxObject::LEFT ? e->x - 25 : e->x + 25);
            pb->kill();
            // A scattering kind that is killed has a one-in-four chance of scattering the others.
            if (kind.scatters && e->health <= 0 && FlxRandom::floatRanged(0, 100) < 25) banditoScatter(e);
            // A kind that explodes when shot blows up only on the killing shot. Survivors of a
            // kind that runs when shot start running, unless they are already evading or dying.
            if (!e->alive && kind.explodesWhenShot) {
                const auto [px, py] = graphicMidpoint(*e);
                addExplosionFlash(px - 151, e->z - 220, e->z - 1);
                addExplosion(px - 64, py - 64, e->z + 1, ExplosionType::FIRE);
                blowChunks(e, false);
                blastDressing();
            } else if (e->alive && kind.runsWhenShot && e->currentState != State::EVADING &&
                       e->currentState != State::DYING) {
                e->changeState(State::RUNNING_AWAY);
            }
        }
    }
}

void PlayState::checkRockets() {
    for (const auto& r : playerRockets->members) {
        if (!r || !r->alive) continue;
        const Ref<Entity> rocket = r;
        for (const auto& lamp : lampPosts->members) {
            // A rocket striking a lamp explodes at the pole, a depth band of 10 as for bullets.
            if (!lamp || !lamp->isOnScreen() || !pixelOverlap(rocket, lamp) || !depthMatch(*r, *lamp, 10)) continue;
            playSound("MetalClank");
            addExplosionFlash(lamp->x - 91, r->y - r->frameHeight / 2.0 - 110, lamp->z - 1);
            addExplosion(lamp->x - 4, r->y - r->frameHeight / 2.0 - 64, lamp->z,
                                                         ExplosionType::FIRE);
            blastDressing();
            // The blast area is measured from the rocket, before kill() removes it.
            checkBlastArea(rocket);
            r->kill();
        }
        for (std::size_t i = 0; i < entities->members.size(); ++i) {
            const Ref<Entity> e = entities->members[i];
            if (!e || !e->alive) continue;
            const roster::Actor& kind = roster::of(e->className());
            // The on-screen test keeps rockets that have left the view from striking unseen
            // targets.
            if (kind.friendly || !pixelOverlap(rocket, e) || !depthMatch(*r, *e, 40) || !r->isOnScreen()) continue;
            const auto [px, py] = graphicMidpoint(*e);
            addExplosionFlash(px - 151, e->z - 220, e->z - 1);
            addExplosion(px - 64, py - 64, e->z, ExplosionType::FIRE);
            // Read before kill(), which may change the entity's state.
            const bool headless = kind.losesHead && e->currentState == State::RUNNING_AWAY;
            e->kill();
            blastDressing();
            // A headless body bursts into blood. Every other body bursts into chunks, with a cry
            // for kinds that lose their heads.
            if (headless) {
                addExplosion(px - 64, e->y, e->z + 1, ExplosionType::BLOOD);
                bloodBurst(px, e->z - 32);
                playSound("GorySquish");
            } else {
                if (kind.losesHead) playSound("ClericDie");
                blowChunks(e, false);
            }
            checkBlastArea(rocket);
            r->kill();
        }
    }
}

void PlayState::checkPickups() {
    // Only a living player picks things up: a dying one must not board the helicopter.
    if (!player->alive) return;
    for (const auto& pk : pickups->members) {
        if (!pk || !pk->alive || !depthMatch(*pk, *player, 10) || !boxOverlap(*pk, *player)) continue;
        const roster::Pickup pickup = roster::of(pk->className()).pickup;
        if (pickup == roster::Pickup::ROCKETS) {
            // Capped at 99: with 97 rockets a pickup leaves 99, not 102.
            Globals::playerRockets = std::min(Globals::playerRockets + 5, 99);
            playSound("Reload");
            pk->kill();
        } else if (pickup == roster::Pickup::EXIT) {
            pk->kill();
            if (chopper) chopper->changeState(State::TAKING_OFF);
            // The tween's callback holds only a weak pointer, so a state destroyed mid-tween is
            // never called.
            const std::weak_ptr<PlayState> weak = self();
            // With a helicopter the player moves to its door in a third of a second. Without one
            // the tween keeps the player in place, and onInsideChopper still follows.
            flixkit::FlxTween::tween(player, {{"x", chopper ? chopper->x + 305 : player->x}, {"y", chopper ? chopper->y + 56 : player->y}},
                                     0.33,
                                     {.type = flixkit::FlxTween::ONESHOT,
                                      .complete =
                                          [weak](flixkit::FlxTween& t) {
                                              if (auto state = weak.lock()) state->onInsideChopper(&t);
                                          },
                                      .ease = flixkit::FlxEase::sineOut});
            player->set_facing(flixkit::FlxObject::LEFT);
            player->animation->play(player->poseName(Player::Pose::JUMP, Globals::playerRockets > 0));
            player->changeState(State::IN_CHOPPER);
        } else if (pickup == roster::Pickup::HEALTH && pk->currentState != State::COLLECTED) {
            pk->changeState(State::COLLECTED);
            playSound("Pickup");
        }
    }
}

void PlayState::checkRecruit() {
    // Recruiting needs Dorsy on screen, still wandering and touching the player within a depth
    // band of 10. Switching Dorsy to following ends the wandering, so the recruit happens once.
    if (!dorsy || !dorsy->isOnScreen() || dorsy->currentState != State::WANDERING || !depthMatch(*dorsy, *player, 10) ||
        !boxOverlap(*dorsy, *player))
        return;
    Globals::dorsyActive = true;
    // One of two lines, chosen with even odds.
    playSound(FlxRandom::floatRanged(0, 100) < 50 ? "DorsyHelpsOnTheWay" : "DorsyHangInThere");
    playSound("Reload");
    if (dorsyArrow && dorsyArrow->alive) dorsyArrow->kill();
    dorsy->changeState(State::FOLLOWING);
}

void PlayState::checkShrapnel() {
    for (const auto& s : shrapnel->members) {
        if (!s || !s->alive) continue;
        const double vx = s->velocity->x;
        // Unlike bullets, shards have no depth test. The sign of the shard's horizontal speed
        // gives the shove, and a speed of 0 gives none.
        if (!isFlickering(player) && player->alive && !player->isInChopper && boxOverlap(*player, *s)) {
            hurtPlayerBy(*s, vx);
            s->kill();
        }
        // Dorsy is hit by a shard whenever recruited; this test, unlike the bullet one, does not
        // exclude dying.
        if (dorsy && dorsy->alive && dorsy->currentState != State::WANDERING && boxOverlap(*dorsy, *s)) {
            dorsy->hurt(1);
            if (vx < 0) shoveLeft50(dorsy);
            if (vx > 0) shoveRight50(dorsy);
            s->kill();
        }
    }
}

} // namespace skorvex
