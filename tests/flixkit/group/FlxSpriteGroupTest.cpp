/*
 * Checks that a sprite group passes its position, alpha, scale, angle, color and existence on to
 * its members, and that the typed group iterator skips empty or rejected slots. Each group test
 * builds sprites through the fixture helper, changes the group through its setters, then reads the
 * members' fields. The iterator test works on a plain vector of basics, with and without a filter.
 */
#include "flixkit/group/FlxSpriteGroup.h"

#include <gtest/gtest.h>

#include "flixkit/SpriteTestSupport.h"
#include "flixkit/group/FlxTypedGroupIterator.h"

namespace spritegrouptest {

using flixkit::FlxSprite;
using flixkit::FlxSpriteGroup;

class FlxSpriteGroupTest : public spritetest::SpriteTest {
protected:
    // Gives each sprite a graphic of the given size, so width and drawing have something to
    // measure.
    static flixkit::Ref<FlxSprite> sprite(double x, double y, int w = 10, int h = 10) {
        auto s = std::make_shared<FlxSprite>(x, y);
        s->makeGraphic(w, h, 0xFFFFFFFFu);
        return s;
    }
};

// The group sits at (10, 20), so adding a sprite at (5, 5) moves it to (15, 25). Later moves shift
// members by the difference only: (0, 0) takes it back to (5, 5), and setPosition(100, 50) adds
// +100/+50 once, giving (105, 55).
TEST_F(FlxSpriteGroupTest, PositionRelaysAsADifference) {
    auto g = std::make_shared<FlxSpriteGroup>(10, 20);
    EXPECT_EQ(g->collisionType, 4);
    auto a = sprite(5, 5);
    g->add(a);
    EXPECT_EQ(a->x, 15);
    EXPECT_EQ(a->y, 25);
    g->set_x(0);
    g->set_y(0);
    EXPECT_EQ(a->x, 5);
    EXPECT_EQ(a->y, 5);
    g->setPosition(100, 50); // once, not twice
    EXPECT_EQ(a->x, 105);
    EXPECT_EQ(a->y, 55);
    g->add(a); // adjusted again, a member once
    EXPECT_EQ(a->x, 205);
    EXPECT_EQ(g->get_length(), 1);
}

// A member's alpha scales by the group's change: 0.8 under a group of 0.5 reads 0.4, and going
// back to 1 restores 0.8. The group's alpha is clamped to 0..1, and once a member reaches 0 it
// stays at 0.
TEST_F(FlxSpriteGroupTest, AlphaScalesByFactorAndSticksAtZero) {
    auto g = std::make_shared<FlxSpriteGroup>();
    auto a = sprite(0, 0);
    a->set_alpha(0.8);
    g->add(a);
    g->set_alpha(0.5);
    EXPECT_DOUBLE_EQ(a->alpha, 0.4);
    g->set_alpha(1);
    EXPECT_DOUBLE_EQ(a->alpha, 0.8);
    g->set_alpha(1.5);
    EXPECT_EQ(g->alpha, 1);
    g->set_alpha(-1);
    EXPECT_EQ(g->alpha, 0);
    EXPECT_EQ(a->alpha, 0);
    g->set_alpha(1);
    EXPECT_EQ(a->alpha, 0);
}

TEST_F(FlxSpriteGroupTest, PointsAreCopiedAndMissingMembersUntouched) {
    auto g = std::make_shared<FlxSpriteGroup>();
    auto a = sprite(0, 0), b = sprite(0, 0);
    g->add(a);
    g->add(b);
    b->exists = false;
    // Only the x of the scale is copied, so the member's y stays at its default of 1.
    g->scale->set_x(2);
    EXPECT_EQ(a->scale->x, 2);
    EXPECT_EQ(a->scale->y, 1);
    EXPECT_EQ(b->scale->x, 1);
    g->set_angle(30);
    g->set_color(0xFF0000);
    EXPECT_EQ(a->angle, 30);
    EXPECT_EQ(a->color, 0xFF0000u);
    EXPECT_EQ(b->angle, 0);
    g->set_exists(true); // b does not exist: not even exists = true reaches it
    EXPECT_FALSE(b->exists);
    g->set_exists(false);
    EXPECT_FALSE(a->exists);
}

// revive brings back the group but not its members. reset(7, 9) revives the members and moves them
// from (0, 0) by the same offset.
TEST_F(FlxSpriteGroupTest, KillReviveAndReset) {
    auto g = std::make_shared<FlxSpriteGroup>();
    auto a = sprite(0, 0), b = sprite(40, 0);
    g->add(a);
    g->add(b);
    g->kill();
    g->revive();
    EXPECT_TRUE(g->exists);
    EXPECT_FALSE(a->exists);
    g->reset(7, 9);
    EXPECT_TRUE(a->exists);
    EXPECT_EQ(a->x, 7);
    EXPECT_EQ(b->y, 9);
}

// Width runs from the leftmost member edge to the rightmost: a covers 0..10 and b covers 30..40,
// giving 40. set_width leaves that span unchanged.
TEST_F(FlxSpriteGroupTest, WidthSpansTheMembers) {
    auto g = std::make_shared<FlxSpriteGroup>();
    EXPECT_EQ(g->get_width(), 0);
    auto a = sprite(0, 0), b = sprite(30, 0);
    g->add(a);
    g->add(b);
    EXPECT_EQ(g->get_width(), 40);
    g->set_width(5);
    EXPECT_EQ(g->get_width(), 40);
    g->remove(a); // an empty slot is skipped
    EXPECT_EQ(g->get_width(), 10);
    // After destroy, the setters, draw and update must run without touching freed members.
    g->destroy();
    g->set_x(3);
    g->set_alpha(0.3);
    g->draw();
    g->update();
}

TEST_F(FlxSpriteGroupTest, DrawsItsMembersOnly) {
    auto g = std::make_shared<FlxSpriteGroup>(10, 10);
    g->add(sprite(0, 0));
    g->add(sprite(20, 0));
    g->draw();
    // The expected count covers the two members only; the group adds no geometry of its own.
    EXPECT_EQ(quad(*camera).size(), 16u);
}

// Null slots are passed over, and next() past the end returns nullptr rather than failing.
TEST(FlxTypedGroupIteratorTest, SkipsEmptySlotsAndRejectedMembers) {
    auto a = std::make_shared<flixkit::FlxBasic>(), b = std::make_shared<flixkit::FlxBasic>();
    std::vector<flixkit::Ref<flixkit::FlxBasic>> members{a, nullptr, b};
    flixkit::FlxTypedGroupIterator<flixkit::FlxBasic> all(members);
    EXPECT_EQ(all.next(), a);
    EXPECT_EQ(all.next(), b);
    EXPECT_FALSE(all.hasNext());
    EXPECT_EQ(all.next(), nullptr);

    a->alive = false;
    int calls = 0;
    // The filter runs on every slot it checks: hasNext rejects a and accepts b, then next tests b
    // again, giving 3 calls.
    flixkit::FlxTypedGroupIterator<flixkit::FlxBasic> living(members, [&](const flixkit::Ref<flixkit::FlxBasic>& m) {
        ++calls;
        return m->alive;
    });
    members.push_back(std::make_shared<flixkit::FlxBasic>()); // not visited
    ASSERT_TRUE(living.hasNext());
    EXPECT_EQ(living.next(), b);
    EXPECT_EQ(calls, 3); // a once, b twice (hasNext, then next)
    EXPECT_FALSE(living.hasNext());
    members.resize(1); // slots past the end read as empty
    // With no filter, the fresh iterator returns a even though a is no longer alive.
    flixkit::FlxTypedGroupIterator<flixkit::FlxBasic> shrunk(members);
    EXPECT_EQ(shrunk.next(), a);
}

} // namespace spritegrouptest
