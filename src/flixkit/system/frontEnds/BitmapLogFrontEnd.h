#pragma once
// STAND-IN until the engine's debugging extras are built: the debugger's bitmap log front end. Made once with
// the engine globals; nothing in the start-up uses it yet.
#include "flixkit/Reflectable.h"

namespace flixkit {

class BitmapLogFrontEnd : public Reflectable {
    FLX_CLASS_NAME(BitmapLogFrontEnd)

public:
    BitmapLogFrontEnd() = default;
};

} // namespace flixkit
