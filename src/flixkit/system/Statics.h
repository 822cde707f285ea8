#pragma once
// Every mutable static of the platform layer and the engine, put back to its start-up value in one
// place: a test never depends on the ones that ran before it in the same process, whatever order
// they run in. Caches and scratch values that cannot change a result (pools of recycled points,
// trigonometry tables) are left alone.
namespace flixkit {

struct Statics {
    static void resetAll();
};

} // namespace flixkit
