/*
 * Tests for the FlxSort comparators. ASCENDING is -1 and DESCENDING is 1, and a comparator's sign
 * is flipped by the chosen order. byValues returns 0 for equal values and for NaN. byY compares
 * the y of objects, also when they are passed as FlxBasic refs. Empty refs sort last in either
 * order.
 */
#include "flixkit/util/FlxSort.h"

#include <cmath>
#include <gtest/gtest.h>

#include "flixkit/FlxObject.h"

using namespace flixkit;

TEST(FlxSort, ByValues) {
    EXPECT_EQ(FlxSort::ASCENDING, -1);
    EXPECT_EQ(FlxSort::DESCENDING, 1);
    // With ASCENDING (-1) and 1 < 2 the result is -1; DESCENDING turns the same pair into 1.
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, 1, 2), -1);
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, 2, 1), 1);
    EXPECT_EQ(FlxSort::byValues(FlxSort::DESCENDING, 1, 2), 1);
    EXPECT_EQ(FlxSort::byValues(FlxSort::DESCENDING, 2, 1), -1);
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, 3, 3), 0);
    // NaN is neither less nor greater than 3, so the pair counts as equal.
    EXPECT_EQ(FlxSort::byValues(FlxSort::ASCENDING, NAN, 3), 0);
}

TEST(FlxSort, ByYReadsPositionsAndPlacesEmptyEntriesLast) {
    auto high = std::make_shared<FlxObject>(0, 10, 1, 1);
    auto low = std::make_shared<FlxObject>(0, 20, 1, 1);
    // high sits at y 10 and low at y 20, so high comes first in ascending order.
    EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, high, low), -1);
    EXPECT_EQ(FlxSort::byY(FlxSort::DESCENDING, high, low), 1);
    // Through the plain engine-object type as well (groups of FlxBasic).
    Ref<FlxBasic> basicHigh = high;
    Ref<FlxBasic> basicLow = low;
    EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, basicLow, basicHigh), 1);
    // A plain FlxBasic carries no position, and comparing against it yields 0.
    EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, basicLow, std::make_shared<FlxBasic>()), 0);
    // An empty entry goes after any member, whatever the order.
    const Ref<FlxObject> none;
    // An empty entry compares after a member in DESCENDING order too, so emptiness does not follow
    // the order's sign.
    EXPECT_EQ(FlxSort::byY(FlxSort::DESCENDING, none, low), 1);
    EXPECT_EQ(FlxSort::byY(FlxSort::DESCENDING, low, none), -1);
    // Two empty entries compare equal.
    EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, none, none), 0);
}
