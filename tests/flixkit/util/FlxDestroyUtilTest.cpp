/*
 * Checks that the FlxDestroyUtil helpers release an object and return a null reference, so a
 * caller can write field = destroy(field). The array helpers are checked to work from the last
 * element back, skip null entries and leave the container empty. Log collects each destroyed
 * Item's name in order. FlxPoint's static pool is cleared first so that pool counts are exact.
 */
#include "flixkit/util/FlxDestroyUtil.h"

#include <gtest/gtest.h>
#include <string>

#include "flixkit/util/FlxPoint.h"

using namespace flixkit;

namespace {
struct Log {
    std::string text;
};
// Each destroy call appends this item's name to the shared log, so the log text shows both which
// items were destroyed and in what order.
struct Item : IFlxDestroyable {
    Item(Log& l, char n) : log(l), name(n) {}
    Log& log;
    char name;
    void destroy() override { log.text += name; }
};
// Has no destroy method, so destroyArray can only drop such elements.
struct NotDestroyable {
    virtual ~NotDestroyable() = default;
};
// Only records whether dispose() ran, which kept below can still see after the helper nulls its
// reference.
struct Bitmap {
    bool disposed = false;
    void dispose() { disposed = true; }
};
} // namespace

TEST(FlxDestroyUtil, ReleasesAnswerNull) {
    Log log;
    auto item = std::make_shared<Item>(log, 'A');
    Ref<Item> field = item;
    field = FlxDestroyUtil::destroy(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(log.text, "A");
    // The reference is already null, so nothing is destroyed again and the log stays "A".
    field = FlxDestroyUtil::destroy(field); // twice: harmless
    EXPECT_EQ(log.text, "A");

    auto bitmap = std::make_shared<Bitmap>();
    auto kept = bitmap;
    bitmap = FlxDestroyUtil::dispose(bitmap);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_TRUE(kept->disposed);
}

TEST(FlxDestroyUtil, PutReturnsToThePool) {
    FlxPoint::_pool.clear();
    Ref<FlxPoint> p = FlxPoint::get();
    // The raw pointer is kept so the last line can show that the pool hands back this same object.
    auto raw = p.get();
    p = FlxDestroyUtil::put(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(FlxPoint::_pool.length(), 1);
    // A null reference is ignored and does not add an entry to the pool.
    EXPECT_EQ(FlxDestroyUtil::put(Ref<FlxPoint>()), nullptr);
    EXPECT_EQ(FlxPoint::_pool.length(), 1);
    EXPECT_EQ(FlxPoint::get().get(), raw);
}

TEST(FlxDestroyUtil, DestroyArrayFromTheEnd) {
    Log log;
    // The null in the middle is skipped, and "BA" shows that the elements are destroyed from the
    // end.
    std::vector<Ref<Item>> list{std::make_shared<Item>(log, 'A'), nullptr, std::make_shared<Item>(log, 'B')};
    FlxDestroyUtil::destroyArray(list);
    EXPECT_EQ(log.text, "BA");
    EXPECT_TRUE(list.empty());

    // Elements of a general type are destroyed only when they are destroyable.
    std::vector<Ref<NotDestroyable>> mixed{std::make_shared<NotDestroyable>()};
    FlxDestroyUtil::destroyArray(mixed);
    EXPECT_TRUE(mixed.empty());

    Ref<std::vector<Ref<Item>>> shared = std::make_shared<std::vector<Ref<Item>>>();
    shared->push_back(std::make_shared<Item>(log, 'C'));
    auto keep = shared;
    // The overload that takes a pointer empties the shared vector, which keep still sees, and
    // returns null; a null pointer also just gives null.
    shared = FlxDestroyUtil::destroyArray(shared);
    EXPECT_EQ(shared, nullptr);
    EXPECT_TRUE(keep->empty());
    EXPECT_EQ(log.text, "BAC");
    EXPECT_EQ(FlxDestroyUtil::destroyArray(Ref<std::vector<Ref<Item>>>()), nullptr);
}

TEST(FlxDestroyUtil, PutArray) {
    FlxPoint::_pool.clear();
    std::vector<Ref<FlxPoint>> points{FlxPoint::get(), nullptr, FlxPoint::get()};
    FlxDestroyUtil::putArray(points);
    EXPECT_TRUE(points.empty());
    // Only the two non-null points go to the pool; it is cleared again so later tests start empty.
    EXPECT_EQ(FlxPoint::_pool.length(), 2);
    FlxPoint::_pool.clear();
}
