#pragma once
#include <stdexcept>
#include <string>

namespace flixkit {

// An engine or game error: its what() is exactly the message text the system reports.
class FlxError : public std::runtime_error {
public:
    explicit FlxError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace flixkit
