/*
 * Tests FlxSound on the SoundTest fixture, where soundtest::makeSound builds a sound of the given
 * milliseconds and step() advances the fixture's time. stepWith also calls the sound's own update,
 * as the front end does for sounds that exist and are active. Channel playback, completion and
 * fades move with step() alone, while time and the channel's volume change only in update. The
 * cases cover the lifecycle flags, play, pause, resume and stop, volume with master and mute,
 * proximity, completion and looping, fades, kill, focus, a missing asset and destroy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/SoundTestSupport.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

using namespace flixkit;

namespace {

class FlxSoundTest : public soundtest::SoundTest {
protected:
    Ref<FlxSound> loaded(int ms, bool looped = false, bool autoDestroy = false) {
        auto sound = std::make_shared<FlxSound>();
        sound->loadEmbedded(soundtest::makeSound(ms), looped, autoDestroy);
        return sound;
    }
    // Runs the sound's own step as the front end would.
    void stepWith(const Ref<FlxSound>& sound, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            step();
            // Skipped unless exists and active, so a paused sound's time stays frozen.
            if (sound->exists && sound->active) sound->update();
        }
    }
};

} // namespace

// A new sound has exists, active and visible all false, but already has a transform. Loading sets
// only exists, play sets active, pause clears active but keeps exists, and stop clears paused and
// rewinds time to 0.
TEST_F(FlxSoundTest, StatesFromEmptyThroughLoadedPlayingAndPaused) {
    auto sound = std::make_shared<FlxSound>();
    EXPECT_FALSE(sound->exists);
    EXPECT_FALSE(sound->active);
    EXPECT_FALSE(sound->visible);
    ASSERT_NE(sound->transform(), nullptr);

    sound->loadEmbedded(soundtest::makeSound(2000));
    EXPECT_TRUE(sound->exists);
    EXPECT_FALSE(sound->active);
    EXPECT_FALSE(sound->get_playing());

    sound->play();
    EXPECT_TRUE(sound->active);
    EXPECT_TRUE(sound->get_playing());

    sound->pause();
    EXPECT_TRUE(sound->exists);
    EXPECT_FALSE(sound->active);
    EXPECT_TRUE(sound->paused());
    EXPECT_FALSE(sound->get_playing());

    sound->stop();
    EXPECT_TRUE(sound->exists);
    EXPECT_FALSE(sound->paused());
    EXPECT_DOUBLE_EQ(sound->time, 0);
}

// play() on a playing sound keeps its channel; play(true) opens a new channel at position 0.
TEST_F(FlxSoundTest, PlayKeepsAPlayingSoundAndForceRestartStartsAgain) {
    const auto sound = loaded(2000);
    sound->play();
    stepWith(sound, 6);
    const auto channel = sound->channel();
    const double at = sound->time;
    EXPECT_GT(at, 50);
    sound->play();
    EXPECT_EQ(sound->channel(), channel);

    sound->play(true);
    EXPECT_NE(sound->channel(), channel);
    EXPECT_DOUBLE_EQ(sound->time, 0);
    EXPECT_DOUBLE_EQ(sound->channel()->position(), 0);
}

// Paused, the sound is not updated, so time stays put and play() continues from it. After stop(),
// play() starts from 0.
TEST_F(FlxSoundTest, PauseThenPlayContinuesWhereStopThenPlayRewinds) {
    const auto sound = loaded(2000);
    sound->play();
    stepWith(sound, 6);
    sound->pause();
    const double at = sound->time;
    EXPECT_GT(at, 50);
    stepWith(sound, 6);
    EXPECT_DOUBLE_EQ(sound->time, at);
    sound->play();
    EXPECT_NEAR(sound->channel()->position(), at, 1e-9);

    sound->stop();
    sound->play();
    EXPECT_DOUBLE_EQ(sound->channel()->position(), 0);
}

// pause() on a stopped sound does not mark it paused. resume() neither starts a stopped sound nor
// replaces a playing one's channel.
TEST_F(FlxSoundTest, PauseOnAStoppedSoundAndResumeOnAPlayingOneChangeNothing) {
    const auto sound = loaded(2000);
    sound->pause();
    EXPECT_FALSE(sound->paused());
    sound->resume();
    EXPECT_FALSE(sound->get_playing());

    sound->play();
    const auto channel = sound->channel();
    sound->resume();
    EXPECT_EQ(sound->channel(), channel);
}

// set_volume returns its argument as given (1.5) but stores it clamped to [0, 1]. The transform's
// volume is own times master, or 0 when muted: 0.8 * 0.5 = 0.4. getActualVolume returns only the
// sound's own volume.
TEST_F(FlxSoundTest, VolumeIsClampedAndTheAppliedVolumeIncludesMasterAndMute) {
    const auto sound = loaded(500);
    EXPECT_DOUBLE_EQ(sound->set_volume(1.5), 1.5);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 1);
    sound->set_volume(-2);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0);

    struct Case {
        double master;
        bool muted;
        double own;
        double applied;
    };
    for (const Case& c : {Case{0.5, false, 0.8, 0.4}, Case{0.5, true, 0.8, 0}, Case{1, true, 1, 0},
                          Case{1, false, 0.25, 0.25}}) {
        FlxG::sound->set_volume(c.master);
        FlxG::sound->muted = c.muted;
        sound->set_volume(c.own);
        EXPECT_DOUBLE_EQ(sound->transform()->volume, c.applied) << c.master << " " << c.muted << " " << c.own;
        EXPECT_DOUBLE_EQ(sound->getActualVolume(), c.own);
    }
}

// The channel keeps volume 1 until update() copies the new master volume of 0.3 into it.
TEST_F(FlxSoundTest, AMasterVolumeChangeReachesAPlayingSoundAtItsNextUpdate) {
    FlxG::sound->set_volume(1);
    const auto sound = loaded(2000);
    sound->play();
    FlxG::sound->set_volume(0.3);
    EXPECT_DOUBLE_EQ(sound->channel()->get_soundTransform().volume, 1);
    sound->update();
    EXPECT_DOUBLE_EQ(sound->channel()->get_soundTransform().volume, 0.3);
}

// With radius 100, volume is 1 - distance/radius clamped at 0, and pan is dx/radius clamped to
// [-1, 1]. Distance is taken from the listener's x and y. For (-30, -40) the distance is 50,
// giving volume 0.5 and pan -0.3; (500, 0) clamps to 0 and 1.
TEST_F(FlxSoundTest, ProximityLowersAndPansByDistanceFromTheTarget) {
    FlxG::sound->set_volume(1);
    const auto listener = std::make_shared<FlxObject>(0, 0, 10, 10);
    const auto sound = loaded(2000);
    sound->play();
    struct Case {
        double x, y;
        double factor;
        double pan;
    };
    for (const Case& c : {Case{100, 0, 0, 1}, Case{50, 0, 0.5, 0.5}, Case{-30, -40, 0.5, -0.3},
                          Case{0, 0, 1, 0}, Case{500, 0, 0, 1}}) {
        sound->proximity(c.x, c.y, listener, 100);
        sound->update();
        EXPECT_NEAR(sound->transform()->volume, c.factor, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(sound->get_pan(), c.pan, 1e-12) << c.x << "," << c.y;
    }
    // Without panning only the volume follows; a zero radius counts as "at the target".
    sound->set_pan(0);
    sound->proximity(50, 0, listener, 100, false);
    sound->update();
    EXPECT_DOUBLE_EQ(sound->get_pan(), 0);
    sound->proximity(0, 0, listener, 0);
    sound->update();
    EXPECT_DOUBLE_EQ(sound->transform()->volume, 1);
}

// step(12) alone runs both 100 ms sounds to their end, and onComplete fires once each. The
// auto-destroy sound drops its sound and stops existing; the other stays loaded, stopped and
// rewound.
TEST_F(FlxSoundTest, TheEndCallsOnCompleteThenEmptiesOrRewinds) {
    int completed = 0;
    const auto disposable = std::make_shared<FlxSound>();
    disposable->loadEmbedded(soundtest::makeSound(100), false, true, [&] { ++completed; });
    disposable->play();
    const auto kept = std::make_shared<FlxSound>();
    kept->loadEmbedded(soundtest::makeSound(100), false, false, [&] { ++completed; });
    kept->play();
    step(12);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(disposable->exists);
    EXPECT_FALSE(disposable->active);
    EXPECT_EQ(disposable->sound(), nullptr);
    EXPECT_TRUE(kept->exists);
    EXPECT_FALSE(kept->active);
    EXPECT_FALSE(kept->get_playing());
    EXPECT_DOUBLE_EQ(kept->time, 0);
}

// Looped: resumed mid-way, it plays once to its end (one completion), then starts again from 0, so
// its position is under 60 ms.
TEST_F(FlxSoundTest, ALoopedSoundRestartsFromTheStartAfterEachEnd) {
    int completed = 0;
    const auto sound = std::make_shared<FlxSound>();
    sound->loadEmbedded(soundtest::makeSound(100), true, false, [&] { ++completed; });
    sound->play();
    // Resumed from the middle it plays once to its end, then loops from 0.
    stepWith(sound, 3);
    sound->pause();
    sound->resume();
    step(6);
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(sound->get_playing());
    EXPECT_LT(sound->channel()->position(), 60);
    EXPECT_TRUE(sound->exists);
}

// fadeOut(2, 0) from 0.6 is part-way down after 60 steps and exactly 0 after 130, and playback
// goes on. fadeIn on a stopped sound moves the volume to 0.9 but does not start it.
TEST_F(FlxSoundTest, FadeOutReachesTheTargetAndKeepsPlaying) {
    const auto sound = loaded(5000);
    sound->set_volume(0.6);
    sound->play();
    sound->fadeOut(2, 0);
    step(60);
    EXPECT_GT(sound->get_volume(), 0);
    EXPECT_LT(sound->get_volume(), 0.6);
    step(70);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0);
    EXPECT_TRUE(sound->get_playing());

    sound->stop();
    sound->fadeIn(1, 0.2, 0.9);
    step(70);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0.9);
    EXPECT_FALSE(sound->get_playing());
}

// The temporary is the only reference, dropped at the end of the statement; the test passes if the
// 70 steps that follow complete.
TEST_F(FlxSoundTest, AFadeOfASoundNobodyKeepsIsHarmless) {
    loaded(5000)->play().fadeOut(1);
    step(70);
    SUCCEED();
}

// kill clears alive and exists, stops and rewinds; revive sets exists again, and play works
// afterwards.
TEST_F(FlxSoundTest, KillStopsAndRewinds) {
    const auto sound = loaded(2000);
    sound->play();
    stepWith(sound, 3);
    sound->kill();
    EXPECT_FALSE(sound->alive);
    EXPECT_FALSE(sound->exists);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_DOUBLE_EQ(sound->time, 0);
    sound->revive();
    EXPECT_TRUE(sound->exists);
    sound->play();
    EXPECT_TRUE(sound->get_playing());
}

// onFocusLost pauses the playing sound. onFocus resumes it at the saved position but leaves the
// sound the game had paused still paused.
TEST_F(FlxSoundTest, FocusLossPausesAndFocusResumesOnlyWhatItPaused) {
    const auto playing = loaded(2000);
    playing->play();
    const auto pausedByGame = loaded(2000);
    pausedByGame->play();
    stepWith(playing, 4);
    pausedByGame->pause();

    playing->onFocusLost();
    pausedByGame->onFocusLost();
    const double at = playing->time;
    step(5);
    playing->onFocus();
    pausedByGame->onFocus();
    ASSERT_TRUE(playing->get_playing());
    EXPECT_NEAR(playing->channel()->position(), at, 1e-9);
    EXPECT_FALSE(pausedByGame->get_playing());
    EXPECT_TRUE(pausedByGame->paused());
}

// A missing file still loads, with exists true; play() then clears exists and active and plays
// nothing.
TEST_F(FlxSoundTest, AMissingAssetLoadsButPlaysNothing) {
    const auto sound = std::make_shared<FlxSound>();
    sound->loadEmbedded(std::string("assets/sounds/NoSuchSound.ogg"));
    EXPECT_TRUE(sound->exists);
    sound->play();
    EXPECT_FALSE(sound->exists);
    EXPECT_FALSE(sound->active);
    EXPECT_FALSE(sound->get_playing());
}

// The first sound is dropped while playing, and its onComplete never fires. Destroying twice
// leaves no transform, and every later call, chained or not, changes nothing visible.
TEST_F(FlxSoundTest, DestroyIsSafeTwiceAndADroppedPlayingSoundNeverCallsBack) {
    int completed = 0;
    {
        const auto sound = loaded(100);
        sound->onComplete = [&] { ++completed; };
        sound->play();
    }
    const auto sound = loaded(100);
    sound->play();
    sound->destroy();
    sound->destroy();
    EXPECT_FALSE(sound->exists);
    EXPECT_EQ(sound->transform(), nullptr);
    sound->play().pause().resume().stop();
    sound->set_volume(0.5);
    sound->set_pan(0.5);
    sound->update();
    step(12);
    EXPECT_EQ(completed, 0);
}
