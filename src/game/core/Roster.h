#pragma once
// The roster: one constant row for each actor class the game tells apart by name (the name its
// className() answers). A row says how the spawner makes the class, which wave counters count it,
// its radar brush, what its body bursts into and drops, and the flags the collision, blast and
// scoring passes test. A pass looks the row up once by class name and reads it; a class without a
// row reads `roster::unlisted`, whose every flag is off.
//
// A new enemy is its own files, one row in Roster.cpp and its art; the spawner tops it up once its
// row names WaveData counters that the wave table fills.
#include <cstdint>
#include <span>
#include <string_view>

#include "flixkit/Ref.h"
#include "game/core/DebrisPool.h"
#include "game/core/State.h"
#include "game/core/WaveData.h"

namespace flixkit {
class FlxSprite;
}

namespace skorvex {

class Entity;
class PlayState;
enum class Phrase;

namespace roster {

// What the player gets from touching a pick-up.
enum class Pickup { NONE, ROCKETS, EXIT, HEALTH };

struct Actor {
    std::string_view name;

    // --- Spawning ---------------------------------------------------------------------------
    // One at (X, Y) with depth Z, facing Facing: a spare of the class that nothing else holds when
    // the state keeps one, else a new one; kept in the state's field for the last of its class, for
    // a class that has such a field.
    flixkit::Ref<Entity> (*spawn)(PlayState& state, double X, double Y, double Z, std::int32_t Facing) = nullptr;
    // A new one for the spares the state makes at set-up; null for a class that is never reused.
    flixkit::Ref<Entity> (*spare)() = nullptr;
    // The wave table's most of the class on the street at once, and the live count the spawner
    // raises and a kill or a far-off exit lowers. The spawner tops up the classes with a maximum,
    // in roster order.
    std::int32_t WaveData::*maxOnStreet = nullptr;
    std::int32_t WaveData::*onStreet = nullptr;
    // A wave that starts with this many of another class keeps one spare of this class for each
    // (the Converts the Bimbos may become).
    std::int32_t WaveData::*sparesPer = nullptr;
    // The wave table's count of the class placed on the street as the wave starts (the civilians).
    std::int32_t WaveData::*placedAtStart = nullptr;
    // The state a spawned one enters first.
    State firstState = State::IDLE;
    // Spawned as one column from one side (each 25 px right of and below the last), not spread.
    bool spawnsInColumn = false;

    // --- Sheet ------------------------------------------------------------------------------
    // Its sprite sheet and frame size; a new one's depth is its y + frameHeight.
    const char* sheet = nullptr;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;

    // --- Killing it -------------------------------------------------------------------------
    std::int32_t scoreValue = 0;
    // A kill raises the approval rating by one.
    bool givesApproval = false;
    // The death animation's frame from which it stands still, and its death cry.
    std::int32_t dyingStopFrame = 0;
    const char* dyingSound = nullptr;

    // --- Radar ------------------------------------------------------------------------------
    // The brush of its blip, none for a class the radar does not show; a panicking one (EVADING)
    // shows the flashing panic brush instead.
    flixkit::Ref<flixkit::FlxSprite> PlayState::*radarBrush = nullptr;
    bool panicsOnRadar = false;

    // --- Debris -----------------------------------------------------------------------------
    // What its body bursts into, and what it drops when it dies (none, one or two items).
    DebrisPool::Sheet chunks = DebrisPool::laborerChunks;
    DebrisPool::Sheet drops[2] = {};

    // --- Collision, blast and scoring passes --------------------------------------------------
    // The player's bullets and rockets pass through it, and it takes no aim at the player.
    bool friendly = false;
    // Rescued or captured at the player's touch, with this sound; the player cheers at a capture.
    const char* collectSound = nullptr;
    bool playerCheers = false;
    // Takes enemy bullets (a fleeing banker).
    bool shotByEnemies = false;
    // Near the player it makes him whistle.
    bool whistledAt = false;
    // Hunts the class of this name rather than the player.
    std::string_view prey = {};
    // The ally leaves it alone.
    bool civilian = false;
    // Hunts whatever on screen is not a civilian (the ally).
    bool huntsEnemies = false;
    // Loses its head to a bullet at health 4 and runs about headless (RUNNING_AWAY).
    bool losesHead = false;
    // A shot one runs away.
    bool runsWhenShot = false;
    // Blows up when shot dead.
    bool explodesWhenShot = false;
    // Scatters from a comrade's death or a blast nearby.
    bool scatters = false;
    // Caught by a rocket's blast, and by the special attacks (the stampede and the drone's missiles).
    bool caughtInBlasts = false;
    bool hitBySpecialAttacks = false;
    // A pick-up's effect.
    Pickup pickup = Pickup::NONE;
    // The player himself: the dead one stays on the street (to come back), and what he drops
    // depends on his state.
    bool player = false;

    // --- Markers ----------------------------------------------------------------------------
    // How far above its top a marker arrow sits (0: no arrow follows it), and a speech bubble of
    // one phrase that sits at its own height above it (0: the usual one).
    double arrowLift = 0;
    Phrase liftedPhrase{};
    double phraseLift = 0;
};

// The row of the class of this name; `unlisted` for a class without one.
const Actor& of(std::string_view className);
// The row of class T (found once).
template <class T> const Actor& of() {
    static const Actor& row = of(T::staticClassName());
    return row;
}
extern const Actor unlisted;
// Every row, in roster order.
std::span<const Actor> rows();

} // namespace roster
} // namespace skorvex
