/*
 * Named indices into FlxGamepad::buttons and FlxGamepad::axis. These are separate numberings, so
 * DPAD_UP and LEFT_ANALOGUE_X both being 0 never clash.
 */
#pragma once
// Button and axis ids of a common twin-stick pad layout.
#include <cstdint>

namespace flixkit {

class XboxButtonID {
public:
    static constexpr std::int32_t A = 10, B = 11, X = 12, Y = 13;
    static constexpr std::int32_t LB = 8, RB = 9;
    static constexpr std::int32_t BACK = 5, START = 4;
    static constexpr std::int32_t LEFT_ANALOGUE = 6, RIGHT_ANALOGUE = 7;
    static constexpr std::int32_t XBOX = 14;
    static constexpr std::int32_t DPAD_UP = 0, DPAD_DOWN = 1, DPAD_LEFT = 2, DPAD_RIGHT = 3;
    static constexpr std::int32_t LEFT_ANALOGUE_X = 0, LEFT_ANALOGUE_Y = 1, RIGHT_ANALOGUE_X = 2,
                                  RIGHT_ANALOGUE_Y = 3;
    // The triggers are axes 4 and 5, inside the six axes a new FlxGamepad starts with.
    static constexpr std::int32_t LEFT_TRIGGER = 4, RIGHT_TRIGGER = 5;
};

} // namespace flixkit
