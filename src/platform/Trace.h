#pragma once
// The one output line for diagnostics: warnings and the platform's own messages all pass through
// platform::trace, so tests and the engine's log front end can capture them.
#include <functional>
#include <string_view>

namespace platform {

using TraceHandler = std::function<void(std::string_view)>;

// Writes one line through the current handler (standard output by default).
void trace(std::string_view message);

// Installs a new handler and returns the previous one; an empty handler restores the default.
TraceHandler setTraceHandler(TraceHandler handler);

} // namespace platform
