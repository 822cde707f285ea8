// Generators not written yet.
#include "Generators.h"

namespace assetgen {
void generateFonts(Output&) {}
void generateHud(Output&) {}
void generateSky(Output&) {}
void generateTiles(Output&) {}
void generateMaps(Output&) {}
void generateProps(Output&) {}
void generateWeapons(Output&) {}
void generateEffects(Output&) {}
void generateBubbles(Output&) {}
void generateChunks(Output&) {}
void generateScreens(Output&) {}
void generateLogos(Output&) {}
void generateNewspapers(Output&) {}
} // namespace assetgen
