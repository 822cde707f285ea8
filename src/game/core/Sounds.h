#pragma once
// Sound effects played by name, the way every screen and actor of the game plays them.
namespace skorvex {

// Plays the named sound once through the engine's sound front end; nothing without one (a test
// that runs no engine).
void playSound(const char* name);

// One of the four blast sounds, drawn at random.
void playExplosionSound();

} // namespace skorvex
