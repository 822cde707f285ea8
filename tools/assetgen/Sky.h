#pragma once
// The four sky styles of the waves, shared by the skies, the street tiles and the maps.
#include "Canvas.h"

namespace assetgen {

enum class MapLook { Day, Dusk, Overcast, Sunset };

// Style of a wave 1..25: 1-4 and 13-16 day, 5-8 and 17-20 dusk, 9-12 and 21-24 overcast, 25 sunset.
MapLook lookOfWave(int wave);

Canvas skyBackground(MapLook look);
Canvas citySkyline(int which);
Canvas cloudLayer(int which);

} // namespace assetgen
