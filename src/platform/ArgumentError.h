#pragma once
// A call made with the wrong arguments: errorID names the kind (1063: wrong argument count, with
// the expected count among the digits of the message).
#include <cstdint>
#include <string>

#include "platform/PlatformError.h"

namespace platform {

class ArgumentError : public PlatformError {
public:
    explicit ArgumentError(const std::string& message = "", std::int32_t id = 0)
        : PlatformError(message), message(message), errorID(id) {}

    std::string message;
    std::int32_t errorID;
};

} // namespace platform
