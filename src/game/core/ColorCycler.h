#pragma once
// The game's animated colours: eleven fixed colour lists, each stepped on its own frame delay. The
// states that show flashing text call Update once per step; everyone else reads the current
// colours. The cycles are class-wide, so every screen sees the same phase and a cycle carries on
// across screen changes.
#include <array>
#include <cstdint>
#include <vector>

namespace skorvex {

class ColorCycler {
public:
    ColorCycler() = delete;

    static double RGBTimer, RWBTimer, ValdromeFlashTimer, ValdromeUltraFlashTimer, QuorlFlashTimer, RedPulseTimer,
        BluePulseTimer, RedYellowFlashTimer, ExplosionFlashTimer, BlasterTextTimer, RainbowFlashTimer;

    static std::int32_t RGBIndex;
    static std::array<std::int32_t, 6> RWBIndex;            // RWBIndex1 … RWBIndex6
    static std::array<std::int32_t, 8> ValdromeFlashIndex;  // ValdromeFlashIndex1 … 8
    static std::int32_t ValdromeUltraFlashIndex;
    static std::array<std::int32_t, 8> QuorlFlashIndex;     // QuorlFlashIndex1 … 8
    static std::int32_t RedPulseIndex, BluePulseIndex, RedYellowFlashIndex, ExplosionFlashIndex, BlasterTextIndex,
        RainbowFlashIndex;

    static constexpr double RGBFrameDelay = 0.05;
    static constexpr double RWBFrameDelay = 0.05;
    static constexpr double ValdromeFlashFrameDelay = 0.05;
    static constexpr double ValdromeUltraFlashFrameDelay = 0.06;
    static constexpr double QuorlFlashFrameDelay = 0.04;
    static constexpr double RedPulseFrameDelay = 0.07;
    static constexpr double BluePulseFrameDelay = 0.07;
    static constexpr double RedYellowFlashFrameDelay = 0.2;
    static constexpr double ExplosionFlashFrameDelay = 0.02;
    static constexpr double BlasterTextFrameDelay = 0.06;
    static constexpr double RainbowFlashFrameDelay = 0.02;

    static const std::vector<std::uint32_t> RWBList, RGBList, ValdromeFlashList, ValdromeUltraFlashList,
        QuorlFlashList, RedPulseList, BluePulseList, RedYellowFlashList, ExplosionFlashList, BlasterTextList,
        RainbowFlashList;

    // The current colours; 0 until their cycle first steps.
    static std::uint32_t RGB;
    static std::uint32_t RWB1, RWB2, RWB3, RWB4, RWB5, RWB6;
    static std::uint32_t ValdromeFlash1, ValdromeFlash2, ValdromeFlash3, ValdromeFlash4, ValdromeFlash5,
        ValdromeFlash6, ValdromeFlash7, ValdromeFlash8;
    static std::uint32_t ValdromeUltraFlash;
    static std::uint32_t QuorlFlash1, QuorlFlash2, QuorlFlash3, QuorlFlash4, QuorlFlash5, QuorlFlash6, QuorlFlash7,
        QuorlFlash8;
    static std::uint32_t RedPulse, BluePulse, RedYellowFlash, ExplosionFlash, BlasterText, RainbowFlash;

    // Advances every cycle by FlxG::elapsed; a cycle moves at most one entry per call, once its
    // timer is strictly past its delay.
    static void Update();

    // Timers, indices and current colours back to their start-up values (for tests).
    static void resetStatics();
};

} // namespace skorvex
