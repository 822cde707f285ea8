#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// An error raised by the platform layer: its what() is exactly the message text it reports.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
