/*
 * Checks FlxPoint's pooling and arithmetic, and the setter callbacks of FlxCallbackPoint. Points
 * come from a shared static pool through get and go back through put. Each point carries two
 * flags: _inPool, which stops a second put from storing it twice, and _weak, which marks a point
 * that goes back to the pool by itself once a consuming call such as addPoint or distanceTo uses
 * it. Calls that only read a point, such as copyFrom, leave a weak point out of the pool. The
 * fixture empties the pool before and after each test, so reuse checks see only the points that
 * test put back.
 */
#include "flixkit/util/FlxPoint.h"

#include <gtest/gtest.h>
#include <vector>

#include "flixkit/Reflect.h"
#include "flixkit/util/FlxCallbackPoint.h"
#include "flixkit/util/FlxRect.h"

using namespace flixkit;

namespace {
class FlxPointTest : public ::testing::Test {
protected:
    // Clearing in both SetUp and TearDown keeps a point pooled by one test from being handed out
    // in another.
    void SetUp() override { FlxPoint::_pool.clear(); }
    void TearDown() override { FlxPoint::_pool.clear(); }
};
} // namespace

TEST_F(FlxPointTest, GetOnAnEmptyPoolMakesAFreshPoint) {
    auto p = FlxPoint::get();
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 0);
    EXPECT_FALSE(p->_inPool);
    EXPECT_FALSE(p->_weak);
    auto q = FlxPoint::get(3, 4);
    EXPECT_EQ(q->x, 3);
    EXPECT_EQ(q->y, 4);
}

TEST_F(FlxPointTest, PutTwiceStoresOnce) {
    auto p = FlxPoint::get(1, 2);
    // The second put finds _inPool already set and stores nothing, so the pool length stays at 1.
    p->put();
    p->put();
    EXPECT_EQ(FlxPoint::_pool.length(), 1);
    EXPECT_TRUE(p->_inPool);
    // get reuses the point put last, clears its flag and overwrites its coordinates.
    auto first = FlxPoint::get(5, 6);
    EXPECT_EQ(first, p);
    EXPECT_FALSE(first->_inPool);
    EXPECT_EQ(first->x, 5);
    // The pool is now empty, so get builds a new point.
    EXPECT_NE(FlxPoint::get(), p);
}

TEST_F(FlxPointTest, WeakPointReturnsAfterDistanceTo) {
    auto origin = FlxPoint::get(0, 0);
    auto weak = FlxPoint::weak(3, 4);
    // The raw address is kept so that reuse can still be checked after the test drops its own
    // reference.
    FlxPoint* weakAddress = weak.get();
    EXPECT_DOUBLE_EQ(origin->distanceTo(weak), 5);
    // Dropping the test's reference leaves only the pool's, so the next get hands back the same
    // object.
    weak.reset();
    EXPECT_FALSE(origin->_inPool); // an ordinary receiver is untouched
    auto next = FlxPoint::get(7, 8);
    EXPECT_EQ(next.get(), weakAddress);
    EXPECT_EQ(next->x, 7);
    EXPECT_EQ(next->y, 8);
    // A reused point comes back no longer weak, so it will not return to the pool by itself again.
    EXPECT_FALSE(next->_weak);
}

TEST_F(FlxPointTest, ConsumingAndReadingOperations) {
    auto p = FlxPoint::get(1, 1);
    auto w = FlxPoint::weak(2, 3);
    // Adding the weak (2,3) to (1,1) gives (3,4), and the weak argument is used up and pooled.
    p->addPoint(w);
    EXPECT_EQ(p->x, 3);
    EXPECT_EQ(p->y, 4);
    EXPECT_TRUE(w->_inPool);

    auto w2 = FlxPoint::weak(1, 1);
    p->subtractPoint(w2);
    EXPECT_EQ(p->x, 2);
    EXPECT_TRUE(w2->_inPool);

    auto w3 = FlxPoint::weak(9, 9);
    p->copyFrom(w3); // only reads: stays out of the pool, still weak
    EXPECT_EQ(p->x, 9);
    EXPECT_FALSE(w3->_inPool);
    EXPECT_TRUE(w3->_weak);

    auto ordinary = FlxPoint::get();
    // putWeak on a point that is not weak does nothing.
    ordinary->putWeak();
    EXPECT_FALSE(ordinary->_inPool);

    // A weak point that is put leaves the pool as an ordinary one.
    w3->putWeak();
    EXPECT_FALSE(w3->_weak);
    EXPECT_TRUE(w3->_inPool);
}

TEST_F(FlxPointTest, ArithmeticAndRounding) {
    auto p = FlxPoint::get(-0.5, 2.5);
    // floor and ceil round down and up on the number line, not toward zero: -0.5 floors to -1 and
    // ceils to 0.
    p->floor();
    EXPECT_EQ(p->x, -1);
    EXPECT_EQ(p->y, 2);
    p->set(-0.5, 2.5).ceil();
    EXPECT_EQ(p->x, 0);
    EXPECT_EQ(p->y, 3);
    p->set(1, 2).add(1, 1).subtract(0.5, 0.5);
    EXPECT_EQ(p->x, 1.5);
    EXPECT_EQ(p->y, 2.5);
    p->set(1e12, -1e12).floor(); // beyond 32 bits: saturates
    EXPECT_EQ(p->x, 2147483647);
    // The -1e12 side clamps to the 32-bit minimum. It is written as a double because 2147483648
    // does not fit an int literal before the minus applies.
    EXPECT_EQ(p->y, -2147483648.0);
}

TEST_F(FlxPointTest, CopiesAndPlatformPoints) {
    auto p = FlxPoint::get(1, 2);
    // copyTo with no target makes a new point; given a target, it fills that target and returns
    // it.
    auto copy = p->copyTo();
    EXPECT_NE(copy, p);
    EXPECT_EQ(copy->y, 2);
    auto target = FlxPoint::get();
    EXPECT_EQ(p->copyTo(target), target);
    platform::Point flash;
    p->copyToFlash(flash);
    EXPECT_EQ(flash, platform::Point(1, 2));
    p->copyFromFlash(platform::Point(5, 6));
    EXPECT_EQ(p->toFlash(), platform::Point(5, 6));
}

TEST_F(FlxPointTest, RectangleTestsIncludeEdges) {
    auto p = FlxPoint::get(10, 10);
    // Edges count as inside: x 10 sits on the right edge of a box 10 wide at 0 and passes, while a
    // width of 9.9 leaves it out.
    EXPECT_TRUE(p->inCoords(0, 0, 10, 10));
    EXPECT_FALSE(p->inCoords(0, 0, 9.9, 10));
    EXPECT_TRUE(p->inFlxRect(FlxRect::get(0, 0, 10, 10)));
}

TEST_F(FlxPointTest, TextForm) {
    EXPECT_EQ(FlxPoint::get(1, 2)->toString(), "(x: 1 | y: 2)");
    // Values are rounded to at most three decimals (1.23456 shows as 1.235) and shown without
    // trailing zeros.
    EXPECT_EQ(FlxPoint::get(1.23456, -0.5)->toString(), "(x: 1.235 | y: -0.5)");
}

TEST_F(FlxPointTest, PointNotOwnedBySharedPtrIsNeverPooled) {
    // A stack object has no shared_ptr owner, so put cannot pool it and leaves both the flag and
    // the pool untouched.
    FlxPoint local(1, 2);
    local.put();
    EXPECT_FALSE(local._inPool);
    EXPECT_EQ(FlxPoint::_pool.length(), 0);
}

TEST_F(FlxPointTest, ByNameAccessGoesThroughSetters) {
    std::vector<char> calls;
    auto p = std::make_shared<FlxCallbackPoint>([&](FlxPoint&) { calls.push_back('x'); },
                                                [&](FlxPoint&) { calls.push_back('y'); });
    // setProperty goes through the x setter and fires its callback, which the calls vector records
    // once.
    EXPECT_TRUE(Reflect::setProperty(*p, "x", 4.5));
    EXPECT_EQ(p->x, 4.5);
    EXPECT_TRUE(Reflect::setField(*p, "y", 7)); // plain field write: no callback
    EXPECT_EQ(p->y, 7);
    EXPECT_EQ(calls, std::vector<char>{'x'});
    EXPECT_EQ(Reflect::getProperty(*p, "y").asFloat(), 7);
    EXPECT_FALSE(Reflect::getProperty(*p, "_weak").asBool());
    // Internal flags can be reached by name as well, while an unknown name such as z reports
    // false.
    EXPECT_TRUE(Reflect::hasProperty(*p, "_inPool"));
    EXPECT_FALSE(Reflect::hasProperty(*p, "z"));
    // className reports the derived type.
    EXPECT_EQ(p->className(), "FlxCallbackPoint");
}

// ---- FlxCallbackPoint ------------------------------------------------------------------------------

TEST(FlxCallbackPoint, OnlyAnXCallbackServesAllThree) {
    int calls = 0;
    // set fires the X, Y and XY callbacks in turn, which here are all the same function, for a
    // count of 3.
    auto p = std::make_shared<FlxCallbackPoint>([&](FlxPoint&) { ++calls; });
    EXPECT_EQ(calls, 0); // construction fires nothing
    p->set(1, 2);
    EXPECT_EQ(calls, 3);
}

TEST(FlxCallbackPoint, CallbackOrder) {
    std::string order;
    auto p = std::make_shared<FlxCallbackPoint>([&](FlxPoint&) { order += 'X'; },
                                                [&](FlxPoint&) { order += 'Y'; });
    p->set(1, 2);
    EXPECT_EQ(order, "XYX"); // the X callback doubles as the XY callback
    order.clear();
    p->add(1, 1);
    // add fires X and then Y, without the extra XY call that set makes.
    EXPECT_EQ(order, "XY");
    order.clear();
    // With only an XY callback, set fires it once, after both coordinates are written, since pt.x
    // already reads 3.
    auto xy = std::make_shared<FlxCallbackPoint>(nullptr, nullptr, [&](FlxPoint& pt) {
        order += 'Z';
        EXPECT_EQ(pt.x, 3);
    });
    xy->set(3, 4);
    EXPECT_EQ(order, "Z");
}

TEST(FlxCallbackPoint, NeverPooledAndDestroyDropsCallbacks) {
    // This test is outside the fixture, so it empties the shared pool itself.
    FlxPoint::_pool.clear();
    int calls = 0;
    auto p = std::make_shared<FlxCallbackPoint>([&](FlxPoint&) { ++calls; });
    p->put();
    EXPECT_EQ(FlxPoint::_pool.length(), 0);
    EXPECT_FALSE(p->_inPool);
    // After destroy the callbacks are gone, so set fires nothing.
    p->destroy();
    p->set(1, 1);
    EXPECT_EQ(calls, 0);
}
