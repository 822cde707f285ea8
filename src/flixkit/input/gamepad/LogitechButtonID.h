#pragma once
// Button and axis ids of a common numbered-button pad layout.
#include <cstdint>

namespace flixkit {

class LogitechButtonID {
public:
    static constexpr std::int32_t ONE = 0, TWO = 1, THREE = 2, FOUR = 3, FIVE = 4, SIX = 5, SEVEN = 6,
                                  EIGHT = 7, NINE = 8, TEN = 9;
    static constexpr std::int32_t LEFT_ANALOGUE = 10, RIGHT_ANALOGUE = 11;
    static constexpr std::int32_t LEFT_ANALOGUE_X = 0, LEFT_ANALOGUE_Y = 1, RIGHT_ANALOGUE_X = 2,
                                  RIGHT_ANALOGUE_Y = 3;
};

} // namespace flixkit
