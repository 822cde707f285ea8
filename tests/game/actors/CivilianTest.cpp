// The civilians: the labourer's panic and flight ranges and what each way of leaving the street is
// worth; the Bimbo's flight from her Cleric and her conversion; the Banker's sideways flight and
// his notes; the rescue tallies; the marker arrows over them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "game/PlayState.h"
#include "game/actors/ArrowHighlight.h"
#include "game/actors/Banker.h"
#include "game/actors/Bimbo.h"
#include "game/actors/Dorsy.h"
#include "game/actors/EnemyFrame.h"
#include "game/actors/Laborer.h"
#include "game/actors/Panther.h"
#include "game/core/Globals.h"
#include "game/support/PlayHarness.h"
#include "support/TestPaths.h"

using namespace skorvex;
using flixkit::FlxG;

namespace civiliantest {
// A wandering labourer whose frame centre lies `d` px right of the target's position.
flixkit::Ref<Laborer> laborerBeside(const flixkit::Ref<Entity>& target, double d) {
    auto l = std::make_shared<Laborer>();
    l->x = target->x + d - l->origin->x;
    l->y = target->y - l->origin->y;
    l->z = l->y + l->frameHeight;
    l->target = target;
    l->changeState(State::WANDERING);
    l->velocity->set(0, 0);
    return l;
}
} // namespace civiliantest

TEST(Laborer, PanicsInsideTwoHundredAndCalmsBeyondFourHundred) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 400, 600, 700);
    const auto calm = civiliantest::laborerBeside(target, 200);
    calm->update();
    EXPECT_EQ(calm->currentState, State::WANDERING);
    const auto l = civiliantest::laborerBeside(target, 199);
    l->update();
    EXPECT_EQ(l->currentState, State::EVADING);
    l->update();
    EXPECT_GT(l->velocity->x, 0); // away from the target
    for (int i = 0; i < 400 && l->currentState == State::EVADING; ++i) l->update();
    EXPECT_EQ(l->currentState, State::WANDERING);
    // No target (the player is in the helicopter): back to wandering at once.
    l->changeState(State::RUNNING_AWAY);
    l->target = nullptr;
    l->update();
    EXPECT_EQ(l->currentState, State::WANDERING);
}

TEST(Laborer, EachWayOfLeavingIsWorthItsOwn) {
    playtest::PlayHarness play(1);
    FlxG::elapsed = 0.016;
    const auto target = std::make_shared<Entity>(FlxG::camera->scroll->x + 400, 600, 700);
    const int score = Globals::playerScore;

    // Captured: counted only on reaching the top, never bounced or removed on the way.
    const auto caught = civiliantest::laborerBeside(target, 300);
    caught->changeState(State::COLLECTED);
    int steps = 0;
    while (caught->alive && steps < 200) {
        EXPECT_EQ(Globals::capturedLaborCount, 0);
        caught->update();
        ++steps;
    }
    EXPECT_FALSE(caught->alive);
    EXPECT_EQ(Globals::capturedLaborCount, 1);
    EXPECT_EQ(Globals::playerScore, score + 100);
    EXPECT_EQ(Globals::killsCount, 0);

    // Shot twice: runs after the first, dies with a kill after the second.
    const auto shot = civiliantest::laborerBeside(target, 300);
    shot->hurt(1.0);
    EXPECT_EQ(shot->currentState, State::WANDERING); // the collision pass sends it running
    shot->hurt(1.0);
    EXPECT_EQ(shot->currentState, State::DYING);
    for (int i = 0; i < 200 && shot->alive; ++i) shot->update();
    EXPECT_FALSE(shot->alive);
    EXPECT_EQ(Globals::killsCount, 1);
    EXPECT_EQ(Globals::playerScore, score + 200);

    // Walked off the world's side: nothing.
    const auto gone = civiliantest::laborerBeside(target, 300);
    gone->x = FlxG::camera->bounds->width + 1;
    gone->update();
    EXPECT_FALSE(gone->alive);
    EXPECT_EQ(Globals::playerScore, score + 200);
    EXPECT_EQ(Globals::capturedLaborCount, 1);
}

TEST(Laborer, NoBlastReachesOneAlreadyCollected) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const auto centre = std::make_shared<Entity>(FlxG::camera->scroll->x + 400, 600, 700);
    // The rocket's blast area, a stampede member running into it, a drone strike's missile.
    const std::vector<std::pair<const char*, std::function<void(const flixkit::Ref<Entity>&)>>> blasts{
        {"rocket", [&](const flixkit::Ref<Entity>&) { state->checkBlastArea(centre); }},
        {"stampede", [&](const flixkit::Ref<Entity>& l) { state->mobAttack(centre, l); }},
        {"missile", [&](const flixkit::Ref<Entity>& l) { state->missileAttack(centre, l); }},
    };
    for (const auto& [name, blast] : blasts) {
        SCOPED_TRACE(name);
        const auto caught = civiliantest::laborerBeside(centre, 50);
        const auto standing = civiliantest::laborerBeside(centre, 60);
        caught->changeState(State::COLLECTED);
        state->entities->add(caught);
        state->entities->add(standing);
        blast(caught);
        blast(standing);
        EXPECT_TRUE(caught->alive);
        EXPECT_EQ(caught->currentState, State::COLLECTED);
        EXPECT_FALSE(standing->alive);
    }
}

namespace civiliantest {
// How many members of the street's display list have this class name.
int countOnStreet(PlayState& state, std::string_view name) {
    int n = 0;
    for (const auto& m : state.displayList->members)
        if (m && m->exists && m->className() == name) ++n;
    return n;
}
// Steps an actor until it is gone or `seconds` have passed.
void stepFor(Entity& actor, double seconds) {
    FlxG::elapsed = 1.0 / 60;
    for (int i = 0; i < static_cast<int>(seconds * 60) && actor.alive; ++i) actor.update();
}
} // namespace civiliantest

TEST(Bimbo, PanicsOnlyForHerClericAndFleesItWhileItLives) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    FlxG::elapsed = 1.0 / 60;
    const double left = FlxG::camera->scroll->x;
    const auto bimbo = std::make_shared<Bimbo>(left + 400, 450, 600);
    bimbo->changeState(State::WANDERING);
    // No target: an enemy at arm's length does not scare her.
    const auto cleric = std::make_shared<Entity>(left + 420, 452, 610);
    civiliantest::stepFor(*bimbo, 0.5);
    EXPECT_EQ(bimbo->currentState, State::WANDERING);
    // A headless Cleric does not start her running...
    bimbo->target = cleric;
    cleric->currentState = State::RUNNING_AWAY;
    bimbo->update();
    EXPECT_EQ(bimbo->currentState, State::WANDERING);
    // ...a hunting one does, with a scream, at any distance.
    cleric->currentState = State::CHASING;
    cleric->x = left + 3000;
    const int bubbles = civiliantest::countOnStreet(*state, "Exclaimation");
    bimbo->update();
    EXPECT_EQ(bimbo->currentState, State::EVADING);
    EXPECT_EQ(civiliantest::countOnStreet(*state, "Exclaimation"), bubbles + 1);
    // Away on both axes; level on an axis, still on it. Losing its head does not calm her.
    cleric->currentState = State::RUNNING_AWAY;
    bimbo->update();
    EXPECT_EQ(bimbo->currentState, State::EVADING);
    EXPECT_EQ(bimbo->velocity->x, -Bimbo::RUN_SPEED);
    EXPECT_EQ(bimbo->velocity->y, -Bimbo::RUN_SPEED);
    cleric->x = bimbo->x;
    cleric->z = bimbo->z;
    bimbo->update();
    EXPECT_EQ(bimbo->velocity->x, 0);
    EXPECT_EQ(bimbo->velocity->y, 0);
    // Her cries for help come every 2 to 6 s.
    const int before = civiliantest::countOnStreet(*state, "Exclaimation");
    civiliantest::stepFor(*bimbo, 6.1);
    EXPECT_GT(civiliantest::countOnStreet(*state, "Exclaimation"), before);
    // The Cleric dies: she lets go and wanders again.
    cleric->kill();
    bimbo->update();
    EXPECT_EQ(bimbo->target, nullptr);
    EXPECT_EQ(bimbo->currentState, State::WANDERING);
    // Bullets do not harm her state; enough damage removes her outright, without a tally.
    bimbo->hurt(1);
    EXPECT_EQ(bimbo->currentState, State::WANDERING);
    bimbo->hurt(2);
    EXPECT_FALSE(bimbo->alive);
    EXPECT_EQ(Globals::savedBimboCount, 0);
}

TEST(Bimbo, TurnsIntoAConvertUnlessTouchedFirst) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    const double left = FlxG::camera->scroll->x;
    const auto bimbo = std::make_shared<Bimbo>(left + 400, 450, 600, flixkit::FlxObject::LEFT);
    const int converts = civiliantest::countOnStreet(*state, "Convert");
    bimbo->changeState(State::TRANSFORMING);
    civiliantest::stepFor(*bimbo, 2.4);
    EXPECT_TRUE(bimbo->alive);
    EXPECT_EQ(bimbo->velocity->x, 0);
    civiliantest::stepFor(*bimbo, 0.2);
    EXPECT_FALSE(bimbo->alive);
    EXPECT_EQ(Globals::savedBimboCount, 0);
    ASSERT_EQ(civiliantest::countOnStreet(*state, "Convert"), converts + 1);
    const auto convert = state->entities->members.back();
    ASSERT_EQ(convert->className(), "Convert");
    EXPECT_EQ(convert->y, 600 - 146); // her feet line
    EXPECT_EQ(convert->facing, flixkit::FlxObject::LEFT);

    // Touched mid-conversion: saved at once, and no Convert comes of her.
    const auto saved = std::make_shared<Bimbo>(left + 400, 450, 600);
    saved->changeState(State::TRANSFORMING);
    civiliantest::stepFor(*saved, 1);
    saved->changeState(State::COLLECTED);
    EXPECT_EQ(Globals::savedBimboCount, 1);
    civiliantest::stepFor(*saved, 5);
    EXPECT_FALSE(saved->alive);
    EXPECT_EQ(Globals::savedBimboCount, 1);
    EXPECT_EQ(civiliantest::countOnStreet(*state, "Convert"), converts + 1);
}

TEST(Banker, FleesAlongTheStreetSheddingNotesUntilHisHunterDies) {
    playtest::PlayHarness play(1);
    const double left = FlxG::camera->scroll->x;
    const auto banker = std::make_shared<Banker>(left + 400, 450, 608);
    banker->changeState(State::WANDERING);
    const auto hunter = std::make_shared<Entity>(left + 350, 300, 400);
    banker->target = hunter;
    // Wandering, he never looks at his hunter.
    civiliantest::stepFor(*banker, 1);
    EXPECT_EQ(banker->currentState, State::WANDERING);
    banker->changeState(State::EVADING);
    banker->update();
    EXPECT_EQ(banker->velocity->x, Banker::RUN_SPEED);
    EXPECT_EQ(banker->velocity->y, 0); // sideways only, whatever the depths
    // More than 1.5 s of fleeing gathered: a burst of notes, and the count starts again.
    civiliantest::stepFor(*banker, 1.45);
    EXPECT_GT(banker->moneyTimer, 1.4);
    civiliantest::stepFor(*banker, 0.1);
    EXPECT_LT(banker->moneyTimer, 0.1);
    ASSERT_TRUE(play.state()->moneyEmitter);
    // Level with the hunter he runs toward negative x.
    hunter->x = banker->x;
    banker->update();
    EXPECT_EQ(banker->velocity->x, -Banker::RUN_SPEED);
    // The hunter gone: back to wandering, the note count kept for the next flight.
    const double kept = banker->moneyTimer;
    hunter->kill();
    banker->update();
    EXPECT_EQ(banker->currentState, State::WANDERING);
    EXPECT_EQ(banker->moneyTimer, kept);
}

TEST(Banker, ThreeEnemyHitsKillHimForNothing) {
    playtest::PlayHarness play(1);
    const double left = FlxG::camera->scroll->x;
    const auto banker = std::make_shared<Banker>(left + 400, 450, 608);
    banker->changeState(State::WANDERING);
    const int score = Globals::playerScore;
    banker->hurt(1);
    banker->hurt(1);
    EXPECT_EQ(banker->currentState, State::WANDERING); // the collision pass sends him running
    banker->hurt(1);
    EXPECT_EQ(banker->currentState, State::DYING);
    civiliantest::stepFor(*banker, 3);
    EXPECT_FALSE(banker->alive);
    EXPECT_EQ(Globals::playerScore, score);
    EXPECT_EQ(Globals::killsCount, 0);
    EXPECT_EQ(Globals::savedBankerCount, 0);
}

TEST(Civilians, RescuedOnesCountOnTheTouchAndFlyOffUnbounced) {
    playtest::PlayHarness play(1);
    const double left = FlxG::camera->scroll->x;
    struct Case {
        flixkit::Ref<Entity> civilian;
        std::int32_t* tally;
    };
    const std::vector<Case> cases{{std::make_shared<Bimbo>(left + 400, 450, 600), &Globals::savedBimboCount},
                                  {std::make_shared<Banker>(left + 400, 450, 608), &Globals::savedBankerCount}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.civilian->className());
        c.civilian->changeState(State::WANDERING);
        c.civilian->changeState(State::COLLECTED);
        EXPECT_EQ(*c.tally, 1);
        FlxG::elapsed = 1.0 / 60;
        int steps = 0;
        while (c.civilian->alive && steps < 200) {
            c.civilian->update();
            EXPECT_LE(c.civilian->velocity->y, 0); // never turned back at the horizon
            ++steps;
        }
        EXPECT_FALSE(c.civilian->alive);
        EXPECT_EQ(*c.tally, 1);
        // One walking off the world's side is simply gone.
        const auto stray = c.civilian->className() == "Bimbo" ? flixkit::Ref<Entity>(std::make_shared<Bimbo>())
                                                               : flixkit::Ref<Entity>(std::make_shared<Banker>());
        stray->x = -stray->frameWidth - 1;
        stray->update();
        EXPECT_FALSE(stray->alive);
        EXPECT_EQ(*c.tally, 1);
    }
}

TEST(ArrowHighlight, ATimedArrowGoesWithItsTimeOrItsParent) {
    playtest::PlayHarness play(1);
    const double left = FlxG::camera->scroll->x;
    FlxG::elapsed = 0.5;
    // Time up: gone on the first update past 2 s, however well the parent is.
    const auto walker = std::make_shared<Laborer>(left + 400, 500, 606);
    const auto timed = std::make_shared<ArrowHighlight>(0, 0, 606, ArrowType::CAPTURE, 2.0, walker);
    for (int i = 0; i < 4; ++i) timed->update();
    EXPECT_TRUE(timed->alive);
    timed->update();
    EXPECT_FALSE(timed->alive);
    // The parent collected, dying or gone: the arrow goes on its next update.
    for (const State s : {State::COLLECTED, State::DYING, State::IDLE}) {
        const auto parent = std::make_shared<Bimbo>(left + 400, 450, 600);
        const auto arrow = std::make_shared<ArrowHighlight>(0, 0, 600, ArrowType::RESCUE, 2.0, parent);
        arrow->update();
        ASSERT_TRUE(arrow->alive);
        parent->currentState = s;
        if (s == State::IDLE) parent->kill();
        arrow->update();
        EXPECT_FALSE(arrow->alive) << static_cast<int>(s);
    }
    // Untimed: it follows even a dead parent until its owner removes it.
    const auto dorsy = std::make_shared<Dorsy>(left + 500, 450, 602, play.state()->player);
    const auto assist = std::make_shared<ArrowHighlight>(0, 0, 602, ArrowType::ASSIST, -1, dorsy);
    dorsy->kill();
    dorsy->x += 10;
    for (int i = 0; i < 20; ++i) assist->update();
    EXPECT_TRUE(assist->alive);
    EXPECT_EQ(assist->x, dorsy->x + dorsy->frameWidth * 0.5 - 28 + (dorsy->facing == flixkit::FlxObject::LEFT ? -2 : 4));
    EXPECT_EQ(assist->z, 602); // its depth stays as made
}

TEST(ArrowHighlight, SitsOverTheHeadOfEachKindAndLeansWithItsFacing) {
    playtest::PlayHarness play(1);
    const auto player = play.state()->player;
    struct Case {
        flixkit::Ref<Entity> parent;
        double lift;
        bool nudged;
    };
    const std::vector<Case> cases{
        {std::make_shared<Laborer>(300, 500, 606), 86, true}, {std::make_shared<Bimbo>(300, 450, 600), 88, true},
        {std::make_shared<Banker>(300, 450, 608), 60, true},  {std::make_shared<Dorsy>(300, 450, 602, player), 88, true},
        {std::make_shared<Entity>(300, 450, 600), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent->className());
        const auto arrow = std::make_shared<ArrowHighlight>(0, 0, 0, ArrowType::RESCUE, -1, c.parent);
        EXPECT_EQ(arrow->parentClassName, c.parent->className());
        const double centred = 300 + c.parent->frameWidth * 0.5 - 28;
        for (const auto& [facing, nudge] : {std::pair{flixkit::FlxObject::LEFT, -2}, {flixkit::FlxObject::RIGHT, 4}}) {
            c.parent->set_facing(facing);
            arrow->update();
            EXPECT_EQ(arrow->x, centred + (c.nudged ? nudge : 0));
            EXPECT_EQ(arrow->y, c.parent->y - c.lift);
        }
    }
    // Without a type there is no picture to show, and nothing breaks.
    const auto bare = std::make_shared<ArrowHighlight>(0, 0, 0, std::nullopt, 2.0, nullptr);
    bare->update();
    EXPECT_FALSE(bare->alive);
}

// Each civilian kind under its marker arrow, and the ally under the assist arrow, on an otherwise
// empty street.
TEST(CivilianGolden, EachKindUnderItsArrow) {
    playtest::PlayHarness play(1);
    const auto state = play.state();
    // The wave's own cast leaves without a word (no kill reports).
    for (const auto& e : state->entities->members)
        if (e) e->Entity::kill();
    if (state->dorsy) state->dorsy->Entity::kill();
    if (state->dorsyArrow) state->dorsyArrow->Entity::kill();
    const double left = FlxG::camera->scroll->x;
    const auto place = [&](const flixkit::Ref<Entity>& who, ArrowType type, double lift) {
        state->displayList->add(who);
        state->displayList->add(std::make_shared<ArrowHighlight>(who->x + who->frameWidth * 0.5 - 30, who->y - lift,
                                                                 who->z, type, -1, who));
    };
    const auto laborer = std::make_shared<Laborer>(left + 340, 560, 666, flixkit::FlxObject::LEFT);
    const auto bimbo = std::make_shared<Bimbo>(left + 460, 520, 670);
    const auto banker = std::make_shared<Banker>(left + 600, 510, 668, flixkit::FlxObject::LEFT);
    for (const auto& c : {flixkit::Ref<Entity>(laborer), flixkit::Ref<Entity>(bimbo), flixkit::Ref<Entity>(banker)}) {
        c->changeState(State::IDLE);
        state->entities->add(c);
    }
    place(laborer, ArrowType::CAPTURE, 86);
    place(bimbo, ArrowType::RESCUE, 88);
    place(banker, ArrowType::RESCUE, 60);
    const auto ally = std::make_shared<Dorsy>(left + 1010, 560, 712, state->player);
    ally->changeState(State::IDLE);
    ally->velocity->set(0, 0);
    place(ally, ArrowType::ASSIST, 88);
    play.steps(90); // faded in
    const auto frame = play.engine().platform().capture();
    ASSERT_TRUE(frame);
    const std::string name = "civilians-" + play.engine().platform().rendererName() + ".png";
    if (!std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name) &&
        !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        GTEST_SKIP() << "no golden image " << name << " for this renderer";
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40));
}
