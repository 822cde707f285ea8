#pragma once
// Sound effects played by name, the way every screen and actor of the game plays them.
#include <span>

namespace skorvex {

// Plays the named sound once through the engine's sound front end; nothing without one (a test
// that runs no engine).
void playSound(const char* name);

// One of the four blast sounds, drawn at random.
void playExplosionSound();

// The sounds of the street, which a wave's set-up decodes.
std::span<const char* const> streetSounds();

// Decodes the next street sound not yet decoded, for a screen with time to spare before a game, so
// that the game's first wave finds them ready; false once all are (or without a sound front end).
bool prepareNextStreetSound();

} // namespace skorvex
