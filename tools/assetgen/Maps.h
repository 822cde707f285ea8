#pragma once
// The wave maps.
#include <string>

namespace assetgen {

// The TMX document of a wave's street (1..25).
std::string mapTmx(int wave);

} // namespace assetgen
