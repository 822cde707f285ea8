#pragma once
// What the armed enemies share, written once: set-up from the class's roster row, the muzzle point, the
// wander step, the distance measure, the street band, off-camera removal, the dying step, the
// kill report, hurt and the shot. Each enemy file keeps only its own states.
#include <array>
#include <cstdint>

#include "game/core/Entity.h"
#include "game/core/Roster.h"
#include "game/core/WaveData.h"

namespace skorvex {

using OffsetRow = std::array<std::int32_t, 10>;
// The gunmen's rows, indexed by the frame position within the running animation.
inline constexpr OffsetRow GUNMAN_MUZZLE_OFFSETS{57, 63, 61, 57, 53, 57, 63, 61, 57, 53};
inline constexpr OffsetRow GUNMAN_BULLET_OFFSETS{61, 67, 65, 61, 57, 61, 67, 65, 61, 57};

namespace enemy {

// Sheet, flips, still, IDLE without entry actions, facing, health 3 and the score.
void setUp(Entity& actor, const roster::Actor& type, std::int32_t Facing);
// setUp's state on a killed enemy brought back at (X, Y) with depth Z (see Entity::respawnEntity).
void respawn(Entity& actor, const roster::Actor& type, double X, double Y, double Z, std::int32_t Facing);
// Frame position of a running animation other than "idle"; 5 otherwise.
std::int32_t framePosition(const Entity& actor);
// The row's entry at the current frame position; 0 outside the row.
std::int32_t offsetAt(const Entity& actor, const OffsetRow& row);
// The muzzle point into offset_x / offset_y.
void setMuzzlePoint(Entity& actor, const OffsetRow& muzzle);
// Plays an animation forced from a random frame.
void playFromRandomFrame(Entity& actor, const char* name);
// Keeps walking the way it faces; now and then changes pace and drifts up or down.
void wanderStep(Entity& actor, double& timer, double& threshold, double walkSpeed);
void faceByVelocity(Entity& actor);
// Vertical speed flips while the feet are outside the street band.
void reflectBand(Entity& actor);
// Vertical speed turns back toward the street band at speed s.
void pushBackBand(Entity& actor, double s);
// Far off camera: the counter drops and the actor is switched off without a kill report.
void removeOffCamera(Entity& actor, std::int32_t WaveData::*counter);
// Stops from the stop frame on and runs the actor's own kill once the death animation ends.
void dyingStep(Entity& actor, std::int32_t stopFrame);
// Sound, death animation and the weapon toss.
void enterDying(Entity& actor, const roster::Actor& type);
// Score, approval, the zone's kill count and the wave counter.
void reportKill(const roster::Actor& type);
// "FleshHit", health down, DYING at 0 or below.
void hurt(Entity& actor, double Damage);
// Muzzle flash, a pooled bullet at (x beside the shooter, y + bulletOffset) and the shot sound.
void fireBullet(Entity& actor, std::int32_t bulletOffset);
// The target when it is set and alive.
bool liveTarget(const Entity& actor);

} // namespace enemy
} // namespace skorvex
