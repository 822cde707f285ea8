/*
 * Tests for the sound front end, run through a fixture that advances the engine with step() and
 * preloads four named sounds into the front end's cache. The cases cover how volume is clamped and
 * reported and how paths are cached, including a path that names no asset. They also cover how
 * finished sounds are pooled and reused, and that prepared playback makes no allocations even when
 * more sounds overlap than the device has channels. Other cases cover load and stream, state
 * switches, music replacement, pause, resume, focus and the volume keys. A last group writes the
 * engine's save slot before start-up and checks which stored volume and mute values are taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxState.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/SoundTestSupport.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxSave.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/net/Serializer.h"
#include "platform/net/SharedObject.h"
#include "support/EngineHarness.h"
#include "support/NewCounter.h"

using namespace flixkit;
using testsupport::EngineHarness;

namespace {

class SoundFrontEndTest : public soundtest::SoundTest {
protected:
    // Paths the tests play, ready in the front end's cache.
    void SetUp() override {
        SoundTest::SetUp();
        // The names are cache keys, not asset paths, so play can use them directly; Short is made
        // at 100 and the others at 5000.
        FlxG::sound->_soundCache["Short"] = soundtest::makeSound(100);
        FlxG::sound->_soundCache["Long"] = soundtest::makeSound(5000);
        FlxG::sound->_soundCache["Theme"] = soundtest::makeSound(5000);
        FlxG::sound->_soundCache["Other"] = soundtest::makeSound(5000);
    }
    static int countTraces(const EngineHarness& h, const std::string& part) {
        int n = 0;
        // Each line that contains the text adds 1 to the count, since the bool converts to 0 or 1.
        for (const std::string& line : h.traces()) n += line.find(part) != std::string::npos;
        return n;
    }
};

// Writes the engine slot's file before the engine binds it.
void writeEngineSlot(const platform::Dynamic& record) {
    // The store keeps what it opened by file; each case starts from the file on disk.
    platform::SharedObject::resetCache();
    // The save folder comes from the SKORVEX_SAVE_DIR environment variable, and the record is
    // written as flixkit.sol, the engine slot's file.
    const std::filesystem::path dir = std::getenv("SKORVEX_SAVE_DIR");
    std::ofstream(dir / "flixkit.sol", std::ios::binary) << platform::Serializer::serialize(record);
}

} // namespace

TEST_F(SoundFrontEndTest, SetVolumeClampsAndTellsTheHandler) {
    std::vector<double> told;
    FlxG::sound->volumeHandler = [&](double v) { told.push_back(v); };
    struct Case {
        double given, stored;
    };
    // 1.3 is clamped to 1 and -0.2 to 0, and NaN is stored as 0; the handler is told each stored
    // value.
    for (const Case& c :
         {Case{1.3, 1}, Case{-0.2, 0}, Case{0.35, 0.35}, Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        EXPECT_DOUBLE_EQ(FlxG::sound->set_volume(c.given), c.stored);
        EXPECT_DOUBLE_EQ(FlxG::sound->volume, c.stored);
    }
    EXPECT_EQ(told, (std::vector<double>{1, 0, 0.35, 0}));
    // While muted, the handler is told 0 but the stored volume still becomes 0.8, ready for
    // unmuting.
    FlxG::sound->muted = true;
    FlxG::sound->set_volume(0.8);
    EXPECT_DOUBLE_EQ(told.back(), 0);
    EXPECT_DOUBLE_EQ(FlxG::sound->volume, 0.8);
}

TEST_F(SoundFrontEndTest, APathIsLookedUpOnceEvenWhenItNamesNoAsset) {
    FlxG::sound->play("assets/sounds/NoSuch.ogg");
    FlxG::sound->play("assets/sounds/NoSuch.ogg");
    // Only one trace for two plays shows that the failed lookup is remembered; cache then returns
    // null for that path.
    EXPECT_EQ(countTraces(*harness, "NoSuch.ogg"), 1);
    EXPECT_EQ(FlxG::sound->cache("assets/sounds/NoSuch.ogg"), nullptr);
    // Two lookups of the same key give the same object.
    EXPECT_EQ(FlxG::sound->cache("Short"), FlxG::sound->cache("Short"));
}

TEST_F(SoundFrontEndTest, AFinishedSoundIsReusedByTheNextPlay) {
    int done = 0;
    // The 0.5 shows up as the sound's volume, and the callback counts how many times it completes.
    const Ref<FlxSound> first = FlxG::sound->play("Short", 0.5, false, true, [&] { ++done; });
    ASSERT_TRUE(first->get_playing());
    EXPECT_DOUBLE_EQ(first->get_volume(), 0.5);
    const Ref<FlxSound> second = FlxG::sound->play("Long");
    EXPECT_NE(first, second);
    // Twelve steps are enough for Short to end, but not Long; the finished sound stops existing
    // and the next play picks it up, so the pool stays at 2.
    step(12);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(first->exists);
    EXPECT_EQ(FlxG::sound->play("Long"), first);
    EXPECT_EQ(FlxG::sound->list->length, 2);
}

// After prepare(), sounds played and forgotten, more at once than the mixer plays, take the
// pooled sounds, channels and listener entries made then: the pool does not grow, nothing is
// allocated, and every sound that got a channel completes. A kept sound's fades overlap meanwhile
// and step its volume without memory of their own.
TEST_F(SoundFrontEndTest, PreparedPlaysOfAnyOverlapNeedNoMemory) {
    // The kept sound is loaded before prepare and stays in the list; prepare then adds exactly
    // kFreeSounds sounds that do not exist yet.
    const Ref<FlxSound> kept = FlxG::sound->load(FlxG::sound->cache("Long"), 1, true);
    FlxG::sound->prepare();
    std::int32_t free = 0;
    for (const auto& sound : FlxG::sound->list->members) free += sound->exists ? 0 : 1;
    EXPECT_EQ(free, FlxG::sound->kFreeSounds);
    const std::int32_t pool = FlxG::sound->list->length;
    // Two finished fades to be handed out again, as a wave's earlier fades leave them.
    kept->fadeIn(0.1);
    kept->fadeOut(0.1);
    step(10);

    int completed = 0;
    int started = 0;
    int refused = 0;
    // The allocation counter is read here so that the fades, plays and steps below all count
    // toward the zero expected.
    const std::uint64_t before = testsupport::newCalls();
    for (const int count :
         {8, 30, platform::AudioDevice::kChannels + 8, 3 * platform::AudioDevice::kChannels}) {
        kept->play();
        kept->fadeIn(0.2, 0, 1);
        for (int i = 0; i < count; ++i) {
            const Ref<FlxSound> sound =
                FlxG::sound->play(i % 3 ? "Short" : "Long", 1, false, true, [&completed] { ++completed; });
            (sound->get_playing() ? started : refused) += 1;
        }
        step(3);
        kept->fadeOut(0.2, 0);
        // Both fades end before the next round's begin: a wave's earlier fades leave as many.
        step(14);
        kept->stop();
    }
    // 320 steps let every started sound run out, so each one can report completion before the
    // checks.
    step(320);
    const std::uint64_t made = testsupport::newCalls() - before;

    EXPECT_EQ(made, 0u);
    EXPECT_EQ(FlxG::sound->list->length, pool);
    EXPECT_EQ(completed, started);
    EXPECT_GT(refused, 0);
    // The last fadeOut goes to 0, and stop leaves the volume where the fade put it.
    EXPECT_DOUBLE_EQ(kept->get_volume(), 0);
}

TEST_F(SoundFrontEndTest, LoadNeedsAnAssetOrAUrl) {
    // A null sound and an empty path both give null and add nothing to the list.
    EXPECT_EQ(FlxG::sound->load(std::shared_ptr<platform::Sound>()), nullptr);
    EXPECT_EQ(FlxG::sound->load(std::string()), nullptr);
    EXPECT_EQ(FlxG::sound->list->length, 0);

    const Ref<FlxSound> loaded = FlxG::sound->load(FlxG::sound->cache("Long"), 0.4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->exists);
    EXPECT_FALSE(loaded->get_playing());
    EXPECT_DOUBLE_EQ(loaded->get_volume(), 0.4);
    EXPECT_FALSE(loaded->autoDestroy);
    // With the fifth argument true, the loaded sound starts playing at once.
    EXPECT_TRUE(FlxG::sound->load(FlxG::sound->cache("Long"), 1, false, false, true)->get_playing());

    // A stream of an unknown address loads empty and plays nothing.
    const Ref<FlxSound> streamed = FlxG::sound->stream("assets/music/NoSuchStream.ogg");
    ASSERT_NE(streamed, nullptr);
    EXPECT_FALSE(streamed->get_playing());
}

TEST_F(SoundFrontEndTest, AStateSwitchStopsEverythingButTheMusic) {
    const Ref<FlxSound> effect = FlxG::sound->play("Long");
    const Ref<FlxSound> music = FlxG::sound->playMusic(FlxG::sound->cache("Theme"), 0.6);
    ASSERT_TRUE(music->get_playing());
    EXPECT_TRUE(music->persist);
    // The two steps let the switch happen; the effect is stopped and kept in the list for reuse,
    // and the persistent music carries on.
    FlxG::switchState(std::make_shared<FlxState>());
    step(2);
    EXPECT_FALSE(effect->exists);
    EXPECT_FALSE(effect->get_playing());
    EXPECT_EQ(FlxG::sound->list->length, 1); // kept for reuse
    ASSERT_EQ(FlxG::sound->music, music);
    EXPECT_TRUE(music->get_playing());

    // Music that is no longer persistent goes with the next switch.
    music->persist = false;
    FlxG::switchState(std::make_shared<FlxState>());
    step(2);
    EXPECT_EQ(FlxG::sound->music, nullptr);
    EXPECT_FALSE(music->get_playing());
}

TEST_F(SoundFrontEndTest, PlayMusicReplacesTheTrackOnTheSameObject) {
    const Ref<FlxSound> music = FlxG::sound->playMusic(FlxG::sound->cache("Theme"));
    // The first channel is kept so the test can show that replacing the track stops it, while the
    // same FlxSound restarts at position 0, still looped.
    const auto firstChannel = music->channel();
    step(5);
    EXPECT_EQ(FlxG::sound->playMusic(FlxG::sound->cache("Other"), 0.3), music);
    EXPECT_FALSE(firstChannel->playing());
    ASSERT_TRUE(music->get_playing());
    EXPECT_EQ(music->sound(), FlxG::sound->cache("Other"));
    EXPECT_DOUBLE_EQ(music->get_volume(), 0.3);
    EXPECT_DOUBLE_EQ(music->channel()->position(), 0);
    EXPECT_TRUE(music->looped());
}

TEST_F(SoundFrontEndTest, PauseAndResumeRestartOnlyWhatWasPlaying) {
    const Ref<FlxSound> playing = FlxG::sound->play("Long");
    const Ref<FlxSound> stopped = FlxG::sound->load(FlxG::sound->cache("Long"));
    const Ref<FlxSound> music = FlxG::sound->playMusic(FlxG::sound->cache("Theme"));
    step(6);
    FlxG::sound->pause();
    EXPECT_FALSE(playing->get_playing());
    EXPECT_FALSE(music->get_playing());
    // After 6 steps the sound is past 50; resume has to continue from that same position, and the
    // sound that was never playing stays stopped.
    const double at = playing->time;
    EXPECT_GT(at, 50);
    step(6);
    FlxG::sound->resume();
    ASSERT_TRUE(playing->get_playing());
    EXPECT_NEAR(playing->channel()->position(), at, 1e-9);
    EXPECT_TRUE(music->get_playing());
    EXPECT_FALSE(stopped->get_playing());
}

TEST_F(SoundFrontEndTest, FocusChangesReachTheMusicAndThePool) {
    const Ref<FlxSound> effect = FlxG::sound->play("Long");
    const Ref<FlxSound> music = FlxG::sound->playMusic(FlxG::sound->cache("Theme"));
    FlxG::sound->onFocusLost();
    EXPECT_FALSE(effect->get_playing());
    EXPECT_FALSE(music->get_playing());
    FlxG::sound->onFocus();
    EXPECT_TRUE(effect->get_playing());
    EXPECT_TRUE(music->get_playing());
}

TEST_F(SoundFrontEndTest, TheVolumeKeysMoveTheVolumeAndToggleMute) {
    FlxG::sound->set_volume(0.5);
    // A key counts once it is pressed for one step and released on the next; each volume key moves
    // the volume by 0.1.
    const auto release = [&](const char* key) {
        harness->platform().keyDown(key);
        step();
        harness->platform().keyUp(key);
        step();
    };
    release("MINUS");
    EXPECT_NEAR(FlxG::sound->volume, 0.4, 1e-12);
    release("PLUS");
    release("PLUS");
    EXPECT_NEAR(FlxG::sound->volume, 0.6, 1e-12);
    release("ZERO");
    EXPECT_TRUE(FlxG::sound->muted);
    // PLUS from a muted 0.6 both unmutes and raises the volume to 0.7.
    release("PLUS"); // a volume key also ends the mute
    EXPECT_FALSE(FlxG::sound->muted);
    EXPECT_NEAR(FlxG::sound->volume, 0.7, 1e-12);

    // With the down-key list empty, MINUS no longer changes the volume.
    FlxG::sound->volumeDownKeys.clear();
    release("MINUS");
    EXPECT_NEAR(FlxG::sound->volume, 0.7, 1e-12);
}

TEST(SoundFrontEndPrefs, AFirstRunStartsAtHalfVolumeNotMuted) {
    EngineHarness h;
    // With no saved slot, start-up uses half volume and no mute, and the save is named flixkit,
    // the file that writeEngineSlot writes.
    EXPECT_DOUBLE_EQ(FlxG::sound->volume, 0.5);
    EXPECT_FALSE(FlxG::sound->muted);
    EXPECT_EQ(FlxG::save->name, "flixkit");
}

TEST(SoundFrontEndPrefs, SavedSettingsAreReadAtStartUp) {
    struct Case {
        platform::Dynamic volume;
        platform::Dynamic mute;
        double expectedVolume;
        bool expectedMute;
    };
    // A numeric volume is clamped (1.8 becomes 1) and a non-number or NaN falls back to 0.5; mute
    // is set only by a true boolean, not by "yes", "false" or 1.
    for (const Case& c :
         {Case{0.7, true, 0.7, true}, Case{1.8, false, 1, false}, Case{0, nullptr, 0, false},
          Case{"loud", nullptr, 0.5, false},
          Case{std::numeric_limits<double>::quiet_NaN(), "yes", 0.5, false}, Case{0.3, "false", 0.3, false},
          Case{0.3, 1, 0.3, false}, Case{nullptr, true, 0.5, true}}) {
        EngineHarness::Config config;
        // beforeGame runs before the harness builds the game, so the file is already on disk when
        // the engine reads its slot.
        config.beforeGame = [&] {
            auto record = platform::Dynamic::record();
            if (!c.volume.isNull()) record.set("volume", c.volume);
            if (!c.mute.isNull()) record.set("mute", c.mute);
            writeEngineSlot(record);
        };
        EngineHarness h(config);
        EXPECT_DOUBLE_EQ(FlxG::sound->volume, c.expectedVolume) << c.volume.toString();
        EXPECT_EQ(FlxG::sound->muted, c.expectedMute) << c.volume.toString();
    }
}

TEST(SoundFrontEndPrefs, ADamagedEngineSlotStartsWithTheDefaults) {
    EngineHarness::Config config;
    config.beforeGame = [] {
        const std::filesystem::path dir = std::getenv("SKORVEX_SAVE_DIR");
        platform::SharedObject::resetCache();
        // The bytes do not form a serialized record, so start-up falls back to the defaults and
        // traces the unserialize failure.
        std::ofstream(dir / "flixkit.sol", std::ios::binary) << "\x07garbage";
    };
    EngineHarness h(config);
    EXPECT_DOUBLE_EQ(FlxG::sound->volume, 0.5);
    EXPECT_FALSE(FlxG::sound->muted);
    EXPECT_TRUE(h.traced("Could not unserialize SharedObject: "));
}
