/*
 * Checks the animation controller that holds a sprite's named animations. It advances the current
 * one by FlxG::elapsed on each update, maps positions to the sprite's frames and reports frame
 * changes through a callback. The fixture resets FlxRandom and pins FlxG::elapsed to 0.016 s,
 * restoring both afterwards so global state carries over to no later test. Helpers build a sprite
 * whose frames are named f0, f1, … and find which of them the sprite shows. Tests cover timing,
 * one-shot and looping play, frame-list filtering, index wrapping, callbacks, prerotation,
 * copying, cloning and destruction.
 */
#include "flixkit/animation/FlxAnimationController.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/animation/FlxAnimation.h"
#include "flixkit/animation/FlxPrerotatedAnimation.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/util/FlxRandom.h"

using namespace flixkit;

namespace {

// A sprite with `count` frames named "f0", "f1", ….
Ref<FlxSprite> spriteWithFrames(int count) {
    auto sprite = std::make_shared<FlxSprite>();
    auto frames = std::make_shared<FlxSpriteFrames>("sheet");
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_shared<FlxFrame>(nullptr);
        frame->name = "f" + std::to_string(i);
        frames->addFrame(frame);
    }
    sprite->framesData = frames;
    sprite->frames = count;
    return sprite;
}

int shownFrame(const FlxSprite& sprite) {
    // Compares the shown frame by pointer against each frame of the collection; the result is -1
    // when none match.
    for (std::size_t i = 0; i < sprite.framesData->frames.size(); ++i)
        if (sprite.framesData->frames[i] == sprite.frame) return static_cast<int>(i);
    return -1;
}

class FlxAnimationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset so that a test's seeded draws start from a known state.
        FlxRandom::resetStatics();
        // The elapsed time is global, so it is saved here and put back in TearDown.
        _elapsed = FlxG::elapsed;
        FlxG::elapsed = 0.016;
    }
    void TearDown() override {
        FlxRandom::resetStatics();
        FlxG::elapsed = _elapsed;
    }

    static void step(FlxSprite& sprite, int times = 1) {
        // Calls the controller directly rather than the sprite's update.
        for (int i = 0; i < times; ++i) sprite.animation->update();
    }

private:
    double _elapsed = 0;
};

} // namespace

TEST_F(FlxAnimationControllerTest, NewAnimationIsPausedAndFinished) {
    FlxAnimation anim(nullptr, "a", std::make_shared<FlxAnimation::FrameList>(FlxAnimation::FrameList{1, 2}),
                      4);
    // A new animation counts as paused and finished until it is played.
    EXPECT_TRUE(anim.paused);
    EXPECT_TRUE(anim.finished);
    EXPECT_TRUE(anim.looped);
    EXPECT_EQ(anim.curFrame, 0);
    EXPECT_EQ(anim.numFrames(), 2);
    EXPECT_DOUBLE_EQ(anim.delay, 0.25);
    // A negative rate is stored as given but sets the delay to 0; at 4 frames per second the delay
    // was 0.25.
    EXPECT_EQ(anim.set_frameRate(-3), -3);
    EXPECT_DOUBLE_EQ(anim.delay, 0);
}

TEST_F(FlxAnimationControllerTest, FrameTimingAdvancesOnlyPastTheDelay) {
    auto sprite = spriteWithFrames(5);
    auto& animation = *sprite->animation;
    // 10 frames per second gives a 0.1 s delay.
    animation.add("walk", {0, 1, 2, 3}, 10);
    animation.play("walk");
    EXPECT_EQ(animation.frameIndex, 0);

    step(*sprite, 6); // 0.096 s
    EXPECT_EQ(animation.frameIndex, 0);
    step(*sprite); // 0.112 s > 0.1
    EXPECT_EQ(animation.frameIndex, 1);
    // The timer keeps the remainder: 0.112 − 0.1 = 0.012.
    EXPECT_NEAR(animation._curAnim->_frameTimer, 0.012, 1e-12);

    // Exactly one delay accumulated does not advance yet.
    animation.play("walk", true);
    // Two 0.05 s steps add up to exactly the 0.1 s delay, and a frame moves only once the timer
    // passes the delay.
    FlxG::elapsed = 0.05;
    step(*sprite, 2);
    EXPECT_EQ(animation.frameIndex, 0);

    // A long step advances several frames and keeps the remainder.
    animation.play("walk", true);
    FlxG::elapsed = 0.25;
    step(*sprite);
    // 0.25 s holds two whole delays, giving position 2 with 0.05 s left.
    EXPECT_EQ(animation.frameIndex, 2);
    EXPECT_NEAR(animation._curAnim->_frameTimer, 0.05, 1e-12);

    // Looping wraps from the last position to the first.
    FlxG::elapsed = 0.11;
    // Starting from position 2 with 0.05 s left, 0.16 moves to 3 and leaves 0.06; then 0.17 moves
    // past the last position back to 0.
    step(*sprite, 2);
    EXPECT_EQ(animation._curAnim->curFrame, 0);
    EXPECT_FALSE(animation.get_finished());
}

TEST_F(FlxAnimationControllerTest, OneShotFinishesOneDelayAfterItsLastFrame) {
    auto sprite = spriteWithFrames(8);
    auto& animation = *sprite->animation;
    animation.add("die", {4, 5, 6}, 10, false);
    animation.play("die");
    EXPECT_EQ(shownFrame(*sprite), 4);
    // Each 0.11 s step moves exactly one position.
    FlxG::elapsed = 0.11;
    step(*sprite);
    EXPECT_EQ(animation.frameIndex, 5);
    step(*sprite);
    EXPECT_EQ(animation.frameIndex, 6);
    EXPECT_FALSE(animation.get_finished());
    EXPECT_NE(animation.get_curAnim(), nullptr);

    // The step after the last frame finishes it: get_curAnim then reports null, while _curAnim
    // still holds the animation at its last position.
    step(*sprite);
    EXPECT_TRUE(animation.get_finished());
    EXPECT_EQ(animation.get_curAnim(), nullptr);
    EXPECT_EQ(animation.frameIndex, 6);
    EXPECT_EQ(animation._curAnim->curFrame, 2);
    // A finished one-shot no longer moves.
    step(*sprite, 3);
    EXPECT_EQ(animation.frameIndex, 6);

    // Played again (not forced) it restarts from its first position.
    animation.play("die");
    EXPECT_EQ(animation.frameIndex, 4);
    EXPECT_FALSE(animation.get_finished());

    // Played at its last position it is finished at once.
    animation.play("die", true, 2);
    EXPECT_TRUE(animation.get_finished());
    EXPECT_EQ(animation.frameIndex, 6);
}

TEST_F(FlxAnimationControllerTest, PlayContinuesRestartsAndPicksStartFrames) {
    auto sprite = spriteWithFrames(10);
    auto& animation = *sprite->animation;
    animation.add("run", {0, 1, 2, 3, 4}, 10);
    animation.add("jump", {5, 6, 7}, 10);
    animation.play("run", false, 3); // looping, not forced: the frame argument is ignored
    EXPECT_EQ(animation._curAnim->curFrame, 0);
    FlxG::elapsed = 0.11;
    // Two 0.11 s steps move the run to position 2.
    step(*sprite, 2);
    EXPECT_EQ(animation._curAnim->curFrame, 2);

    animation.play("run"); // already playing: goes on
    EXPECT_EQ(animation._curAnim->curFrame, 2);
    animation.play("run", true, 4);
    EXPECT_EQ(animation._curAnim->curFrame, 4);
    animation.play("run", true, 9); // beyond the list
    EXPECT_EQ(animation._curAnim->curFrame, 0);

    // One 0.11 s step moves position 0 to 1 before the switch.
    step(*sprite);
    animation.play("jump"); // stops "run" where it is
    const auto run = animation.get("run");
    EXPECT_TRUE(run->paused);
    EXPECT_TRUE(run->finished);
    animation.play("run"); // a stopped looping animation goes on from where it stopped
    EXPECT_EQ(run->curFrame, 1);
    EXPECT_EQ(animation.frameIndex, 1);

    // Frame -1 picks a random position; reseeding with the same seed and drawing intRanged(0, 4)
    // reproduces that pick over the five positions.
    FlxRandom::set_globalSeed(1);
    animation.play("run", true, -1);
    FlxRandom::set_globalSeed(1);
    EXPECT_EQ(run->curFrame, FlxRandom::intRanged(0, 4));

    animation.play("nothing"); // unknown: the current animation goes on
    EXPECT_EQ(animation._curAnim, run);
    // run stays current and unpaused, as the forced play left it.
    EXPECT_FALSE(run->paused);
    // No name stops the current animation, pausing it and clearing the current slot.
    animation.play(std::nullopt);
    EXPECT_EQ(animation._curAnim, nullptr);
    EXPECT_TRUE(run->paused);
}

TEST_F(FlxAnimationControllerTest, AddDropsOutOfRangeEntriesWithoutTouchingTheCallersList) {
    auto sprite = spriteWithFrames(5);
    auto& animation = *sprite->animation;
    // 9 lies past the sprite's five frames.
    const std::vector<std::int32_t> frames{0, 1, 9, 2};
    animation.add("a", frames, 30);
    ASSERT_NE(animation.get("a"), nullptr);
    EXPECT_EQ(*animation.get("a")->_frames, (std::vector<std::int32_t>{0, 1, 2}));
    // Filtering works on a copy, so the caller's list keeps the 9.
    EXPECT_EQ(frames, (std::vector<std::int32_t>{0, 1, 9, 2}));
    // getByName finds the same animation; 30 frames per second gives a 1/30 s delay.
    EXPECT_DOUBLE_EQ(animation.getByName("a")->delay, 1.0 / 30);

    // Both entries lie past the five frames, so no animation is added.
    animation.add("none", {5, 6});
    EXPECT_EQ(animation.get("none"), nullptr);
    animation.play("none");
    EXPECT_EQ(animation._curAnim, nullptr);

    // Negative entries stay and show the first frame.
    animation.add("neg", {-2, 1});
    animation.play("neg");
    EXPECT_EQ(animation.frameIndex, -2);
    EXPECT_EQ(shownFrame(*sprite), 0);

    // Append filters the same way, so 7 is dropped.
    animation.append("a", {4, 7, 3});
    EXPECT_EQ(*animation.get("a")->_frames, (std::vector<std::int32_t>{0, 1, 2, 4, 3}));
    animation.append("missing", {1}); // nothing happens
}

TEST_F(FlxAnimationControllerTest, FrameRateZeroNeverAdvances) {
    auto sprite = spriteWithFrames(4);
    auto& animation = *sprite->animation;
    animation.add("still", {1, 2}, 0);
    animation.add("stillOnce", {1, 2}, 0, false);
    // At rate 0 a looping play is not finished, yet get_curAnim reports null.
    animation.play("still");
    EXPECT_FALSE(animation.get_finished());
    EXPECT_EQ(animation.get_curAnim(), nullptr);
    // Ten steps leave the first frame, 1, shown.
    step(*sprite, 10);
    EXPECT_EQ(animation.frameIndex, 1);
    // A forced replay and a one-shot play at rate 0 both report finished.
    animation.play("still", true);
    EXPECT_TRUE(animation.get_finished());
    animation.play("stillOnce");
    EXPECT_TRUE(animation.get_finished());
}

TEST_F(FlxAnimationControllerTest, FrameIndexWrapsAndCallsBackOnlyOnChange) {
    auto sprite = spriteWithFrames(5);
    auto& animation = *sprite->animation;
    // No frame has been set yet.
    EXPECT_EQ(animation.frameIndex, -1);
    std::vector<std::tuple<std::optional<std::string>, int, int, int>> calls;
    animation.callback = [&](const std::optional<std::string>& name, std::int32_t number,
                             std::int32_t index) {
        calls.emplace_back(name, number, index, animation.frameIndex);
    };
    // Seven wraps over five frames to 7 % 5 = 2. The callback runs with no name and -1 for both
    // numbers, and it still sees frameIndex -1, so it runs before the index is stored.
    EXPECT_EQ(animation.set_frameIndex(7), 2);
    EXPECT_EQ(shownFrame(*sprite), 2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_tuple(std::optional<std::string>(), -1, -1, -1));
    // Setting the index it already holds fires no callback.
    animation.set_frameIndex(2);
    EXPECT_EQ(calls.size(), 1u);

    // A negative index is stored unwrapped, and the sprite shows frame 0.
    EXPECT_EQ(animation.set_frameIndex(-2), -2);
    EXPECT_EQ(shownFrame(*sprite), 0);

    // An animation moving from sprite frame 3 to 4: the callback sees 3 still current.
    animation.add("walk", {3, 4}, 10);
    animation.play("walk");
    calls.clear();
    // 0.11 s passes the 0.1 s delay once, giving one change and one callback.
    FlxG::elapsed = 0.11;
    step(*sprite);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_tuple(std::optional<std::string>("walk"), 1, 3, 3));
    EXPECT_EQ(animation.frameIndex, 4);

    // fireCallback reports the current state: position 1, frame 4.
    animation.fireCallback();
    EXPECT_EQ(calls.back(), std::make_tuple(std::optional<std::string>("walk"), 1, 4, 4));

    // Without a frame collection the index is only stored.
    auto bare = std::make_shared<FlxSprite>();
    // With no frame collection there is nothing to wrap over.
    EXPECT_EQ(bare->animation->set_frameIndex(12), 12);
}

TEST_F(FlxAnimationControllerTest, CallbackMayDropTheAnimationsWhileTheyRun) {
    auto sprite = spriteWithFrames(5);
    auto& animation = *sprite->animation;
    animation.add("walk", {0, 1, 2}, 100);
    animation.play("walk");
    animation.callback = [&](const std::optional<std::string>&, std::int32_t, std::int32_t) {
        animation.destroyAnimations();
    };
    // At 100 frames per second the delay is 0.01 s, so 0.5 s has many positions due. After the
    // first callback clears the animations, the update must end with no current animation.
    FlxG::elapsed = 0.5; // many frames due in one step
    step(*sprite);
    EXPECT_EQ(animation._curAnim, nullptr);
    EXPECT_TRUE(animation._animations.empty());
}

TEST_F(FlxAnimationControllerTest, ControllerPropertiesWithAndWithoutAnimation) {
    auto sprite = spriteWithFrames(6);
    auto& animation = *sprite->animation;
    // With no animation the controller reads unpaused, finished and unnamed, and pause and
    // set_finished have nothing to act on.
    EXPECT_FALSE(animation.get_paused());
    EXPECT_TRUE(animation.get_finished());
    EXPECT_EQ(animation.get_name(), std::nullopt);
    animation.pause();
    animation.set_finished(true);

    animation.add("spin", {1, 2, 3, 5}, 10);
    // Setting the name plays that animation.
    animation.set_name("spin");
    EXPECT_EQ(animation.get_name(), std::optional<std::string>("spin"));
    animation.pause();
    EXPECT_TRUE(animation.get_paused());
    // A whole second passes while paused, and the frame stays at 1.
    FlxG::elapsed = 1;
    step(*sprite);
    EXPECT_EQ(animation.frameIndex, 1);
    animation.resume();
    animation.set_paused(false);
    EXPECT_FALSE(animation.get_paused());

    animation.set_finished(true); // shows the last frame of the animation
    EXPECT_EQ(animation.frameIndex, 5);
    EXPECT_TRUE(animation.get_finished());

    // The frame name comes from the shown sprite frame.
    EXPECT_EQ(animation.get_frameName(), std::optional<std::string>("f5"));
    // Showing a frame by name drops the current animation; an unknown name changes nothing.
    animation.set_frameName("f3");
    EXPECT_EQ(animation._curAnim, nullptr);
    EXPECT_EQ(animation.frameIndex, 3);
    animation.set_frameName("missing");
    EXPECT_EQ(animation.frameIndex, 3);
    // Counts the sprite's frames.
    EXPECT_EQ(animation.get_frames(), 6);

    FlxRandom::set_globalSeed(1);
    // randomFrame draws over all six sprite frames, as the reseeded intRanged(0, 5) shows.
    animation.randomFrame();
    FlxRandom::set_globalSeed(1);
    EXPECT_EQ(animation.frameIndex, FlxRandom::intRanged(0, 5));
}

TEST_F(FlxAnimationControllerTest, SettingCurAnimPlaysWithoutShowingItsFirstFrame) {
    auto sprite = spriteWithFrames(6);
    auto& animation = *sprite->animation;
    animation.add("a", {1, 2}, 10);
    animation.add("b", {4, 5}, 10);
    animation.play("a");
    const auto b = animation.get("b");
    // Setting the current animation pauses a and starts b without showing b's first frame, so a's
    // frame 1 stays on screen.
    animation.set_curAnim(b);
    EXPECT_EQ(animation._curAnim, b);
    EXPECT_TRUE(animation.get("a")->paused);
    EXPECT_FALSE(b->paused);
    EXPECT_EQ(animation.frameIndex, 1);
    FlxG::elapsed = 0.11;
    // One step moves b from position 0 to 1, which is frame 5.
    step(*sprite);
    EXPECT_EQ(animation.frameIndex, 5);
}

TEST_F(FlxAnimationControllerTest, PrerotatedAnimationPicksTheNearestRotation) {
    auto sprite = spriteWithFrames(36);
    // 36 frames at 10 degrees each give 36 rotations.
    sprite->bakedRotationAngle = 10;
    auto& animation = *sprite->animation;
    animation.add("x", {1});
    // Creating the prerotation drops the named animations.
    animation.createPrerotated();
    EXPECT_EQ(animation.get("x"), nullptr); // animations dropped
    ASSERT_NE(animation._prerotated, nullptr);
    EXPECT_EQ(animation._prerotated->rotations, 36);
    EXPECT_EQ(animation._prerotated->name, FlxPrerotatedAnimation::PREROTATED);
    animation.set_frameIndex(0); // as loading the sheet leaves it

    // The cases fit angle / 10 rounded half up and wrapped into 0–35: 4.9 → 0, 5 → 1, 355 → 35.5 →
    // 36 → 0, −10 → 35, 725 → 72.5 → 73 → 1, 90 → 9.
    const std::vector<std::pair<double, int>> cases{{4.9, 0}, {5, 1}, {355, 0}, {-10, 35}, {725, 1}, {90, 9}};
    for (const auto& [angle, expected] : cases) {
        sprite->angle = angle;
        step(*sprite);
        EXPECT_EQ(animation.frameIndex, expected) << "angle " << angle;
        EXPECT_EQ(shownFrame(*sprite), expected) << "angle " << angle;
    }

    // A playing animation takes precedence over the baked rotation.
    animation.add("a", {20}, 10);
    animation.play("a");
    // At 180 degrees the rotation would pick 18, but the playing animation shows 20.
    sprite->angle = 180;
    step(*sprite);
    EXPECT_EQ(animation.frameIndex, 20);
}

TEST_F(FlxAnimationControllerTest, CopyFromSharesListsWithoutDamagingTheSource) {
    auto source = spriteWithFrames(5);
    source->animation->add("all", {0, 1, 2, 3, 4}, 12);
    source->animation->add("low", {0, 1}, 8, false);
    source->animation->play("low");
    // The source is left playing low at frame 1.
    source->animation->set_frameIndex(1);

    auto copy = spriteWithFrames(3);
    // copyFrom returns the controller it copied into.
    EXPECT_EQ(copy->animation->copyFrom(source->animation.get()), copy->animation.get());
    const auto all = copy->animation->get("all");
    const auto low = copy->animation->get("low");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(low, nullptr);
    // The copy's sprite has three frames, so "all" loses 3 and 4, while the source list is
    // untouched.
    EXPECT_EQ(*all->_frames, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(*source->animation->get("all")->_frames, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(low->_frames, source->animation->get("low")->_frames); // in range: shared
    EXPECT_EQ(all->frameRate, 12);
    EXPECT_FALSE(low->looped);
    // The current animation's name and the frame index come across too.
    EXPECT_EQ(copy->animation->get_name(), std::optional<std::string>("low"));
    EXPECT_EQ(copy->animation->frameIndex, 1);

    // Appending to the copy leaves the shared source list alone.
    copy->animation->append("low", {2});
    // The copy gets its own list with 2 appended, while the source keeps 0, 1.
    EXPECT_EQ(*low->_frames, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(*source->animation->get("low")->_frames, (std::vector<std::int32_t>{0, 1}));

    // Copying from itself keeps everything.
    copy->animation->copyFrom(copy->animation.get());
    EXPECT_NE(copy->animation->get("all"), nullptr);

    // A prerotated source gives a prerotated copy.
    source->bakedRotationAngle = 45;
    source->animation->createPrerotated();
    copy->bakedRotationAngle = 45;
    copy->animation->copyFrom(source->animation.get());
    ASSERT_NE(copy->animation->_prerotated, nullptr);
    // 45 degrees gives 360 / 45 = 8 rotations.
    EXPECT_EQ(copy->animation->_prerotated->rotations, 8);
}

TEST_F(FlxAnimationControllerTest, CloneSharesTheFrameList) {
    auto sprite = spriteWithFrames(4);
    sprite->animation->add("a", {0, 3}, 5, false);
    const auto anim = sprite->animation->get("a");
    auto other = spriteWithFrames(4);
    // clone ties the copy to the given controller and shares the frame list object.
    const auto copy = std::dynamic_pointer_cast<FlxAnimation>(anim->clone(other->animation.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent, other->animation.get());
    EXPECT_EQ(copy->name, "a");
    EXPECT_EQ(copy->_frames, anim->_frames);
    EXPECT_EQ(copy->frameRate, 5);
    EXPECT_FALSE(copy->looped);

    FlxPrerotatedAnimation rotation(nullptr, 30);
    const auto rotationCopy = std::dynamic_pointer_cast<FlxPrerotatedAnimation>(rotation.clone(nullptr));
    ASSERT_NE(rotationCopy, nullptr);
    // A 30-degree prerotation clones with 360 / 30 = 12 rotations.
    EXPECT_EQ(rotationCopy->rotations, 12);
    FlxBaseAnimation base(nullptr, "b");
    // The base animation has no clone and returns null.
    EXPECT_EQ(base.clone(nullptr), nullptr);
}

TEST_F(FlxAnimationControllerTest, DestroyLeavesAHarmlessController) {
    auto sprite = spriteWithFrames(4);
    auto controller = sprite->animation;
    controller->add("a", {0, 1}, 10);
    controller->play("a");
    const auto anim = controller->get("a");
    controller->callback = [](const std::optional<std::string>&, std::int32_t, std::int32_t) {};
    // Destroy clears the sprite, the callback, and each animation's list and parent.
    controller->destroy();
    EXPECT_EQ(controller->_sprite, nullptr);
    EXPECT_FALSE(controller->callback);
    EXPECT_EQ(anim->_frames, nullptr);
    EXPECT_EQ(anim->parent, nullptr);

    // Every call after destroy runs on the emptied controller or the dropped animation, the frame
    // count reads 0, and a second destroy follows.
    controller->update();
    controller->add("b", {0});
    controller->play("b");
    controller->randomFrame();
    controller->set_frameIndex(3);
    controller->set_frameName("f1");
    controller->createPrerotated();
    controller->update();
    EXPECT_EQ(controller->get_frames(), 0);
    anim->update();
    anim->play(true, 0);
    controller->destroy();
}

// The sprite's step reaches the controller while there is an animation to advance or a baked
// rotation to follow, and always when the controller's update is a subclass's own.
TEST_F(FlxAnimationControllerTest, SpriteUpdateStepsTheControllerWhenItHasWork) {
    auto sprite = spriteWithFrames(3);
    // 50 frames per second is a 0.02 s delay, passed by the second 0.016 s sprite step at 0.032 s.
    sprite->animation->add("walk", {0, 1, 2}, 50);
    sprite->animation->play("walk");
    sprite->update();
    sprite->update();
    EXPECT_EQ(shownFrame(*sprite), 1);

    struct Counting : FlxAnimationController {
        using FlxAnimationController::FlxAnimationController;
        int steps = 0;
        void update() override {
            ++steps;
            FlxAnimationController::update();
        }
    };
    // A controller subclass that overrides update is stepped on each sprite update, even with no
    // animation to play.
    auto counting = std::make_shared<Counting>(sprite.get());
    sprite->animation = counting;
    sprite->update();
    sprite->update();
    EXPECT_EQ(counting->steps, 2);
}
