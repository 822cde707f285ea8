#pragma once
// One recorded key: its code and its input state.
#include <cstdint>

namespace flixkit {

class CodeValuePair {
public:
    explicit CodeValuePair(std::int32_t Code = 0, std::int32_t Value = 0) : code(Code), value(Value) {}

    std::int32_t code;
    std::int32_t value;
};

} // namespace flixkit
