/*
 * Tests FlxBitmapDataPool. It is a static pool of bitmaps kept as a doubly linked list from _head,
 * the newest, to _tail, the oldest, with length and maxLength. get unlinks and returns the newest
 * bitmap that is at least the asked size and has the asked transparency, unless an exact size is
 * required; otherwise it makes a new bitmap, white unless a colour is given. put links at the head
 * and disposes bitmaps from the tail past capacity. The statics are reset before and after each
 * test.
 */
#include "flixkit/util/FlxBitmapDataPool.h"

#include <gtest/gtest.h>

#include <vector>

using flixkit::FlxBitmapDataPool;
using platform::BitmapData;

namespace {

class FlxBitmapDataPoolTest : public ::testing::Test {
protected:
    void SetUp() override { FlxBitmapDataPool::resetStatics(); }
    void TearDown() override { FlxBitmapDataPool::resetStatics(); }

    // The fixed fill colour lets the tests tell old pixels from newly filled ones.
    static std::shared_ptr<BitmapData> bitmap(int w = 8, int h = 8, bool transparent = true) {
        return std::make_shared<BitmapData>(w, h, transparent, 0xFF112233);
    }

    // The pooled bitmaps from newest to oldest, checking the links both ways on the way.
    static std::vector<BitmapData*> contents() {
        // Walks the next links from the head, checking each prev link, that the last node is
        // _tail, and that the count matches length.
        std::vector<BitmapData*> list;
        flixkit::FlxBitmapDataPoolNode* previous = nullptr;
        for (auto* node = FlxBitmapDataPool::_head.get(); node; node = node->next.get()) {
            EXPECT_EQ(node->prev, previous);
            list.push_back(node->bmd.get());
            previous = node;
        }
        EXPECT_EQ(FlxBitmapDataPool::_tail, previous);
        EXPECT_EQ(static_cast<int>(list.size()), FlxBitmapDataPool::length);
        return list;
    }
};

TEST_F(FlxBitmapDataPoolTest, AnEmptyPoolMakesANewWhiteBitmap) {
    const auto bmd = FlxBitmapDataPool::get(16, 16);
    EXPECT_EQ(bmd->width(), 16);
    EXPECT_EQ(bmd->height(), 16);
    EXPECT_TRUE(bmd->transparent());
    EXPECT_EQ(bmd->getPixel32(15, 15), 0xFFFFFFFFu);
    // When a fill colour is given, it is used in place of white.
    EXPECT_EQ(FlxBitmapDataPool::get(2, 2, true, 0x80FF0000u)->getPixel32(0, 0), 0x80FF0000u);
    FlxBitmapDataPool::put(bmd);
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
}

TEST_F(FlxBitmapDataPoolTest, ReusesALargeEnoughBitmapUnlessAnExactSizeIsAsked) {
    const auto big = bitmap(32, 32);
    FlxBitmapDataPool::put(big);

    // An exact-size request refuses 32×32 for 16×16, an opaque request refuses a transparent
    // bitmap, and 33 wide is beyond 32. None of these takes it, so the length stays 1.
    const auto exact = FlxBitmapDataPool::get(16, 16, true, std::nullopt, true);
    EXPECT_NE(exact, big);
    EXPECT_EQ(FlxBitmapDataPool::length, 1);
    const auto opaque = FlxBitmapDataPool::get(16, 16, false);
    EXPECT_NE(opaque, big);
    EXPECT_FALSE(opaque->transparent());
    EXPECT_NE(FlxBitmapDataPool::get(33, 8), big);

    const auto reused = FlxBitmapDataPool::get(16, 16);
    EXPECT_EQ(reused, big);
    EXPECT_EQ(reused->width(), 32);
    EXPECT_EQ(reused->getPixel32(0, 0), 0xFF112233u); // no fill asked: old pixels stay
    EXPECT_EQ(FlxBitmapDataPool::length, 0);
    // Taking the only node leaves both ends null.
    EXPECT_EQ(FlxBitmapDataPool::_head, nullptr);
    EXPECT_EQ(FlxBitmapDataPool::_tail, nullptr);
}

TEST_F(FlxBitmapDataPoolTest, AFillColourCoversOnlyTheSizeAsked) {
    FlxBitmapDataPool::put(bitmap(32, 32));
    // The fill covers only the 16×16 asked, from the top left, and the rest keeps the old colour.
    const auto bmd = FlxBitmapDataPool::get(16, 16, true, 0xFF000000u);
    EXPECT_EQ(bmd->getPixel32(15, 15), 0xFF000000u);
    EXPECT_EQ(bmd->getPixel32(16, 15), 0xFF112233u);
    EXPECT_EQ(bmd->getPixel32(0, 16), 0xFF112233u);
}

TEST_F(FlxBitmapDataPoolTest, TakesTheNewestMatchFromTheMiddleOfTheList) {
    const auto oldest = bitmap(8, 8), middle = bitmap(16, 16), newest = bitmap(4, 4);
    FlxBitmapDataPool::put(oldest);
    FlxBitmapDataPool::put(middle);
    FlxBitmapDataPool::put(newest);
    // The newest, 4×4, is too small for 8×8, so the 16×16 is the first match from the head.
    // Unlinking it joins the newest to the oldest.
    EXPECT_EQ(FlxBitmapDataPool::get(8, 8), middle);
    EXPECT_EQ(contents(), (std::vector<BitmapData*>{newest.get(), oldest.get()}));
    EXPECT_EQ(FlxBitmapDataPool::get(8, 8), oldest);
    EXPECT_EQ(contents(), (std::vector<BitmapData*>{newest.get()}));
}

TEST_F(FlxBitmapDataPoolTest, AFullPoolDisposesItsOldestBitmap) {
    std::vector<std::shared_ptr<BitmapData>> put;
    for (int i = 0; i < 9; ++i) {
        put.push_back(bitmap());
        FlxBitmapDataPool::put(put.back());
    }
    // Nine puts into the default capacity of 8 dispose the first one.
    EXPECT_EQ(FlxBitmapDataPool::length, 8);
    EXPECT_TRUE(put[0]->disposed());
    EXPECT_FALSE(put[1]->disposed());
    EXPECT_EQ(contents().back(), put[1].get());
    EXPECT_EQ(contents().front(), put[8].get());
}

TEST_F(FlxBitmapDataPoolTest, CapacityOneKeepsOnlyTheLatest) {
    FlxBitmapDataPool::set_maxLength(1);
    const auto first = bitmap(), second = bitmap();
    FlxBitmapDataPool::put(first);
    FlxBitmapDataPool::put(second);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(contents(), (std::vector<BitmapData*>{second.get()}));
}

TEST_F(FlxBitmapDataPoolTest, ShrinkingTheCapacityDisposesTheOldest) {
    std::vector<std::shared_ptr<BitmapData>> put;
    for (int i = 0; i < 8; ++i) {
        put.push_back(bitmap());
        FlxBitmapDataPool::put(put.back());
    }
    // set_maxLength returns the new capacity and disposes from the tail until only 2 remain.
    EXPECT_EQ(FlxBitmapDataPool::set_maxLength(2), 2);
    EXPECT_EQ(FlxBitmapDataPool::maxLength, 2);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(put[i]->disposed()) << i;
    EXPECT_EQ(contents(), (std::vector<BitmapData*>{put[7].get(), put[6].get()}));
    EXPECT_EQ(FlxBitmapDataPool::_tail->bmd, put[6]);
}

TEST_F(FlxBitmapDataPoolTest, ClearDisposesEverything) {
    const auto a = bitmap(), b = bitmap();
    FlxBitmapDataPool::put(a);
    FlxBitmapDataPool::put(b);
    // The same bitmap put twice takes two slots, and clear disposes every node's bitmap.
    FlxBitmapDataPool::put(b); // held twice
    EXPECT_EQ(FlxBitmapDataPool::length, 3);
    FlxBitmapDataPool::clear();
    EXPECT_TRUE(a->disposed());
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(FlxBitmapDataPool::length, 0);
    EXPECT_EQ(FlxBitmapDataPool::_head, nullptr);
    EXPECT_EQ(FlxBitmapDataPool::_tail, nullptr);
}

} // namespace
