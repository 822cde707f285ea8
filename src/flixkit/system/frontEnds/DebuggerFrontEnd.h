#pragma once
// STAND-IN until the engine's debugging extras are built: the debugger front end, FlxG::debugger,
// present for the whole run. Debug text rounds real values to `precision` decimals.
#include <cstdint>

#include "flixkit/Reflectable.h"

namespace flixkit {

class DebuggerFrontEnd : public Reflectable {
    FLX_CLASS_NAME(DebuggerFrontEnd)

public:
    DebuggerFrontEnd() = default;

    std::int32_t precision = 3;
};

} // namespace flixkit
