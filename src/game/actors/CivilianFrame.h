#pragma once
// What the civilians share, written once: wandering with a random heading, facing by velocity,
// the street band and world edges, and the collected flight toward the top of the screen.
#include "game/core/Entity.h"
#include "game/core/Roster.h"
#include "game/effects/Exclaimation.h"

namespace skorvex::civilian {

// The roster row's sheet, flips, still, IDLE without entry actions, target cleared, facing.
void setUp(Entity& actor, const roster::Actor& kind, std::int32_t Facing);
// setUp's state on a civilian that has left the street, brought back at (X, Y) with depth Z (see
// Entity::respawnEntity); the class resets its own fields.
void respawn(Entity& actor, double X, double Y, double Z, std::int32_t Facing);
// Every so often a new heading: left or right, sometimes drifting up or down.
void wanderStep(Entity& actor, double& timer, double& threshold, double walkSpeed);
// The heading drawn by the wander step: left or right, one time in four drifting up or down.
void drawHeading(Entity& actor, double walkSpeed);
// Entry into WANDERING: a random horizontal heading and the walk from a random frame.
void enterWandering(Entity& actor, double walkSpeed);
// Runs away from the target in both axes (a tie runs toward negative).
void fleeFrom(Entity& actor, const Entity& from, double runSpeed);
// Vertical speed flips outside the street band; off the world's sides the actor is switched off.
void keepInBounds(Entity& actor);
// Flies toward the top right of the view; true once the top has been reached.
bool collectedFlight(Entity& actor);
// The DYING step: still from `stopFrame` of the death animation on; true once it has finished.
bool dyingStep(Entity& actor, std::int32_t stopFrame);
// A speech bubble over the actor's head, its top `lift` px above the actor's, added to the street.
void bubble(Entity& actor, Phrase phrase, double lift);
// A voice line by sound name, with its bubble.
void speak(Entity& actor, const char* sound, Phrase phrase, double lift);

} // namespace skorvex::civilian
