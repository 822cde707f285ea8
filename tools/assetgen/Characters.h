#pragma once
// Character set-ups shared between the sheets and the screens that show the same people.
#include "Actors.h"

namespace assetgen {

Actor dorsyActor();

} // namespace assetgen
