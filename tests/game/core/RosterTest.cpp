// The roster: each class finds its own row and no other, a row's spawner and spare make the class
// the row names with the sheet it describes, and looking a row up needs no memory.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "flixkit/FlxObject.h"
#include "game/PlayState.h"
#include "game/core/Entity.h"
#include "game/core/Roster.h"
#include "game/support/PlayHarness.h"
#include "support/NewCounter.h"

using namespace skorvex;

TEST(Roster, EachRowIsFoundByItsExactNameAndAnythingElseIsUnlisted) {
    for (const roster::Actor& kind : roster::rows()) {
        EXPECT_EQ(&roster::of(kind.name), &kind) << kind.name;
        // A prefix or an extension of a listed name is another class.
        const std::string name(kind.name);
        EXPECT_EQ(&roster::of(name.substr(0, name.size() - 1)), &roster::unlisted) << name;
        EXPECT_EQ(&roster::of(name + "X"), &roster::unlisted) << name;
    }
    for (const char* other : {"", "Entity", "Exclaimation", "PlayState", "panther"})
        EXPECT_EQ(&roster::of(other), &roster::unlisted) << other;
    const roster::Actor& none = roster::unlisted;
    EXPECT_FALSE(none.spawn || none.spare || none.radarBrush || none.friendly || none.caughtInBlasts ||
                 none.hitBySpecialAttacks || none.player || none.civilian || !none.prey.empty());
    EXPECT_EQ(none.pickup, roster::Pickup::NONE);
}

TEST(Roster, LookingUpARowNeedsNoMemory) {
    std::string names;
    for (const roster::Actor& kind : roster::rows()) names += std::string(kind.name) + " ";
    const auto before = testsupport::newCalls();
    int found = 0;
    for (const roster::Actor& kind : roster::rows()) found += &roster::of(kind.name) == &kind;
    found += &roster::of(std::string_view(names)) == &roster::unlisted;
    EXPECT_EQ(testsupport::newCalls() - before, 0u);
    EXPECT_EQ(found, static_cast<int>(roster::rows().size()) + 1);
}

// A wrong factory, frame size or counter pair in a row would spawn the wrong class, place it at the
// wrong depth or leave the spawner counting nothing.
TEST(Roster, SpawnersAndSparesMakeTheClassOfTheirRowWithItsSheet) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    int spawners = 0;
    for (const roster::Actor& kind : roster::rows()) {
        EXPECT_EQ(kind.maxOnStreet == nullptr, kind.onStreet == nullptr) << kind.name;
        if (kind.maxOnStreet) {
            EXPECT_TRUE(kind.spawn && kind.spare) << kind.name;
        }
        if (!kind.spawn) continue;
        ++spawners;
        const auto actor = kind.spawn(*state, 100, 450, 450 + kind.frameHeight, flixkit::FlxObject::LEFT);
        ASSERT_TRUE(actor) << kind.name;
        EXPECT_EQ(actor->className(), kind.name);
        EXPECT_EQ(actor->frameWidth, kind.frameWidth) << kind.name;
        EXPECT_EQ(actor->frameHeight, kind.frameHeight) << kind.name;
        EXPECT_EQ(actor->scoreValue, kind.scoreValue) << kind.name;
        ASSERT_TRUE(kind.spare) << kind.name;
        EXPECT_EQ(kind.spare()->className(), kind.name);
    }
    EXPECT_EQ(spawners, 7);
}
