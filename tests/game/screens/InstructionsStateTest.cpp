// The how-to-play screen: its demonstration runs through every phase by itself and ends on the
// title; skip, the exit dialog and the demonstration's hits and explosion.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/animation/FlxAnimationController.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "game/actors/PlayerBullet.h"
#include "game/core/Globals.h"
#include "game/effects/BloodSplatter.h"
#include "game/effects/Shrapnel.h"
#include "game/screens/GameExitState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/InstructionsState.h"
#include "game/support/PlayHarness.h"
#include "platform/net/SharedObject.h"
#include "platform/text/TextField.h"
#include "support/EngineHarness.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"

using skorvex::InstructionsState;
using skorvex::Phase;

namespace instructionstest {

// The screen booted headless on fresh statics.
class DemoRun {
public:
    DemoRun() {
        playtest::resetGameStatics();
        platform::SharedObject::resetCache();
        harness = std::make_unique<testsupport::EngineHarness>(
            testsupport::EngineHarness::stateClass<InstructionsState>());
        if (flixkit::FlxG::mouse) flixkit::FlxG::mouse->set_visible(false);
        harness->frames(1);
    }
    ~DemoRun() {
        harness.reset();
        platform::SharedObject::resetCache();
        playtest::resetGameStatics();
    }
    std::shared_ptr<InstructionsState> screen() const { return harness->stateAs<InstructionsState>(); }
    void seconds(double s) { harness->frames(static_cast<int>(s * 60) + 1); }

    std::unique_ptr<testsupport::EngineHarness> harness;
};

std::string phaseName(Phase p) {
    static const char* const names[] = {"MOVEMENT_LEFT",  "MOVEMENT_RIGHT",  "SPRINT_RIGHT", "SPRINT_LEFT",
                                        "SHOOT",          "ROCKET",          "BANKER",       "BANKER_PICKUP",
                                        "SHOOT_PANTHER",  "BIMBO",           "BIMBO_PICKUP", "NIQABI",
                                        "NIQABI_EXPLODE", "LABORER",         "DORSY",        "STEAK",
                                        "STEAK_PICKUP",   "ROCKET_LAUNCHER", "NONE"};
    return names[static_cast<int>(p)];
}

template <class T, class G> int countOf(const G& group) {
    int n = 0;
    for (const auto& m : group.members)
        if (std::dynamic_pointer_cast<T>(m)) ++n;
    return n;
}

// Splatters on the screen that ride on `parent`.
int splattersOn(const InstructionsState& screen, const std::shared_ptr<skorvex::Entity>& parent) {
    int n = 0;
    for (const auto& m : screen.members)
        if (const auto s = std::dynamic_pointer_cast<skorvex::BloodSplatter>(m);
            s && s->parentReference == parent)
            ++n;
    return n;
}

std::string animationName(const std::shared_ptr<skorvex::Entity>& actor) {
    return actor->animation->get_name().value_or("");
}

// Compares the frame with its golden picture; a renderer without one keeps the frame for a look.
void checkGolden(testsupport::EngineHarness& harness, const std::string& what) {
    const auto frame = harness.platform().capture();
    ASSERT_TRUE(frame);
    const std::string name = "game-instructions-" + what + "-" + harness.platform().rendererName() + ".png";
    if (!std::filesystem::exists(testsupport::sourceDir() / "tests" / "golden" / name) &&
        !std::getenv("SKORVEX_UPDATE_GOLDEN")) {
        frame->savePNG((testsupport::outputDir() / name).string());
        return;
    }
    EXPECT_TRUE(testsupport::matchesGolden(*frame, name, 8, 40)) << what;
}

} // namespace instructionstest

using instructionstest::DemoRun;

// Left alone, the demonstration visits every phase in the script's order, each goal reached on the
// way, and then fades to the title with the game globals reset.
TEST(Instructions, PlaysEveryPhaseInOrderThenFadesToTheTitle) {
    DemoRun run;
    auto screen = run.screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(flixkit::FlxG::camera->bgColor, 0xFF08105Au);
    const auto player = screen->player;
    const auto panther = screen->superPanther;
    std::vector<std::string> visited{instructionstest::phaseName(screen->currentPhase)};
    int frames = 0;
    bool bankerGolden = false, dorsyGolden = false;
    skorvex::Globals::playerScore = 1234; // until the exit resets the game globals
    while (run.screen() && frames < 60 * 90) {
        run.harness->frames(1);
        ++frames;
        const auto name = instructionstest::phaseName(screen->currentPhase);
        if (name == visited.back()) continue;
        visited.push_back(name);
        if (name == "BIMBO") { // the panther volley is over: three hits took it from 4 to 1
            EXPECT_EQ(panther->health, 1);
            EXPECT_EQ(instructionstest::animationName(panther), "death");
            EXPECT_EQ(instructionstest::splattersOn(*screen, panther), 2);
            EXPECT_EQ(instructionstest::countOf<skorvex::PlayerBullet>(*screen->bullets), 9);
            EXPECT_FALSE(screen->banker->exists);
        }
        if (name == "LABORER") { // the explosion: twelve shards, some of which struck the player
            EXPECT_EQ(instructionstest::countOf<skorvex::Shrapnel>(*screen->shards), 12);
            EXPECT_GT(instructionstest::splattersOn(*screen, player), 0);
            EXPECT_FALSE(screen->niqabi->exists);
            EXPECT_FALSE(screen->cleric->exists);
        }
        if (name == "SHOOT_PANTHER" && !bankerGolden) {
            bankerGolden = true;
            instructionstest::checkGolden(*run.harness, "banker");
        }
        if (name == "STEAK" && !dorsyGolden) {
            dorsyGolden = true;
            instructionstest::checkGolden(*run.harness, "ally");
        }
    }
    const std::vector<std::string> expected = {
        "MOVEMENT_RIGHT", "MOVEMENT_LEFT", "SPRINT_RIGHT",   "SPRINT_LEFT",     "SHOOT",
        "ROCKET",         "BANKER",        "BANKER_PICKUP",  "SHOOT_PANTHER",   "BIMBO",
        "BIMBO_PICKUP",   "NIQABI",        "NIQABI_EXPLODE", "LABORER",         "NONE",
        "DORSY",          "STEAK",         "STEAK_PICKUP",   "ROCKET_LAUNCHER", "NONE"};
    EXPECT_EQ(visited, expected);
    ASSERT_FALSE(run.screen()) << "still on the screen after " << frames << " frames";
    ASSERT_TRUE(run.harness->state());
    EXPECT_EQ(skorvex::Globals::playerScore, 0);
    EXPECT_LT(player->x, -player->frameWidth); // walked off on the left before the fade ended
}

// ENTER held from the first frame starts the 2 s fade at once; holding it (or pressing again)
// neither restarts nor repeats it.
TEST(Instructions, EnterHeldSkipsToTheTitleAfterOneFade) {
    DemoRun run;
    run.harness->platform().keyDown("ENTER");
    run.harness->platformFrames(1);
    run.seconds(1.8);
    EXPECT_TRUE(run.screen());
    run.harness->platform().keyUp("ENTER");
    run.harness->platformFrames(1);
    run.harness->platform().keyDown("ENTER");
    run.seconds(0.3);
    EXPECT_FALSE(run.screen());
    EXPECT_TRUE(run.harness->state());
}

// While the exit dialog is open nothing on the screen moves or types; answering no resumes it.
TEST(Instructions, ExitDialogFreezesTheDemonstrationUntilItCloses) {
    DemoRun run;
    auto screen = run.screen();
    run.seconds(0.5);
    run.harness->platform().keyDown("ESCAPE");
    run.harness->platformFrames(1);
    run.harness->platform().keyUp("ESCAPE");
    ASSERT_TRUE(screen->exitDialogActive);
    ASSERT_TRUE(std::dynamic_pointer_cast<skorvex::GameExitState>(screen->subState));
    const double x = screen->player->x;
    const auto typed = screen->movementText->get_text();
    run.seconds(1.6);
    EXPECT_EQ(screen->player->x, x);
    EXPECT_EQ(screen->movementText->get_text(), typed);
    run.harness->platform().keyDown("N");
    run.harness->platformFrames(1);
    run.harness->platform().keyUp("N");
    run.seconds(1.6);
    EXPECT_FALSE(screen->exitDialogActive);
    EXPECT_TRUE(screen->persistentUpdate);
    run.seconds(0.2);
    EXPECT_NE(screen->player->x, x);
    EXPECT_NE(screen->movementText->get_text(), typed);
}

// ESC and ENTER in one frame: the dialog opens and the fade still ends on the title.
TEST(Instructions, EscapeAndSkipTogetherStillReachTheTitle) {
    DemoRun run;
    auto screen = run.screen();
    run.harness->platform().keyDown("ESCAPE");
    run.harness->platform().keyDown("ENTER");
    run.harness->platformFrames(1);
    run.harness->platform().keyUp("ESCAPE");
    run.harness->platform().keyUp("ENTER");
    EXPECT_TRUE(screen->exitDialogActive);
    run.seconds(2.2);
    EXPECT_FALSE(run.screen());
    EXPECT_TRUE(run.harness->state());
}

// SPACE on an attract screen switches to the how-to-play screen at once, without a fade.
TEST(Instructions, SpaceOnTheHighScoreTableOpensItAtOnce) {
    playtest::resetGameStatics();
    platform::SharedObject::resetCache();
    testsupport::EngineHarness harness(testsupport::EngineHarness::stateClass<skorvex::HighScoresState>());
    harness.frames(2);
    harness.platform().keyDown("SPACE");
    harness.platformFrames(1);
    harness.platform().keyUp("SPACE");
    harness.frames(1);
    EXPECT_TRUE(harness.stateAs<InstructionsState>());
}

// Every text, typed out in full at the layout's size, stays inside the framed panel (right border
// at x 984), its shadow included.
TEST(Instructions, EveryTextEndsInsideThePanel) {
    instructionstest::DemoRun run;
    const auto screen = run.screen();
    ASSERT_TRUE(screen);
    const std::vector<InstructionsState::TypeTextRef> texts = {
        screen->movementText, screen->shootText,   screen->rocketText,  screen->sprintText, screen->specialText,
        screen->bankerText,   screen->pantherText, screen->bimboText,   screen->niqabiText, screen->laborerText,
        screen->dorsyText,    screen->steakText,   screen->rocketLauncherText};
    for (const auto& text : texts) {
        ASSERT_TRUE(text);
        text->start(0.02, false, false);
        text->skip();
        text->update();
        SCOPED_TRACE(text->get_text());
        EXPECT_EQ(text->get_size(), 36);
        EXPECT_LT(text->x + text->get_textField()->get_textWidth() + 4 + 4, 984);
    }
}
