/*
 * Declares one entry point per group of generated files. Each takes the same Output and writes its
 * own group of files through it, so each function needs only its own code and the Output. None of
 * them returns a value.
 */
#pragma once
// Every generator writes one group of files. main() runs them in this order.
#include "Output.h"

namespace assetgen {

// The order below is also the order in which the groups reach Output.
void generateEngineImages(Output& out);
void generateEngineSounds(Output& out);
void generateFonts(Output& out);
void generateHud(Output& out);
void generateSky(Output& out);
void generateTiles(Output& out);
void generateMaps(Output& out);
void generateProps(Output& out);
void generateWeapons(Output& out);
void generateEffects(Output& out);
void generateBubbles(Output& out);
void generatePlayer(Output& out);
void generateAlly(Output& out);
void generateEnemies(Output& out);
void generateCivilians(Output& out);
void generateRunners(Output& out);
void generateChunks(Output& out);
void generateScreens(Output& out);
void generateLogos(Output& out);
void generateNewspapers(Output& out);
void generateSoundEffects(Output& out);
void generateVoices(Output& out);
void generateMusic(Output& out);

} // namespace assetgen
