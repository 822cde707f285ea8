/*
 * Checks the generic FlxPool on a small Thing whose destroy only counts calls. The tests cover
 * last-in first-out reuse, the guard that stops a repeated put, filling the pool ahead of time,
 * and a factory that builds objects in place of default construction.
 */
#include "flixkit/util/FlxPool.h"

#include <gtest/gtest.h>

using flixkit::FlxPool;
using flixkit::Ref;

namespace {
struct Thing {
    int destroyed = 0;
    void destroy() { ++destroyed; }
};
} // namespace

TEST(FlxPool, GetIsLastInFirstOut) {
    FlxPool<Thing> pool;
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    pool.put(a);
    pool.put(b);
    EXPECT_EQ(pool.length(), 2);
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    // An empty pool builds a new object and does not keep it, so the length stays 0.
    auto fresh = pool.get(); // empty: constructed, not pushed
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(pool.length(), 0);
}

TEST(FlxPool, PutOfAPooledObjectIsHarmlessButPutUnsafeIsNot) {
    FlxPool<Thing> pool;
    auto a = std::make_shared<Thing>();
    pool.put(a);
    // The repeated put sees the object already pooled and neither stores it nor destroys it again;
    // putUnsafe skips that check.
    pool.put(a);
    EXPECT_EQ(pool.length(), 1);
    EXPECT_EQ(a->destroyed, 1);
    pool.putUnsafe(a);
    EXPECT_EQ(pool.length(), 2);
    EXPECT_EQ(a->destroyed, 2);
    // Both kinds of put ignore null.
    pool.put(nullptr);
    pool.putUnsafe(nullptr);
    EXPECT_EQ(pool.length(), 2);
}

TEST(FlxPool, PreAllocateAndClear) {
    FlxPool<Thing> pool;
    pool.preAllocate(3);
    // A negative count adds nothing.
    pool.preAllocate(-1);
    EXPECT_EQ(pool.length(), 3);
    EXPECT_EQ(pool.get()->destroyed, 0); // pre-allocated objects are not destroyed
    auto freed = pool.clear();
    // One of the three was taken by get, so clear hands back the remaining two.
    EXPECT_EQ(freed.size(), 2u);
    EXPECT_EQ(pool.length(), 0);
    // The pool is empty after clear, so get builds a new object instead of reusing a freed one.
    EXPECT_NE(pool.get(), freed.back());
}

TEST(FlxPool, CustomFactoryStandsForTheClass) {
    FlxPool<Thing> pool([]() -> Ref<Thing> {
        auto t = std::make_shared<Thing>();
        t->destroyed = 42;
        return t;
    });
    EXPECT_EQ(pool.get()->destroyed, 42);
}
