/*
 * Tests FlxArrayUtil's helpers on std::vector and Dynamic arrays. setLength only shortens.
 * fastSplice and swapAndPop remove an element by moving the last one into its place, so order is
 * not kept. getRandom draws from an index range through FlxRandom, and clearArray empties an
 * array, and its nested arrays on request.
 */
#include "flixkit/util/FlxArrayUtil.h"

#include <gtest/gtest.h>
#include <string>

using namespace flixkit;
using Strings = std::vector<std::string>;

TEST(FlxArrayUtil, SetLengthOnlyShortens) {
    std::vector<int> list{1, 2, 3, 4};
    // Lengths of 5, 4 and −1 all leave the four elements as they are.
    for (int n : {5, 4, -1}) {
        FlxArrayUtil::setLength(list, n);
        EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    }
    FlxArrayUtil::setLength(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(FlxArrayUtil, FastSpliceAndSwapAndPop) {
    Strings list{"A", "B", "C", "D"};
    // fastSplice returns the same list. The last element, "D", fills the gap left by "B", and an
    // absent element changes nothing.
    EXPECT_EQ(&FlxArrayUtil::fastSplice(list, std::string("B")), &list);
    EXPECT_EQ(list, (Strings{"A", "D", "C"}));
    FlxArrayUtil::fastSplice(list, std::string("C"));
    EXPECT_EQ(list, (Strings{"A", "D"}));
    FlxArrayUtil::fastSplice(list, std::string("E"));
    EXPECT_EQ(list, (Strings{"A", "D"}));

    Strings abc{"A", "B", "C"};
    // The last element "C" takes index 0.
    FlxArrayUtil::swapAndPop(abc, 0);
    EXPECT_EQ(abc, (Strings{"C", "B"}));
    FlxArrayUtil::swapAndPop(abc, 5); // outside: unchanged
    EXPECT_EQ(abc, (Strings{"C", "B"}));
}

TEST(FlxArrayUtil, GetRandom) {
    FlxRandom::resetStatics();
    // An empty list gives null without drawing a number, so the reset seed stays 1.
    EXPECT_EQ(FlxArrayUtil::getRandom(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(FlxRandom::_internalSeed, 1);
    const std::vector<int> list{5, 6, 7};
    for (int i = 0; i < 20; ++i) {
        const int v = FlxArrayUtil::getRandom(list, 1, 2);
        EXPECT_TRUE(v == 6 || v == 7);
        // An end of 0 below the start swaps the two before it would mean "the last index".
        const int w = FlxArrayUtil::getRandom(list, 1);
        EXPECT_TRUE(w == 5 || w == 6);
    }
    FlxRandom::resetStatics();
}

TEST(FlxArrayUtil, ClearArray) {
    Dynamic inner = Dynamic::array({3});
    Dynamic middle = Dynamic::array({2, inner});
    Dynamic outer = Dynamic::array({1, middle, 4});
    // Dynamic arrays are held by reference here, so clearing recursively through outer also
    // empties middle and inner.
    FlxArrayUtil::clearArray(outer, true);
    EXPECT_EQ(outer.size(), 0u);
    EXPECT_EQ(middle.size(), 0u);
    EXPECT_EQ(inner.size(), 0u);

    inner = Dynamic::array({3});
    middle = Dynamic::array({2, inner});
    outer = Dynamic::array({1, middle, 4});
    // Without recursion only outer is emptied, and middle keeps its 2 elements.
    FlxArrayUtil::clearArray(outer);
    EXPECT_EQ(outer.size(), 0u);
    EXPECT_EQ(middle.size(), 2u);
    FlxArrayUtil::clearArray(Dynamic()); // null: nothing

    std::vector<int> plain{1, 2};
    FlxArrayUtil::clearArray(plain);
    EXPECT_TRUE(plain.empty());
}
