#pragma once
// STAND-IN until the engine's debugging extras are built: the engine's log front end. Made once with the
// engine globals; nothing in the start-up uses it yet.
#include "flixkit/Reflectable.h"

namespace flixkit {

class LogFrontEnd : public Reflectable {
    FLX_CLASS_NAME(LogFrontEnd)

public:
    LogFrontEnd() = default;
};

} // namespace flixkit
