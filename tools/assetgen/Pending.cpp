// Generators not written yet.
#include "Generators.h"

namespace assetgen {
void generateChunks(Output&) {}
void generateScreens(Output&) {}
void generateLogos(Output&) {}
void generateNewspapers(Output&) {}
} // namespace assetgen
