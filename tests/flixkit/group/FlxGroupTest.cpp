#include "flixkit/group/FlxGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "flixkit/FlxObject.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/interfaces/IFlxGroupHolder.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxSort.h"

using namespace flixkit;

namespace {

// Counts the calls groups make into their members.
class Counter : public FlxObject {
public:
    using FlxObject::FlxObject;
    int updates = 0;
    int draws = 0;
    int destroys = 0;
    std::function<void()> onUpdate;

    void update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void draw() override { ++draws; }
    void destroy() override {
        ++destroys;
        FlxObject::destroy();
    }
};

class Special : public Counter {
    FLX_CLASS_NAME(Special)

public:
    using Counter::Counter;
};

Ref<Counter> counter(double y = 0) {
    return std::make_shared<Counter>(0, y, 1, 1);
}

template <class G> std::vector<Ref<FlxBasic>> slots(const G& group) {
    return std::vector<Ref<FlxBasic>>(group->members.begin(), group->members.end());
}

// A stand-in sprite group: tested as its members.
class FakeSpriteGroup : public FlxObject, public IFlxGroupHolder {
public:
    FakeSpriteGroup() : group(std::make_shared<FlxTypedGroup<Counter>>()) { collisionType = 4; }
    Ref<FlxTypedGroup<Counter>> group;
    Ref<FlxTypedGroupBase> memberGroup() const override { return group; }
};

} // namespace

TEST(FlxGroup, Construction) {
    auto group = std::make_shared<FlxGroup>(-3);
    EXPECT_EQ(group->maxSize, 3);
    EXPECT_EQ(group->length, 0);
    EXPECT_EQ(group->collisionType, 2);
    EXPECT_EQ(group->className(), "FlxGroup");
    EXPECT_EQ(std::make_shared<FlxTypedGroup<Counter>>()->className(), "FlxTypedGroup");
}

TEST(FlxGroup, AddFillsEmptySlotsAndRespectsMaxSize) {
    auto group = std::make_shared<FlxGroup>(3);
    auto a = counter(), b = counter(), c = counter(), d = counter();
    EXPECT_EQ(group->add(nullptr), nullptr);
    EXPECT_EQ(group->add(a), a);
    EXPECT_EQ(group->add(a), a); // not twice
    group->add(b);
    group->add(c);
    EXPECT_EQ(group->length, 3);
    EXPECT_EQ(group->add(d), d); // full: returned but left outside
    EXPECT_EQ(group->length, 3);
    EXPECT_EQ(slots(group), (std::vector<Ref<FlxBasic>>{a, b, c}));

    EXPECT_EQ(group->remove(b), b);
    EXPECT_EQ(group->length, 3);
    EXPECT_EQ(group->getFirstNull(), 1);
    group->add(d); // takes the empty slot
    EXPECT_EQ(slots(group), (std::vector<Ref<FlxBasic>>{a, d, c}));

    EXPECT_EQ(group->remove(d, true), d);
    EXPECT_EQ(group->length, 2);
    EXPECT_EQ(slots(group), (std::vector<Ref<FlxBasic>>{a, c}));
    EXPECT_EQ(group->remove(d), nullptr); // not a member
    EXPECT_TRUE(d->exists);               // neither killed nor destroyed

    EXPECT_EQ(group->replace(c, b), b);
    EXPECT_EQ(slots(group), (std::vector<Ref<FlxBasic>>{a, b}));
    EXPECT_EQ(group->replace(c, d), nullptr);
}

TEST(FlxGroup, SettingMaxSizeCutsAndDestroysExtraMembers) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    std::vector<Ref<Counter>> all;
    for (int i = 0; i < 5; ++i) all.push_back(group->add(counter()));
    group->_marker = 3;
    EXPECT_EQ(group->set_maxSize(2), 2);
    EXPECT_EQ(group->length, 2);
    EXPECT_EQ(group->members.size(), 2u);
    EXPECT_EQ(group->_marker, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)]->destroys, i < 2 ? 0 : 1);
    EXPECT_EQ(group->set_maxSize(-7), 7);
}

TEST(FlxGroup, RecycleInAnUnlimitedGroup) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    auto a = group->add(counter());
    EXPECT_EQ(group->recycle(), nullptr); // everything exists, no class

    int made = 0;
    auto factory = [&made] {
        ++made;
        return std::make_shared<Counter>(0, 0, 1, 1);
    };
    auto fresh = group->recycle(factory);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(group->length, 2);
    EXPECT_TRUE(fresh->alive);

    // A member that no longer exists is reused (and revived) before anything is made.
    a->kill();
    EXPECT_EQ(group->recycle(factory), a);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(a->alive && a->exists);
    a->kill();
    EXPECT_EQ(group->recycle(nullptr, false, false), a);
    EXPECT_FALSE(a->exists); // not revived
}

TEST(FlxGroup, RecycleByClass) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    auto special = std::make_shared<Special>(0, 0, 1, 1);
    auto plain = counter();
    group->add(special);
    group->add(plain);
    special->kill();

    auto makePlain = [] { return std::make_shared<Counter>(0, 0, 1, 1); };
    auto makeSpecial = [] { return std::make_shared<Special>(0, 0, 1, 1); };
    // Subclasses count as instances, unless the exact class is asked for.
    EXPECT_EQ(group->getFirstAvailable<Counter>(), special);
    EXPECT_EQ(group->getFirstAvailable<Counter>(true), nullptr);
    auto exact = group->recycle(makePlain, true);
    EXPECT_NE(exact, special);
    EXPECT_EQ(group->length, 3);
    Ref<Special> typed = group->recycle(makeSpecial);
    EXPECT_EQ(typed, special);

    int specials = 0;
    group->forEachOfType<Special>([&specials](const Ref<Special>&) { ++specials; });
    EXPECT_EQ(specials, 1);
}

TEST(FlxGroup, RecycleInALimitedGroup) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>(3);
    auto factory = [] { return std::make_shared<Counter>(0, 0, 1, 1); };
    auto first = group->add(counter());
    first->kill();
    // Not yet full: nothing without a class, even with a dead member; with a class, a new member.
    EXPECT_EQ(group->recycle(), nullptr);
    auto second = group->recycle(factory);
    EXPECT_NE(second, first);
    auto third = group->recycle(factory);
    EXPECT_EQ(group->length, 3);

    // Full: slots in turn, revived, dead or alive.
    const std::vector<Ref<Counter>> expected = {first, second, third, first};
    for (const auto& e : expected) {
        auto got = group->recycle();
        EXPECT_EQ(got, e);
        EXPECT_TRUE(got->alive);
    }
    EXPECT_EQ(group->_marker, 1);

    // clear keeps the marker: refilled, recycling goes on where it stopped.
    group->clear();
    EXPECT_EQ(group->length, 0);
    EXPECT_EQ(group->_marker, 1);
    std::vector<Ref<Counter>> refill = {counter(), counter(), counter()};
    for (const auto& c : refill) group->add(c);
    EXPECT_EQ(group->recycle(), refill[1]);
}

TEST(FlxGroup, RecycleAFullGroupOverAnEmptySlot) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>(2);
    auto a = group->add(counter());
    auto b = group->add(counter());
    group->remove(a);               // slot 0 empty, the group still counts as full
    EXPECT_EQ(group->recycle(), b); // the empty slot is passed over
    EXPECT_EQ(group->recycle(), b);
    auto made = group->recycle([] { return std::make_shared<Counter>(0, 0, 1, 1); });
    ASSERT_NE(made, nullptr); // with a class the empty slot gets a new member
    EXPECT_EQ(group->members[0], made);

    auto empty = std::make_shared<FlxTypedGroup<Counter>>(1);
    empty->add(counter());
    empty->remove(empty->members[0]);
    EXPECT_EQ(empty->recycle(), nullptr);
}

TEST(FlxGroup, QueriesAndCounts) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    EXPECT_EQ(group->countLiving(), -1);
    EXPECT_EQ(group->countDead(), -1);
    auto a = group->add(counter());
    group->remove(a);
    EXPECT_EQ(group->countLiving(), -1); // only empty slots
    EXPECT_EQ(group->getFirstNull(), 0);

    auto alive = counter(), deadButExists = counter(), gone = counter();
    group->add(alive);
    group->add(deadButExists);
    group->add(gone);
    deadButExists->alive = false;
    gone->kill();
    EXPECT_EQ(group->getFirstNull(), -1);
    EXPECT_EQ(group->countLiving(), 1);
    EXPECT_EQ(group->countDead(), 2);
    EXPECT_EQ(group->getFirstExisting(), alive);
    EXPECT_EQ(group->getFirstAlive(), alive);
    EXPECT_EQ(group->getFirstDead(), deadButExists); // exists is not looked at
    EXPECT_EQ(group->getFirstAvailable(), gone);     // alive is not looked at
    alive->kill();
    EXPECT_EQ(group->countLiving(), 0);
    EXPECT_EQ(group->getFirstAlive(), nullptr);
}

TEST(FlxGroup, GetRandomPicksWithinTheRange) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    for (int i = 0; i < 5; ++i) group->add(counter(i));
    FlxRandom::set_globalSeed(1);
    std::set<Counter*> seen;
    for (int i = 0; i < 200; ++i) {
        auto picked = group->getRandom(2, 3);
        ASSERT_TRUE(picked == group->members[2] || picked == group->members[3]);
        seen.insert(group->getRandom().get());
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(std::make_shared<FlxTypedGroup<Counter>>()->getRandom(), nullptr);
}

TEST(FlxGroup, SortIsStableAndPutsEmptySlotsLast) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    auto a = counter(5), b = counter(1), c = counter(5), d = counter(3), e = counter(1), hole = counter(0);
    for (const auto& m : {a, hole, b, c, d, e}) group->add(m);
    group->remove(hole);

    group->sort(FlxSort::byY);
    EXPECT_EQ(slots(group), (std::vector<Ref<FlxBasic>>{b, e, d, a, c, nullptr}));
    group->sort(FlxSort::byY, FlxSort::DESCENDING);
    EXPECT_EQ(slots(group), (std::vector<Ref<FlxBasic>>{a, c, d, b, e, nullptr}));
    EXPECT_EQ(group->length, 6);

    // Plain groups sort their positioned members too.
    auto plain = std::make_shared<FlxGroup>();
    auto basic = std::make_shared<FlxBasic>();
    plain->add(a);
    plain->add(basic);
    plain->add(b);
    plain->sort(FlxSort::byY); // the non-positioned member compares equal to everything
    EXPECT_EQ(plain->length, 3);
    plain->members = {a, b};
    plain->sort(FlxSort::byY);
    EXPECT_EQ(slots(plain), (std::vector<Ref<FlxBasic>>{b, a}));
}

TEST(FlxGroup, SortWithAnInconsistentComparatorStaysInBounds) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    for (int i = 0; i < 40; ++i) group->add(counter(i));
    int calls = 0;
    group->sort(
        [&calls](std::int32_t, const Ref<Counter>&, const Ref<Counter>&) { return (++calls % 3) - 1; });
    EXPECT_EQ(group->length, 40);
    std::set<Counter*> distinct;
    for (const auto& m : group->members) distinct.insert(m.get());
    EXPECT_EQ(distinct.size(), 40u);
}

TEST(FlxGroup, UpdateAndDrawGates) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    auto normal = group->add(counter());
    auto inactive = group->add(counter());
    auto hidden = group->add(counter());
    auto gone = group->add(counter());
    inactive->active = false;
    hidden->visible = false;
    gone->exists = false;
    group->update();
    group->draw();
    EXPECT_EQ(normal->updates, 1);
    EXPECT_EQ(normal->draws, 1);
    EXPECT_EQ(inactive->updates, 0);
    EXPECT_EQ(inactive->draws, 1); // still drawn
    EXPECT_EQ(hidden->updates, 1);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(gone->updates + gone->draws, 0);
}

TEST(FlxGroup, MembersMayChangeTheGroupDuringUpdate) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    auto spawner = group->add(counter());
    auto late = counter();
    spawner->onUpdate = [&] { group->add(late); };
    group->update();
    EXPECT_EQ(late->updates, 1); // appended during the pass, updated in the same pass

    // A member splicing itself out: the member that moves into its slot is skipped this pass.
    auto group2 = std::make_shared<FlxTypedGroup<Counter>>();
    auto leaver = group2->add(counter());
    auto next = group2->add(counter());
    auto after = group2->add(counter());
    leaver->onUpdate = [&] { group2->remove(leaver, true); };
    group2->update();
    EXPECT_EQ(next->updates, 0);
    EXPECT_EQ(after->updates, 1);
    group2->update();
    EXPECT_EQ(next->updates, 1);

    // A member that was only held by the group survives removing itself mid-update.
    auto group3 = std::make_shared<FlxTypedGroup<Counter>>();
    group3->add(counter())->onUpdate = [&group3] {
        Ref<Counter> self = group3->members[0];
        group3->remove(self, true);
        group3->destroy();
    };
    group3->update();
    EXPECT_EQ(group3->length, 0);

    // forEach walks see appended members too.
    int visited = 0;
    auto group4 = std::make_shared<FlxTypedGroup<Counter>>();
    group4->add(counter());
    group4->forEach([&](const Ref<Counter>&) {
        if (++visited == 1) group4->add(counter());
    });
    EXPECT_EQ(visited, 2);
}

TEST(FlxGroup, ForEachFilters) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    auto alive = group->add(counter());
    auto deadExisting = group->add(counter());
    auto gone = group->add(counter());
    deadExisting->alive = false;
    gone->kill();
    group->add(counter());
    group->remove(group->members[3]);

    auto count = [&](auto method) {
        int n = 0;
        (group.get()->*method)([&n](const Ref<Counter>&) { ++n; });
        return n;
    };
    using G = FlxTypedGroup<Counter>;
    EXPECT_EQ(count(&G::forEach), 3);
    EXPECT_EQ(count(&G::forEachAlive), 1);
    EXPECT_EQ(count(&G::forEachDead), 2);
    EXPECT_EQ(count(&G::forEachExists), 2);
    (void)alive;

    auto it = group->iterator([](const Ref<Counter>& m) { return m->alive; });
    EXPECT_EQ(it.next(), alive);
    EXPECT_FALSE(it.hasNext());
    EXPECT_EQ(it.next(), nullptr);
    auto all = group->iterator();
    int walked = 0;
    while (all.hasNext()) {
        ASSERT_NE(all.next(), nullptr);
        ++walked;
    }
    EXPECT_EQ(walked, 3);
}

TEST(FlxGroup, KillDestroyAndUseAfterDestroy) {
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    auto a = group->add(counter());
    auto b = group->add(counter());
    b->exists = false;
    group->kill();
    EXPECT_FALSE(a->alive);
    EXPECT_TRUE(b->alive); // only existing members are killed
    EXPECT_FALSE(group->alive);
    group->revive();
    EXPECT_TRUE(group->exists);
    EXPECT_FALSE(a->exists); // reviving a group revives only the group

    group->destroy();
    EXPECT_EQ(a->destroys, 1);
    EXPECT_EQ(b->destroys, 1);
    EXPECT_TRUE(group->members.empty());
    EXPECT_EQ(group->length, 0);
    EXPECT_FALSE(group->exists);

    // Harmless afterwards.
    group->destroy();
    EXPECT_EQ(a->destroys, 1);
    group->update();
    group->draw();
    group->kill();
    EXPECT_EQ(group->remove(a), nullptr);
    EXPECT_EQ(group->recycle(), nullptr);
    EXPECT_EQ(group->countLiving(), -1);
    EXPECT_EQ(group->getRandom(), nullptr);
    group->sort(FlxSort::byY);
    group->setAll("visible", false);
}

TEST(FlxGroup, SetAllAndCallAllByName) {
    auto outer = std::make_shared<FlxGroup>();
    auto inner = std::make_shared<FlxGroup>();
    auto a = counter();
    auto b = counter();
    auto plain = std::make_shared<FlxBasic>();
    outer->add(a);
    outer->add(inner);
    outer->add(plain);
    inner->add(b);

    outer->setAll("x", 12.0);
    EXPECT_EQ(a->x, 12);
    EXPECT_EQ(b->x, 12); // recursed into the member group
    outer->setAll("visible", false, false);
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(inner->visible); // without recursion the member group itself is written
    EXPECT_TRUE(b->visible);

    auto point = FlxPoint::get(0, 0);
    outer->setAll("scrollFactor", Dynamic(point));
    EXPECT_EQ(a->scrollFactor, point);
    EXPECT_EQ(b->scrollFactor, point);

    outer->callAll("setPosition", {Dynamic(3.0), Dynamic(4.0)});
    EXPECT_EQ(b->x, 3);
    EXPECT_EQ(b->y, 4);
    outer->callAll("kill");
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(b->alive);
    EXPECT_FALSE(plain->alive);
    EXPECT_TRUE(inner->alive); // the call went to its members
    outer->callAll("noSuchOperation");
    outer->setAll("noSuchProperty", 1);
    outer->destroy();
}

TEST(FlxGroup, ResolveGroupAndOverlaps) {
    auto group = std::make_shared<FlxGroup>();
    auto object = counter();
    auto spriteGroup = std::make_shared<FakeSpriteGroup>();
    EXPECT_EQ(FlxGroup::resolveGroup(group), group);
    EXPECT_EQ(FlxGroup::resolveGroup(object), nullptr);
    EXPECT_EQ(FlxGroup::resolveGroup(spriteGroup), spriteGroup->group);
    EXPECT_EQ(FlxGroup::resolveGroup(nullptr), nullptr);

    auto callback = [](const Ref<FlxBasic>& m, double, double, bool, const Ref<FlxCamera>&) {
        return m->ID == 7;
    };
    EXPECT_FALSE(FlxGroup::overlaps(callback, nullptr, 0, 0, false, nullptr));
    group->add(object);
    EXPECT_FALSE(FlxGroup::overlaps(callback, group, 0, 0, false, nullptr));
    object->ID = 7;
    EXPECT_TRUE(FlxGroup::overlaps(callback, group, 0, 0, false, nullptr));

    // A sprite group is tested as its members.
    auto hero = std::make_shared<FlxObject>(0, 0, 10, 10);
    auto member = spriteGroup->group->add(std::make_shared<Counter>(5, 5, 10, 10));
    EXPECT_TRUE(hero->overlaps(spriteGroup));
    member->set_x(50);
    EXPECT_FALSE(hero->overlaps(spriteGroup));
}

// add looks at every slot of a large group: a member anywhere is not added again, and a new
// object fills the first empty slot wherever it is (or is appended when there is none).
TEST(FlxGroup, AddFindsMembersAndEmptySlotsAnywhereInALargeGroup) {
    for (const int hole : {-1, 0, 31, 32, 33, 69}) {
        SCOPED_TRACE(hole);
        auto group = std::make_shared<FlxTypedGroup<Counter>>();
        for (int i = 0; i < 70; ++i) group->add(counter(i));
        const auto members = group->members;
        if (hole >= 0) group->remove(members[static_cast<std::size_t>(hole)]);
        for (const int again : {0, 31, 32, 33, 69})
            if (again != hole) group->add(members[static_cast<std::size_t>(again)]);
        EXPECT_EQ(group->length, 70);
        const auto fresh = counter(100);
        group->add(fresh);
        const std::size_t expected = hole >= 0 ? static_cast<std::size_t>(hole) : 70u;
        ASSERT_GT(group->members.size(), expected);
        EXPECT_EQ(group->members[expected], fresh);
        EXPECT_EQ(group->length, hole >= 0 ? 70 : 71);
    }
}

namespace grouptest {

// What add, remove, replace and sort do to the slots, written plainly over a list of slots.
struct SlotModel {
    std::vector<Ref<Counter>> slots;

    void add(const Ref<Counter>& object) {
        if (std::find(slots.begin(), slots.end(), object) != slots.end()) return;
        auto hole = std::find(slots.begin(), slots.end(), nullptr);
        if (hole != slots.end())
            *hole = object;
        else
            slots.push_back(object);
    }
    void remove(const Ref<Counter>& object, bool splice) {
        auto it = std::find(slots.begin(), slots.end(), object);
        if (it == slots.end()) return;
        if (splice)
            slots.erase(it);
        else
            *it = nullptr;
    }
};

} // namespace grouptest

TEST(FlxGroup, LargeGroupsAddLikeAPlainScanWhateverChangedTheSlots) {
    // Random changes to a group of a few hundred slots, through the group and behind its back
    // (members written directly): after each, the slots match the plain model. The index serves
    // groups from 64 slots here.
    flixkit::FlxTypedGroupBase::indexFrom = 64;
    std::mt19937 rng(7);
    auto group = std::make_shared<FlxTypedGroup<Counter>>();
    grouptest::SlotModel model;
    std::vector<Ref<Counter>> known;
    const auto pick = [&]() -> Ref<Counter> {
        if (known.empty() || rng() % 4 == 0) {
            known.push_back(counter(static_cast<double>(known.size())));
            return known.back();
        }
        return known[rng() % known.size()];
    };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const unsigned op = rng() % 20;
        if (op < 12) {
            const auto object = pick();
            group->add(object);
            model.add(object);
        } else if (op < 16) {
            const auto object = pick();
            const bool splice = op == 15;
            group->remove(object, splice);
            model.remove(object, splice);
        } else if (op == 16) {
            const auto a = pick(), b = pick();
            group->replace(a, b);
            auto it = std::find(model.slots.begin(), model.slots.end(), a);
            if (it != model.slots.end()) *it = b;
        } else if (op == 17) {
            group->sort([](std::int32_t, const Ref<Counter>& a, const Ref<Counter>& b) {
                return a->y < b->y ? -1 : (a->y > b->y ? 1 : 0);
            });
            const auto filled = std::stable_partition(model.slots.begin(), model.slots.end(),
                                                      [](const auto& m) { return m != nullptr; });
            std::stable_sort(model.slots.begin(), filled, [](const auto& a, const auto& b) { return a->y < b->y; });
        } else if (op == 18) {
            // Behind the group's back: a new member appended to the list.
            const auto object = counter(-1.0 - step);
            group->members.push_back(object);
            model.slots.push_back(object);
        } else {
            // Behind the group's back: the list replaced by its first half.
            const std::size_t keep = model.slots.size() / 2;
            model.slots.resize(keep);
            group->members.assign(model.slots.begin(), model.slots.end());
        }
        ASSERT_EQ(group->members, model.slots);
    }
}

TEST(FlxGroup, MembersReleasedDuringAWalkLiveUntilItEnds) {
    // Each member, held by the group alone, empties its group in a different way during its own
    // update or draw; under the address sanitizer a member freed under its own call would fail.
    using Change = std::function<void(FlxTypedGroup<Counter>&, const Ref<Counter>&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"remove", [](auto& g, const auto& m) { g.remove(m); }},
        {"splice", [](auto& g, const auto& m) { g.remove(m, true); }},
        {"replace", [](auto& g, const auto& m) { g.replace(m, counter()); }},
        {"clear", [](auto& g, const auto&) { g.clear(); }},
        {"maxSize", [](auto& g, const auto&) { g.set_maxSize(1); }},
        {"destroy", [](auto& g, const auto&) { g.destroy(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        auto group = std::make_shared<FlxTypedGroup<Counter>>();
        std::weak_ptr<Counter> watched;
        {
            group->add(counter());
            group->add(counter());
            auto last = counter();
            group->add(last);
            watched = last;
            FlxTypedGroup<Counter>* g = group.get();
            Counter* raw = last.get();
            last->onUpdate = [g, raw, change = change] {
                // No reference held here: the group's walk is all that keeps the member alive.
                change(*g, g->members.empty() ? nullptr : g->members.back() ? g->members.back() : nullptr);
                raw->ID = 7; // touches the member after it left the group
            };
        }
        group->update();
        EXPECT_TRUE(watched.expired()); // let go of once the walk ended
    }
}
