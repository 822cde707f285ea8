// The shared colour cycles: strict delays, one entry per call, wrap-around and the current colours.
#include <gtest/gtest.h>

#include "flixkit/FlxG.h"
#include "game/core/ColorCycler.h"

using flixkit::FlxG;
using skorvex::ColorCycler;

namespace cyclertest {
void updates(int count, double elapsed) {
    FlxG::elapsed = elapsed;
    for (int i = 0; i < count; ++i) ColorCycler::Update();
}
} // namespace cyclertest

TEST(ColorCycler, StepsOnlyOnceTheTimerIsStrictlyPastTheDelay) {
    ColorCycler::resetStatics();
    const double saved = FlxG::elapsed;
    EXPECT_EQ(ColorCycler::RGB, 0u);
    cyclertest::updates(3, 0.016);
    EXPECT_EQ(ColorCycler::RGB, 0u);
    cyclertest::updates(1, 0.016); // 0.064 > 0.05
    EXPECT_EQ(ColorCycler::RGB, 0xFF00FF00u);

    // At 0.1 s a call the 0.2 s cycle reaches exactly its delay on the second call and does not step.
    ColorCycler::resetStatics();
    cyclertest::updates(2, 0.1);
    EXPECT_EQ(ColorCycler::RedYellowFlash, 0u);
    EXPECT_EQ(ColorCycler::RGB, 0xFF0000FFu); // every faster cycle moved one entry per call
    cyclertest::updates(1, 0.1);
    EXPECT_EQ(ColorCycler::RedYellowFlash, 0xFFFFFF00u);

    // A huge frame still moves a cycle one entry only.
    ColorCycler::resetStatics();
    cyclertest::updates(1, 10.0);
    EXPECT_EQ(ColorCycler::BlasterText, ColorCycler::BlasterTextList[1]);
    FlxG::elapsed = saved;
    ColorCycler::resetStatics();
}

TEST(ColorCycler, SeveralIndicesMoveTogetherAndWrap) {
    ColorCycler::resetStatics();
    const double saved = FlxG::elapsed;
    cyclertest::updates(1, 0.1);
    EXPECT_EQ(ColorCycler::RWB1, ColorCycler::RWBList[1]);
    EXPECT_EQ(ColorCycler::RWB6, ColorCycler::RWBList[6]);
    cyclertest::updates(27, 0.1); // 28 steps in all: back where the indices started
    EXPECT_EQ(ColorCycler::RWB1, ColorCycler::RWBList[0]);
    EXPECT_EQ(ColorCycler::RWB6, ColorCycler::RWBList[5]);

    ASSERT_EQ(ColorCycler::ValdromeUltraFlashList.size(), 36u);
    for (std::size_t k = 0; k < 18; ++k) {
        EXPECT_EQ(ColorCycler::ValdromeUltraFlashList[2 * k], ColorCycler::ValdromeFlashList[k]);
        EXPECT_EQ(ColorCycler::ValdromeUltraFlashList[2 * k + 1], 0xFFFFFFFFu);
    }
    FlxG::elapsed = saved;
    ColorCycler::resetStatics();
}
