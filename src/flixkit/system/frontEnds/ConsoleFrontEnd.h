#pragma once
// STAND-IN until the engine's debugging extras are built: the debugger console front end. Made once with the
// engine globals; nothing in the start-up uses it yet.
#include "flixkit/Reflectable.h"

namespace flixkit {

class ConsoleFrontEnd : public Reflectable {
    FLX_CLASS_NAME(ConsoleFrontEnd)

public:
    ConsoleFrontEnd() = default;
};

} // namespace flixkit
