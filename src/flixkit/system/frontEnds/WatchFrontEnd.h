#pragma once
// STAND-IN until the engine's debugging extras are built: the debugger's watch list front end. Made once with
// the engine globals; nothing in the start-up uses it yet.
#include "flixkit/Reflectable.h"

namespace flixkit {

class WatchFrontEnd : public Reflectable {
    FLX_CLASS_NAME(WatchFrontEnd)

public:
    WatchFrontEnd() = default;
};

} // namespace flixkit
