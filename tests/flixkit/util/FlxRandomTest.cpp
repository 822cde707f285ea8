/*
 * Checks FlxRandom, a static generator whose whole state is one 32-bit seed that draws advance
 * through step. The tests fix the exact draw sequence from seed 1 and then check the helpers built
 * on it: ranged ints and floats, redraws for excluded values, chance rolls and signs, weighted
 * picks, picking from and shuffling arrays, and random colours. Many tests read _internalSeed
 * after a call to count the steps it took. The fixture resets all statics around each test, so a
 * seed left by one test cannot shift another's expected values.
 */
#include "flixkit/util/FlxRandom.h"

#include <gtest/gtest.h>
#include <string>

using flixkit::FlxRandom;

namespace {
class FlxRandomTest : public ::testing::Test {
protected:
    void SetUp() override { FlxRandom::resetStatics(); }
    void TearDown() override { FlxRandom::resetStatics(); }
};
} // namespace

TEST_F(FlxRandomTest, StepSequenceWrapsIn32Bits) {
    FlxRandom::set_globalSeed(1);
    // Draws from seed 1: each value is step applied to the one before, starting with step(1) =
    // 48271.
    const std::int32_t expected[] = {48271, 182605793, 1291342511, 1533981633, 1591223503, 902075297};
    for (std::int32_t e : expected) EXPECT_EQ(FlxRandom::int_(), e);
    // From 1622613393 the next state is 0, and 0 steps to itself, so a generator that lands there
    // stays at 0.
    EXPECT_EQ(FlxRandom::step(1622613393), 0);
    EXPECT_EQ(FlxRandom::step(0), 0);
}

TEST_F(FlxRandomTest, DiceRolls) {
    FlxRandom::set_globalSeed(1);
    // The same seed gives the same rolls, and swapping the bounds gives the identical sequence, so
    // intRanged orders its bounds before drawing.
    const std::int32_t expected[] = {1, 1, 4, 5, 5, 3, 5, 3};
    for (std::int32_t e : expected) EXPECT_EQ(FlxRandom::intRanged(1, 6), e);
    FlxRandom::set_globalSeed(1);
    for (std::int32_t e : expected) EXPECT_EQ(FlxRandom::intRanged(6, 1), e); // reversed bounds
}

TEST_F(FlxRandomTest, EqualBoundsTakeNoStep) {
    const std::vector<std::int32_t> excludes{5};
    // When min equals max, the bound comes back at once, even though it is excluded, and the seed
    // stays at its reset value of 1.
    EXPECT_EQ(FlxRandom::intRanged(5, 5, &excludes), 5);
    EXPECT_EQ(FlxRandom::floatRanged(2, 2), 2);
    EXPECT_EQ(FlxRandom::_internalSeed, 1);
    EXPECT_EQ(FlxRandom::_intHelper, 5);
}

TEST_F(FlxRandomTest, ExcludesRedrawEachAtTheCostOfAStep) {
    FlxRandom::set_globalSeed(1);
    const std::vector<std::int32_t> excludes{1};
    // Plain draws give 1, 1, 4: excluding 1 skips the first two.
    EXPECT_EQ(FlxRandom::intRanged(1, 6, &excludes), 4);
    // Three steps were taken, one for each draw including the two rejected 1s, so the seed equals
    // the third value of the seed-1 sequence.
    EXPECT_EQ(FlxRandom::_internalSeed, 1291342511);
}

TEST_F(FlxRandomTest, RangesAndSeeds) {
    for (int i = 0; i < 200; ++i) {
        // Default arguments give a non-negative int and a float in [0, 1).
        const std::int32_t v = FlxRandom::intRanged();
        EXPECT_GE(v, 0);
        const double f = FlxRandom::floatRanged();
        EXPECT_GE(f, 0);
        EXPECT_LT(f, 1);
    }
    // Seeds below 1 become 1; set_globalSeed returns that value and globalSeed keeps it.
    EXPECT_EQ(FlxRandom::set_globalSeed(0), 1);
    EXPECT_EQ(FlxRandom::set_globalSeed(-5), 1);
    EXPECT_EQ(FlxRandom::globalSeed, 1);
    // resetGlobalSeed picks a seed of at least 1 and makes it the live state.
    const std::int32_t seed = FlxRandom::resetGlobalSeed();
    EXPECT_GE(seed, 1);
    EXPECT_EQ(FlxRandom::_internalSeed, seed);
}

TEST_F(FlxRandomTest, ZeroStateStaysAtLowerBounds) {
    // This seed steps straight to 0, where every draw returns its lower bound.
    FlxRandom::set_globalSeed(1622613393);
    EXPECT_EQ(FlxRandom::int_(), 0);
    EXPECT_EQ(FlxRandom::float_(), 0);
    EXPECT_EQ(FlxRandom::intRanged(3, 9), 3);
    EXPECT_EQ(FlxRandom::floatRanged(2, 5), 2);
}

TEST_F(FlxRandomTest, ChanceAndSign) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(FlxRandom::chanceRoll(0));
        EXPECT_TRUE(FlxRandom::chanceRoll(100));
        EXPECT_EQ(FlxRandom::sign(100), 1);
        EXPECT_EQ(FlxRandom::sign(0), -1);
    }
    FlxRandom::set_globalSeed(1);
    // chanceRoll spends one step even at 0%, where the result is already certain.
    FlxRandom::chanceRoll(0);
    EXPECT_EQ(FlxRandom::_internalSeed, 48271); // one step each
}

TEST_F(FlxRandomTest, WeightedPick) {
    for (int i = 0; i < 50; ++i) EXPECT_EQ(FlxRandom::weightedPick({0, 1, 0}), 1);
    int zeros = 0;
    // Weights 3 and 1 should give index 0 about three times in four; the 0.03 band allows for
    // sampling spread.
    for (int i = 0; i < 4000; ++i) zeros += FlxRandom::weightedPick({3, 1}) == 0;
    EXPECT_NEAR(zeros / 4000.0, 0.75, 0.03);
    // No positive weight: a deterministic, in-range answer.
    EXPECT_EQ(FlxRandom::weightedPick({0, 0}), 0);
    // With no positive weight, or no weights at all, the answer is index 0.
    EXPECT_EQ(FlxRandom::weightedPick({}), 0);
}

TEST_F(FlxRandomTest, ObjectPickAndShuffle) {
    const std::vector<std::string> empty;
    EXPECT_EQ(FlxRandom::getObject(empty), "");
    // Picking from an empty or a one-element array takes no step.
    EXPECT_EQ(FlxRandom::_internalSeed, 1);
    const std::vector<std::string> one{"only"};
    EXPECT_EQ(FlxRandom::getObject(one), "only");
    EXPECT_EQ(FlxRandom::_internalSeed, 1);
    const std::vector<int> many{10, 20, 30, 40};
    for (int i = 0; i < 50; ++i) {
        // Start 1 and end 2 limit the pick to indices 1 and 2, both included.
        const int v = FlxRandom::getObject(many, 1, 2);
        EXPECT_TRUE(v == 20 || v == 30);
    }
    // A start beyond the end reads outside the array: the element there is "null".
    const std::vector<std::shared_ptr<int>> ptrs{std::make_shared<int>(1), std::make_shared<int>(2)};
    for (int i = 0; i < 20; ++i) {
        auto v = FlxRandom::getObject(ptrs, 5, 0);
        EXPECT_TRUE(v == nullptr || v == ptrs[0] || v == ptrs[1]);
    }

    std::vector<int> deck{1, 2, 3, 4, 5};
    FlxRandom::set_globalSeed(1);
    FlxRandom::shuffleArray(deck, 10);
    // Shuffling with 10 swaps costs 20 steps, two per swap, which the reference loop recomputes.
    EXPECT_EQ(FlxRandom::_internalSeed, [] {
        std::int32_t s = 1;
        for (int i = 0; i < 20; ++i) s = FlxRandom::step(s);
        return s;
    }());
    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> single{7};
    // Three swaps on a single element take no steps, so the seed stays where the previous shuffle
    // left it.
    FlxRandom::shuffleArray(single, 3);
    EXPECT_EQ(FlxRandom::_internalSeed, [] {
        std::int32_t s = 1;
        for (int i = 0; i < 20; ++i) s = FlxRandom::step(s);
        return s;
    }()); // intRanged(0, 0) takes no step
    FlxRandom::shuffleArray(deck, -3);
}

TEST_F(FlxRandomTest, Colours) {
    // The third argument is alpha: 1 maps to 255, 0 stays 0 and 128 passes through.
    EXPECT_EQ(FlxRandom::color(0, 255, 1) >> 24, 0xFFu);
    EXPECT_EQ(FlxRandom::color(0, 255, 0) >> 24, 0u);
    EXPECT_EQ(FlxRandom::color(0, 255, 128) >> 24, 128u);
    // Passing true as the fourth argument makes red, green and blue equal.
    const std::uint32_t grey = FlxRandom::color(0, 255, 255, true);
    EXPECT_EQ((grey >> 16) & 0xFF, grey & 0xFF);
    EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
    // Equal bounds fix every channel at 10, and alpha defaults to full.
    EXPECT_EQ(FlxRandom::color(10, 10), 0xFF0A0A0Au);

    FlxRandom::set_globalSeed(1);
    FlxRandom::color(300, -4); // clamped, swapped: every channel in 0..255, three steps
    std::int32_t s = 1;
    for (int i = 0; i < 3; ++i) s = FlxRandom::step(s);
    EXPECT_EQ(FlxRandom::_internalSeed, s);

    const std::int32_t before = FlxRandom::_internalSeed;
    // All-zero ranges take no step and give opaque black.
    EXPECT_EQ(FlxRandom::colorExt(0, 0, 0, 0, 0, 0), 0xFF000000u);
    EXPECT_EQ(FlxRandom::_internalSeed, before);
    EXPECT_EQ(FlxRandom::colorExt(0, 0, 0, 0, 0, 0, 1, 1), 0xFF000000u); // alpha 1 means 255
    EXPECT_EQ(FlxRandom::colorExt(0, 0, 0, 0, 0, 0, 0, 0) >> 24, 0u);
}
