/*
 * Drives global colour cycles that sprites read each frame. Update adds the frame time to every
 * timer, and any timer past its delay moves its cycle's indices one place along its list, writing
 * the entries into the public colour fields. Cycles with several indices keep their fields at
 * consecutive positions of one list. resetStatics restores the starting state; it runs once during
 * static initialisation and can be called again.
 */
#include "game/core/ColorCycler.h"

#include <cstddef>

#include "flixkit/FlxG.h"

namespace skorvex {

// Storage only; the starting values come from resetStatics.
double ColorCycler::RGBTimer, ColorCycler::RWBTimer, ColorCycler::ValdromeFlashTimer,
    ColorCycler::ValdromeUltraFlashTimer, ColorCycler::QuorlFlashTimer, ColorCycler::RedPulseTimer,
    ColorCycler::BluePulseTimer, ColorCycler::RedYellowFlashTimer, ColorCycler::ExplosionFlashTimer,
    ColorCycler::BlasterTextTimer, ColorCycler::RainbowFlashTimer;
std::int32_t ColorCycler::RGBIndex;
std::array<std::int32_t, 6> ColorCycler::RWBIndex;
std::array<std::int32_t, 8> ColorCycler::ValdromeFlashIndex;
std::int32_t ColorCycler::ValdromeUltraFlashIndex;
std::array<std::int32_t, 8> ColorCycler::QuorlFlashIndex;
std::int32_t ColorCycler::RedPulseIndex, ColorCycler::BluePulseIndex, ColorCycler::RedYellowFlashIndex,
    ColorCycler::ExplosionFlashIndex, ColorCycler::BlasterTextIndex, ColorCycler::RainbowFlashIndex;

std::uint32_t ColorCycler::RGB;
std::uint32_t ColorCycler::RWB1, ColorCycler::RWB2, ColorCycler::RWB3, ColorCycler::RWB4, ColorCycler::RWB5,
    ColorCycler::RWB6;
std::uint32_t ColorCycler::ValdromeFlash1, ColorCycler::ValdromeFlash2, ColorCycler::ValdromeFlash3,
    ColorCycler::ValdromeFlash4, ColorCycler::ValdromeFlash5, ColorCycler::ValdromeFlash6,
    ColorCycler::ValdromeFlash7, ColorCycler::ValdromeFlash8;
std::uint32_t ColorCycler::ValdromeUltraFlash;
std::uint32_t ColorCycler::QuorlFlash1, ColorCycler::QuorlFlash2, ColorCycler::QuorlFlash3,
    ColorCycler::QuorlFlash4, ColorCycler::QuorlFlash5, ColorCycler::QuorlFlash6, ColorCycler::QuorlFlash7,
    ColorCycler::QuorlFlash8;
std::uint32_t ColorCycler::RedPulse, ColorCycler::BluePulse, ColorCycler::RedYellowFlash,
    ColorCycler::ExplosionFlash, ColorCycler::BlasterText, ColorCycler::RainbowFlash;

const std::vector<std::uint32_t> ColorCycler::RGBList = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
// 28 entries walked by six indices starting at 0 … 5, so RWB1 … RWB6 keep showing six consecutive
// entries, wrapping at the end.
const std::vector<std::uint32_t> ColorCycler::RWBList = {
    0xFFFF1717, 0xFFFF2F2F, 0xFFFF4F4F, 0xFFFF6F6F, 0xFFFF8F8F, 0xFFFFAFAF, 0xFFFFCFCF,
    0xFFF6EEF6, 0xFFCFCFFF, 0xFFAFAFFF, 0xFF8F8FFF, 0xFF6F6FFF, 0xFF4F4FFF, 0xFF2F2FFF,
    0xFF0F0FFF, 0xFF2F2FFF, 0xFF4F4FFF, 0xFF6F6FFF, 0xFF8F8FFF, 0xFFAFAFFF, 0xFFCFCFFF,
    0xFFF6EEF6, 0xFFFFCFCF, 0xFFFFAFAF, 0xFFFF8F8F, 0xFFFF6F6F, 0xFFFF4F4F, 0xFFFF2F2F};
// 18 entries, read by the eight ValdromeFlash fields and also the source of the ultra flash list.
const std::vector<std::uint32_t> ColorCycler::ValdromeFlashList = {
    0xFF0052FF, 0xFF0073A5, 0xFF00FF00, 0xFF73DE00, 0xFFFFDE00, 0xFFFFAD00, 0xFFFF8C00, 0xFFFF7300, 0xFFFF5200,
    0xFFFF005A, 0xFFFF00A5, 0xFFFE00FF, 0xFFDE00FF, 0xFFAD00FF, 0xFF8C21FF, 0xFF7321FF, 0xFF5221FF, 0xFF0000FF};

namespace {
// Each colour of the flash list followed by white.
std::vector<std::uint32_t> withWhite(const std::vector<std::uint32_t>& list) {
    std::vector<std::uint32_t> out;
    for (const std::uint32_t c : list) {
        out.push_back(c);
        out.push_back(0xFFFFFFFF);
    }
    return out;
}
} // namespace

// 36 entries, alternating each flash colour and white; this relies on ValdromeFlashList being
// initialised first, as it is defined earlier in this file.
const std::vector<std::uint32_t> ColorCycler::ValdromeUltraFlashList = withWhite(ColorCycler::ValdromeFlashList);
// Eight entries for eight indices at 0 … 7, so every QuorlFlash field holds a different entry and
// all eight rotate together.
const std::vector<std::uint32_t> ColorCycler::QuorlFlashList = {0xFFE00000, 0xFFE05B00, 0xFFE0E000, 0xFF00E000,
                                                                0xFF00A2D9, 0xFF0000D9, 0xFFA20094, 0xFFA20000};
const std::vector<std::uint32_t> ColorCycler::RedPulseList = {0xFFFF0000, 0xFFFF535F, 0xFFFF8BA3,
                                                              0xFFFFFFFF, 0xFFFF8BA3, 0xFFFF535F};
const std::vector<std::uint32_t> ColorCycler::BluePulseList = {0xFF0000FF, 0xFF5353FF, 0xFF8B8BFF,
                                                               0xFFFFFFFF, 0xFF8B8BFF, 0xFF5353FF};
const std::vector<std::uint32_t> ColorCycler::RedYellowFlashList = {0xFFFF0000, 0xFFFFFF00};
const std::vector<std::uint32_t> ColorCycler::ExplosionFlashList = {0xFFDE0000, 0xFFDE6800, 0xFFB8B800, 0xFF00DE00,
                                                                    0xFF00B897, 0xFF0068DE, 0xFF0000DE, 0xFFB868DE,
                                                                    0xFF979797, 0xFFDEDEDE};
const std::vector<std::uint32_t> ColorCycler::BlasterTextList = {
    0xFFFF2600, 0xFFFF0000, 0xFFFF005F, 0xFFFF00A0, 0xFFFF00FF, 0xFF8900FF, 0xFF5100FF, 0xFF0000FF,
    0xFF00AEA0, 0xFF00D95F, 0xFF00FF00, 0xFF51FF00, 0xFF89AE00, 0xFFD9AE00, 0xFFD98900, 0xFFFF7600};
const std::vector<std::uint32_t> ColorCycler::RainbowFlashList = {0xFF25FF06, 0xFFA5FF00, 0xFFFFD700, 0xFFFF5500,
                                                                  0xFFFF0029, 0xFFFF00A4, 0xFFE406FF, 0xFF5500FF,
                                                                  0xFF002AFD, 0xFF00A6FF, 0xFF00FFD9, 0xFF00FF59};

namespace {

// The comma expression calls resetStatics during static initialisation and yields true for the
// const bool.
const bool cyclerInitialised = (ColorCycler::resetStatics(), true);

// One step of a cycle once its timer is strictly past its delay: indices move on (wrapping past the
// last entry) and each current colour takes its index's entry.
template <std::size_t N>
void step(double& timer, double delay, const std::vector<std::uint32_t>& list, std::int32_t* const (&indices)[N],
          std::uint32_t* const (&colours)[N]) {
    // Strictly greater: a timer exactly equal to its delay waits for the next call.
    if (!(timer > delay)) return;
    // Reset to 0 rather than reduced by the delay, so any overshoot is dropped and a long frame
    // still gives at most one step.
    timer = 0;
    const auto last = static_cast<std::int32_t>(list.size()) - 1;
    for (std::size_t k = 0; k < N; ++k) {
        std::int32_t& index = *indices[k];
        // Increment, then wrap: for the 3-entry RGB list starting at index 0, successive steps
        // publish entries 1, 2, 0, 1 …, so entry 0 first appears on the third step.
        if (++index > last) index = 0;
        *colours[k] = list[static_cast<std::size_t>(index)];
    }
}

} // namespace

// Timers become 0, single indices 0, multi-index cycles return to 0 … N-1, and every published
// colour becomes 0.
void ColorCycler::resetStatics() {
    RGBTimer = RWBTimer = ValdromeFlashTimer = ValdromeUltraFlashTimer = QuorlFlashTimer = RedPulseTimer =
        BluePulseTimer = RedYellowFlashTimer = ExplosionFlashTimer = BlasterTextTimer = RainbowFlashTimer = 0;
    RGBIndex = 0;
    RWBIndex = {0, 1, 2, 3, 4, 5};
    ValdromeFlashIndex = {0, 1, 2, 3, 4, 5, 6, 7};
    ValdromeUltraFlashIndex = 0;
    QuorlFlashIndex = {0, 1, 2, 3, 4, 5, 6, 7};
    RedPulseIndex = BluePulseIndex = RedYellowFlashIndex = ExplosionFlashIndex = BlasterTextIndex =
        RainbowFlashIndex = 0;
    // Colours read 0 until their cycle first steps, one delay after a reset.
    RGB = 0;
    RWB1 = RWB2 = RWB3 = RWB4 = RWB5 = RWB6 = 0;
    ValdromeFlash1 = ValdromeFlash2 = ValdromeFlash3 = ValdromeFlash4 = ValdromeFlash5 = ValdromeFlash6 =
        ValdromeFlash7 = ValdromeFlash8 = 0;
    ValdromeUltraFlash = 0;
    QuorlFlash1 = QuorlFlash2 = QuorlFlash3 = QuorlFlash4 = QuorlFlash5 = QuorlFlash6 = QuorlFlash7 = QuorlFlash8 =
        0;
    RedPulse = BluePulse = RedYellowFlash = ExplosionFlash = BlasterText = RainbowFlash = 0;
    (void)cyclerInitialised;
}

void ColorCycler::Update() {
    const double e = flixkit::FlxG::elapsed;
    // Every timer advances by the same elapsed time before any cycle steps.
    for (double* t : {&RGBTimer, &RWBTimer, &ValdromeFlashTimer, &ValdromeUltraFlashTimer, &QuorlFlashTimer,
                      &RedPulseTimer, &BluePulseTimer, &RedYellowFlashTimer, &ExplosionFlashTimer,
                      &BlasterTextTimer, &RainbowFlashTimer})
        *t += e;

    // The braced pointer lists bind to the template's array references, so N is deduced from their
    // length: 1 here, 6 for RWB, 8 for the two eight-field flashes.
    step(RGBTimer, RGBFrameDelay, RGBList, {&RGBIndex}, {&RGB});
    step(RWBTimer, RWBFrameDelay, RWBList,
         {&RWBIndex[0], &RWBIndex[1], &RWBIndex[2], &RWBIndex[3], &RWBIndex[4], &RWBIndex[5]},
         {&RWB1, &RWB2, &RWB3, &RWB4, &RWB5, &RWB6});
    step(ValdromeFlashTimer, ValdromeFlashFrameDelay, ValdromeFlashList,
         {&ValdromeFlashIndex[0], &ValdromeFlashIndex[1], &ValdromeFlashIndex[2], &ValdromeFlashIndex[3],
          &ValdromeFlashIndex[4], &ValdromeFlashIndex[5], &ValdromeFlashIndex[6], &ValdromeFlashIndex[7]},
         {&ValdromeFlash1, &ValdromeFlash2, &ValdromeFlash3, &ValdromeFlash4, &ValdromeFlash5, &ValdromeFlash6,
          &ValdromeFlash7, &ValdromeFlash8});
    // With 36 entries, the ultra flash needs twice as many steps to come round as the 18-entry
    // flash it is built from.
    step(ValdromeUltraFlashTimer, ValdromeUltraFlashFrameDelay, ValdromeUltraFlashList, {&ValdromeUltraFlashIndex},
         {&ValdromeUltraFlash});
    step(QuorlFlashTimer, QuorlFlashFrameDelay, QuorlFlashList,
         {&QuorlFlashIndex[0], &QuorlFlashIndex[1], &QuorlFlashIndex[2], &QuorlFlashIndex[3], &QuorlFlashIndex[4],
          &QuorlFlashIndex[5], &QuorlFlashIndex[6], &QuorlFlashIndex[7]},
         {&QuorlFlash1, &QuorlFlash2, &QuorlFlash3, &QuorlFlash4, &QuorlFlash5, &QuorlFlash6, &QuorlFlash7,
          &QuorlFlash8});
    step(RedPulseTimer, RedPulseFrameDelay, RedPulseList, {&RedPulseIndex}, {&RedPulse});
    step(BluePulseTimer, BluePulseFrameDelay, BluePulseList, {&BluePulseIndex}, {&BluePulse});
    step(RedYellowFlashTimer, RedYellowFlashFrameDelay, RedYellowFlashList, {&RedYellowFlashIndex},
         {&RedYellowFlash});
    step(ExplosionFlashTimer, ExplosionFlashFrameDelay, ExplosionFlashList, {&ExplosionFlashIndex},
         {&ExplosionFlash});
    step(BlasterTextTimer, BlasterTextFrameDelay, BlasterTextList, {&BlasterTextIndex}, {&BlasterText});
    // A new cycle needs its timer in the increment list above as well, or its timer never grows
    // and it never steps.
    step(RainbowFlashTimer, RainbowFlashFrameDelay, RainbowFlashList, {&RainbowFlashIndex}, {&RainbowFlash});
}

} // namespace skorvex
