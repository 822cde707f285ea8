/*
 * Tests FlxQuadTree overlap queries and the pools behind them. Query sets the static divisor,
 * recycles a root over the world, loads one or two operands with a notify callback and an optional
 * process callback, executes and destroys the tree. Objects are placed by current bounds and
 * compared by swept rectangles from `last`. Nodes and FlxList links go back to static pools,
 * counted by static fields that the last tests read. Because divisions, _min and the pools are
 * static, each query or test sets them before use.
 */
#include "flixkit/system/FlxQuadTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "flixkit/FlxError.h"
#include "flixkit/FlxObject.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/system/FlxList.h"

using namespace flixkit;

namespace {

// Setting last to the current position makes the swept rectangle equal the current bounds unless a
// test moves last afterwards.
Ref<FlxObject> box(double x, double y, double w = 10, double h = 10) {
    auto o = std::make_shared<FlxObject>(x, y, w, h);
    o->last->set(x, y);
    return o;
}

Ref<FlxGroup> groupOf(std::initializer_list<Ref<FlxBasic>> members) {
    auto g = std::make_shared<FlxGroup>();
    for (const auto& m : members) g->add(m);
    return g;
}

using Pairs = std::vector<std::pair<FlxObject*, FlxObject*>>;

// One query as FlxG runs it, over (x, y, w, h) with the given divisor; records every notified pair.
struct Query {
    Pairs pairs;
    bool result = false;

    Query(const Ref<FlxBasic>& first, const Ref<FlxBasic>& second, double w = 1024, double h = 768,
          std::int32_t divisions = 6, const FlxQuadTree::ProcessCallback& process = nullptr,
          const FlxQuadTree::NotifyCallback& extra = nullptr) {
        // Static and read by recycle to compute _min, so it has to be set before the root is made.
        FlxQuadTree::divisions = divisions;
        auto root = FlxQuadTree::recycle(0, 0, w, h);
        root->load(
            first, second,
            [this, extra](const Ref<FlxObject>& a, const Ref<FlxObject>& b) {
                pairs.emplace_back(a.get(), b.get());
                if (extra) extra(a, b);
            },
            process);
        // True only if some pair overlapped and was not vetoed by the process callback.
        result = root->execute();
        // Gives every node and link back to the pools; DestroyedNodesAndLinksAreReused counts on
        // it.
        root->destroy();
    }
};

// With one list, each object meets only those after it: (a,b), (a,c), (b,c).
TEST(FlxQuadTree, OneListVisitsEachPairOnceInListOrder) {
    auto a = box(100, 100), b = box(102, 102), c = box(104, 104);
    Query q(groupOf({a, b, c}), nullptr);
    EXPECT_TRUE(q.result);
    EXPECT_EQ(q.pairs, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}}));
}

// The same group as both operands pairs each A with each B except itself, so both orders of a and
// b appear.
TEST(FlxQuadTree, TwoListsPairEveryAWithEveryBButNeverAnObjectWithItself) {
    auto a = box(100, 100), b = box(102, 102);
    auto g = groupOf({a, b});
    Query q(g, g);
    EXPECT_EQ(q.pairs, (Pairs{{a.get(), b.get()}, {b.get(), a.get()}}));

    auto x = box(300, 300), y = box(305, 305);
    Query q2(x, groupOf({y}));
    EXPECT_EQ(q2.pairs, (Pairs{{x.get(), y.get()}}));
}

// a spans x 100 to 110 and touching starts at 110, so shared edges do not count. The mover's sweep
// from x 100 to 150 covers still at 120 to 130.
TEST(FlxQuadTree, SweptRectanglesDecideAndTouchingEdgesDoNotOverlap) {
    auto a = box(100, 100), touching = box(110, 100);
    EXPECT_FALSE(Query(groupOf({a, touching}), nullptr).result);

    // Same leaf: the mover's sweep from the left crosses the other object.
    auto mover = box(140, 100), still = box(120, 100);
    mover->last->set(100, 100);
    EXPECT_TRUE(Query(groupOf({mover, still}), nullptr).result);

    // Swept rectangles overlap, but the current bounds share no node: never compared.
    auto far = box(900, 700);
    far->last->set(100, 100);
    auto home = box(100, 100);
    EXPECT_FALSE(Query(groupOf({far, home}), nullptr).result);
}

// _min is (w + h) / (2 * divisions) cut to an integer: (8192 + 768) / 12 gives 746 and (1044 +
// 788) / 12 gives 152. A node splits while either side is above _min. So 8192x768 halves four
// times to 512x48, with 1024x96 still splitting because 1024 > 746. The other world ends at
// 130.5x98.5.
TEST(FlxQuadTree, MinimumNodeSizeAndLeafSizes) {
    struct Case {
        double w, h;
        std::int32_t min;
        double leafW, leafH;
    };
    for (const Case& c : {Case{8192, 768, 746, 512, 48}, Case{1044, 788, 152, 130.5, 98.5}}) {
        FlxQuadTree::divisions = 6;
        auto root = FlxQuadTree::recycle(0, 0, c.w, c.h);
        EXPECT_EQ(FlxQuadTree::_min, c.min);
        // Sets by hand the static fields addObject reads for the current object. The 1x1 box spans
        // 1 to 2 on both axes, so it goes into the north-west child at every level.
        FlxQuadTree::_object = box(1, 1, 1, 1);
        FlxQuadTree::_list = FlxQuadTree::A_LIST;
        FlxQuadTree::_objectLeftEdge = FlxQuadTree::_objectTopEdge = 1;
        FlxQuadTree::_objectRightEdge = FlxQuadTree::_objectBottomEdge = 2;
        root->addObject();
        FlxQuadTree* node = root.get();
        while (node->_northWestTree) node = node->_northWestTree.get();
        EXPECT_EQ(node->width, c.leafW);
        EXPECT_EQ(node->height, c.leafH);
        EXPECT_FALSE(node->_canSubdivide);
        EXPECT_EQ(node->_headA->object, FlxQuadTree::_object);
        root->destroy();
    }
}

// With divisor 0, negative or huge, _min stays at least 1, so subdividing a 4x4 world still stops.
// Zero-sized boxes never overlap.
TEST(FlxQuadTree, DegenerateDivisorsAndTinyWorldsStillEnd) {
    for (std::int32_t divisions : {0, -3, 1000000}) {
        auto a = box(1, 1, 0, 0), b = box(1, 1, 0, 0);
        Query q(groupOf({a, b}), nullptr, 4, 4, divisions);
        EXPECT_GE(FlxQuadTree::_min, 1);
        EXPECT_FALSE(q.result); // zero-sized rectangles never overlap
    }
}

// a spans x 45 to 55 across the split at 50, and b spans 46 to 56, so both land in the north-west
// and north-east leaves and the pair is reported once per leaf. center is in all four leaves,
// corner only in the north-west one, and they do not overlap.
TEST(FlxQuadTree, StraddlingObjectsArePlacedInEachQuadrantAndPairedInEach) {
    // 100 x 100 with divisor 2: one split into four 50 x 50 leaves.
    auto a = box(45, 10), b = box(46, 12);
    Query q(groupOf({a, b}), nullptr, 100, 100, 2);
    EXPECT_EQ(q.pairs, (Pairs{{a.get(), b.get()}, {a.get(), b.get()}}));

    auto center = box(45, 45), corner = box(5, 5, 2, 2);
    Query q2(groupOf({center, corner}), nullptr, 100, 100, 2);
    EXPECT_TRUE(q2.pairs.empty());
}

// big exactly covers the 50x50 north-west node and meets small and other once each, whichever
// order they were added. small and other do not overlap each other.
TEST(FlxQuadTree, ObjectCoveringANodeMeetsEverythingBelowIt) {
    // 100 x 100, divisor 4: leaves of 25 x 25. The big object covers the north-west quarter exactly.
    for (bool bigFirst : {true, false}) {
        auto big = box(0, 0, 50, 50), small = box(10, 10, 2, 2), other = box(30, 30, 2, 2);
        auto g = bigFirst ? groupOf({big, small, other}) : groupOf({small, other, big});
        Query q(g, nullptr, 100, 100, 4);
        ASSERT_EQ(q.pairs.size(), 2u) << bigFirst;
        for (const auto& [x, y] : q.pairs) EXPECT_TRUE(x == big.get() || y == big.get());
    }
}

// Boxes at 2000 lie outside the 1024x768 world. Objects with exists false, or with allowCollisions
// 0, are not placed either, so live is left alone.
TEST(FlxQuadTree, ObjectsOutsideTheWorldDeadOrSolidlessAreNeverPlaced) {
    auto a = box(2000, 2000), b = box(2001, 2001);
    EXPECT_FALSE(Query(groupOf({a, b}), nullptr).result);

    auto live = box(100, 100), dead = box(101, 101), ghost = box(102, 102);
    dead->exists = false;
    ghost->allowCollisions = 0;
    Query q(groupOf({live, dead, ghost}), nullptr);
    EXPECT_FALSE(q.result);
    EXPECT_TRUE(q.pairs.empty());
}

// The group given as an operand is walked even though its exists is false. A nested group with
// exists false is skipped, and a nested live group is flattened. An empty group gives false.
TEST(FlxQuadTree, GroupsOperandWalkedEvenIfDeadNestedDeadSkipped) {
    auto a = box(100, 100), b = box(101, 101), hidden = box(102, 102);
    auto nestedDead = groupOf({hidden});
    nestedDead->exists = false;
    auto outer = groupOf({a, groupOf({b}), nestedDead});
    outer->exists = false;
    Query q(outer, nullptr);
    EXPECT_EQ(q.pairs, (Pairs{{a.get(), b.get()}}));

    Query empty(std::make_shared<FlxGroup>(), nullptr);
    EXPECT_FALSE(empty.result);
}

// A pair the process callback rejects is not notified and does not count toward the result. The
// second query keeps only pairs whose second object is c.
TEST(FlxQuadTree, ProcessCallbackVetoesPairs) {
    auto a = box(100, 100), b = box(101, 101), c = box(102, 102);
    Query none(groupOf({a, b}), nullptr, 1024, 768, 6, [](const auto&, const auto&) { return false; });
    EXPECT_FALSE(none.result);
    EXPECT_TRUE(none.pairs.empty());

    Query some(groupOf({a, b, c}), nullptr, 1024, 768, 6,
               [&](const Ref<FlxObject>&, const Ref<FlxObject>& other) { return other == c; });
    EXPECT_TRUE(some.result);
    EXPECT_EQ(some.pairs, (Pairs{{a.get(), c.get()}, {b.get(), c.get()}}));
}

// Killing b while (a,b) is notified removes b from every later pair, so (b,c) never comes.
TEST(FlxQuadTree, ObjectKilledDuringTheQueryIsSkippedFromThenOn) {
    {
        auto a = box(100, 100), b = box(101, 101), c = box(102, 102);
        Query q(groupOf({a, b, c}), nullptr, 1024, 768, 6, nullptr,
                [&](const Ref<FlxObject>&, const Ref<FlxObject>& other) {
                    if (other == b) b->exists = false;
                });
        EXPECT_EQ(q.pairs, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}}));
    }
    {
        // Its own pass runs to the end of the list.
        auto a = box(100, 100), b = box(101, 101), c = box(102, 102);
        Query q(groupOf({a, b, c}), nullptr, 1024, 768, 6, nullptr,
                [&](const Ref<FlxObject>& self, const Ref<FlxObject>&) { self->exists = false; });
        EXPECT_EQ(q.pairs, (Pairs{{a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}}));
    }
}

// A plain FlxBasic, inside a group or given directly, makes load throw FlxError.
TEST(FlxQuadTree, NonObjectsStopTheQuery) {
    FlxQuadTree::divisions = 6;
    auto root = FlxQuadTree::recycle(0, 0, 100, 100);
    EXPECT_THROW(root->load(groupOf({box(1, 1), std::make_shared<FlxBasic>()}), nullptr), FlxError);
    EXPECT_THROW(root->load(std::make_shared<FlxBasic>(), nullptr), FlxError);
    root->destroy();
}

// After a warm-up fills the pools, recycle hands out the head of the tree pool, and the counter
// drops by one. The node comes back empty and existing.
TEST(FlxQuadTree, DestroyedNodesAndLinksAreReused) {
    auto g = groupOf({box(45, 10), box(46, 12), box(80, 80)});
    Query warmUp(g, nullptr, 100, 100, 2);
    const std::int32_t trees = FlxQuadTree::_NUM_CACHED_QUAD_TREES;
    const std::int32_t links = FlxList::_NUM_CACHED_FLX_LIST;
    ASSERT_GT(trees, 0);
    ASSERT_GT(links, 0);

    // The same query again takes everything from the pools and gives it all back.
    FlxQuadTree* top = FlxQuadTree::_cachedTreesHead.get();
    FlxQuadTree::divisions = 2;
    auto root = FlxQuadTree::recycle(0, 0, 100, 100);
    EXPECT_EQ(root.get(), top);
    EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, trees - 1);
    EXPECT_EQ(root->_headA->object, nullptr);
    EXPECT_TRUE(root->exists);
    root->destroy();
    root->destroy(); // a second release must not pool the node twice
    EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, trees);
    EXPECT_EQ(FlxQuadTree::_cachedTreesHead.get(), top);
    // A node pooled twice would link to itself; the head's next must be some other node.
    EXPECT_NE(FlxQuadTree::_cachedTreesHead->next.get(), top);

    // A repeat of the same query gives back everything it took, so both counters end as they were
    // after the warm-up.
    Query again(g, nullptr, 100, 100, 2);
    EXPECT_EQ(again.pairs.size(), 2u);
    EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, trees);
    EXPECT_EQ(FlxList::_NUM_CACHED_FLX_LIST, links);

    FlxQuadTree::clearCache();
    FlxList::clearCache();
    EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, 0);
    EXPECT_EQ(FlxQuadTree::_cachedTreesHead, nullptr);
    EXPECT_EQ(FlxList::_NUM_CACHED_FLX_LIST, 0);
    EXPECT_EQ(FlxList::_cachedListsHead, nullptr);
}

// Destroying the head of a chain of 10001 links pools all of them. Destroying the already-released
// tail adds nothing. A recycled link comes back existing, with next and object cleared.
TEST(FlxList, DestroyReleasesTheWholeChainOnce) {
    FlxList::clearCache();
    auto head = FlxList::recycle();
    head->object = box(0, 0);
    Ref<FlxList> tail = head;
    for (int i = 0; i < 10000; ++i) {
        tail->next = FlxList::recycle();
        tail = tail->next;
        tail->object = box(0, 0);
    }
    head->destroy();
    tail->destroy();
    EXPECT_EQ(FlxList::_NUM_CACHED_FLX_LIST, 10001);
    EXPECT_FALSE(head->exists);
    EXPECT_EQ(head->object, nullptr);
    auto reused = FlxList::recycle();
    EXPECT_TRUE(reused->exists);
    EXPECT_EQ(reused->next, nullptr);
    EXPECT_EQ(reused->object, nullptr);
    EXPECT_EQ(FlxList::_NUM_CACHED_FLX_LIST, 10000);
    FlxList::clearCache();
}

} // namespace
