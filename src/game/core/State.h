#pragma once
// The actor states shared by every actor of the game; values compare by their index.
namespace skorvex {

enum class State {
    IDLE,
    WANDERING,
    CHASING,
    PURSUING,
    EVADING,
    RUNNING_AWAY,
    IN_CHOPPER,
    COLLECTED,
    DESCENDING,
    LANDED,
    DISCARDED,
    EXPLODING,
    DYING,
    SHOOTING,
    HUNTING,
    FOLLOWING,
    IDLE_SHOOTING,
    ATTACKING,
    TRANSFORMING,
    TAKING_OFF,
    HOVERING,
};

} // namespace skorvex
