// Music stopped or replaced as the screens switch meets the silence after it at rest, heard through
// the real mixer: the title to the debug menu and to the newspaper, and the attract loop back to the
// title; and music started out of silence rises from rest: the table's and the newspaper's.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/screens/DebugState.h"
#include "game/screens/HighScoresState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/TitleState.h"
#include "game/support/PlayHarness.h"
#include "platform/media/AudioDevice.h"
#include "platform/net/SharedObject.h"
#include "support/EngineHarness.h"
#include "support/MixCapture.h"
#include "support/TestPaths.h"

using flixkit::FlxG;

namespace musicswitch {

// The title (or another first screen) with live sound through SDL's disk driver, which writes the
// mix to a file at the pace of real time; the game steps on the harness' clock, as fast as it can.
// The file is complete once the run is gone.
class LiveTitle {
public:
    explicit LiveTitle(
        const std::filesystem::path& file,
        flixkit::FlxStateClass first = testsupport::EngineHarness::stateClass<skorvex::TitleState>())
        : _disk(file) {
        playtest::resetGameStatics();
        platform::SharedObject::resetCache();
        testsupport::EngineHarness::Config config;
        config.headless = false;
        harness = std::make_unique<testsupport::EngineHarness>(config, std::move(first));
        harness->frames(1);
        if (FlxG::mouse) FlxG::mouse->set_visible(false);
    }
    ~LiveTitle() {
        harness.reset();
        platform::SharedObject::resetCache();
        playtest::resetGameStatics();
    }

    // Steps until the tag lines are typed and the music plays, then lets it play for real `ms`.
    bool musicFor(int ms) {
        for (int i = 0; i < 400 && !musicPlaying(); ++i) harness->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return musicPlaying();
    }
    static bool musicPlaying() {
        return FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing();
    }

    void press(const char* key) {
        harness->platform().keyDown(key);
        harness->platformFrames(1);
        harness->platform().keyUp(key);
        harness->platformFrames(1);
    }

    // Frames (whole platform frames when `whole`) until `switched` holds, at most `limit`: the mix
    // frame at which the frame that switched began, or none. `onRequest` runs once the switch is
    // asked for, before the frame that makes it.
    std::optional<std::uint64_t> frameThatSwitches(const std::function<bool()>& switched, int limit,
                                                   bool whole,
                                                   const std::function<void()>& onRequest = nullptr) {
        bool asked = false;
        for (int i = 0; i < limit; ++i) {
            const auto& game = harness->game();
            if (!asked && game->_requestedState != game->_state) {
                asked = true;
                if (onRequest) onRequest();
            }
            const std::uint64_t frame = platform::AudioDevice::mixStats().frames;
            if (whole)
                harness->platformFrames(1);
            else
                harness->frames(1);
            if (switched()) return frame;
        }
        return std::nullopt;
    }

    std::unique_ptr<testsupport::EngineHarness> harness;

private:
    testsupport::DiskAudio _disk;
};

// The ending of what sounds after `from` in the capture, reported as the tests measure it.
std::optional<testsupport::SoundEnding> endingOf(const char* what, const std::filesystem::path& file,
                                                 std::uint64_t from) {
    const auto ending = testsupport::endingAfter(testsupport::rawSamples(file), from);
    if (ending)
        std::printf("%s: the last sample before silence %d, the largest step over its last millisecond %d, "
                    "the level before %d\n",
                    what, ending->last, ending->largestStep, ending->peakBefore);
    return ending;
}

// The start of what sounds first after `from` in the capture, reported as the tests measure it.
std::optional<testsupport::SoundStart> startOf(const char* what, const std::filesystem::path& file,
                                               std::uint64_t from) {
    const auto start = testsupport::startAfter(testsupport::rawSamples(file), from);
    if (start)
        std::printf("%s: the first sample after silence %d, the largest step over its first millisecond %d, "
                    "the level after %d\n",
                    what, start->first, start->largestStep, start->peakAfter);
    return start;
}

} // namespace musicswitch

using musicswitch::LiveTitle;

TEST(MusicSwitch, TheTitleMusicFadesIntoTheDebugMenu) {
    const auto file = testsupport::freshTempDir("music-debug") / "mix.raw";
    std::optional<std::uint64_t> stop;
    {
        LiveTitle run(file);
        ASSERT_TRUE(run.musicFor(700));
        for (const char* digit : {"FIVE", "ONE", "NINE", "ONE", "FOUR", "THREE"}) run.press(digit);
        run.harness->platform().keyDown("ONE");
        stop = run.frameThatSwitches([&] { return run.harness->stateAs<skorvex::DebugState>() != nullptr; },
                                     4, true);
        ASSERT_TRUE(stop);
        EXPECT_FALSE(LiveTitle::musicPlaying());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(testsupport::endsAtRest(musicswitch::endingOf("title to debug menu", file, *stop)));
}

// The newspaper starts its own music in the same step; it is held silent here (muted once the title
// has asked for the switch, after the title music last took its level) so the title music's tail
// can be heard alone.
TEST(MusicSwitch, TheTitleMusicFadesIntoTheNewspaper) {
    const auto file = testsupport::freshTempDir("music-news") / "mix.raw";
    std::optional<std::uint64_t> stop;
    {
        LiveTitle run(file);
        ASSERT_TRUE(run.musicFor(700));
        run.harness->platform().keyDown("ENTER");
        stop =
            run.frameThatSwitches([&] { return run.harness->stateAs<skorvex::NewsFlashState>() != nullptr; },
                                  4, true, [] { FlxG::sound->muted = true; });
        ASSERT_TRUE(stop);
        EXPECT_TRUE(LiveTitle::musicPlaying()); // the newspaper's own
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(testsupport::endsAtRest(musicswitch::endingOf("title to newspaper", file, *stop)));
}

// The attract loop carries the title music through the table, the wanted list and the warning; the
// title it comes back to stops it before typing its tag lines again.
TEST(MusicSwitch, TheAttractMusicFadesBackIntoTheTitle) {
    const auto file = testsupport::freshTempDir("music-title") / "mix.raw";
    std::optional<std::uint64_t> stop;
    {
        LiveTitle run(file);
        ASSERT_TRUE(run.musicFor(0));
        const auto first = run.harness->state();
        stop = run.frameThatSwitches(
            [&] { return run.harness->state() != first && run.harness->stateAs<skorvex::TitleState>(); },
            4000, false);
        ASSERT_TRUE(stop);
        EXPECT_FALSE(LiveTitle::musicPlaying());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(
        testsupport::endsAtRest(musicswitch::endingOf("attract loop back to the title", file, *stop)));
}

// The table (no music playing yet) and the newspaper start their music from silence, which is all
// the capture holds before it: the music begins mid-wave and is heard rising from rest.
TEST(MusicSwitch, MusicStartedOutOfSilenceRisesFromRest) {
    struct Screen {
        const char* name;
        flixkit::FlxStateClass state;
    };
    using testsupport::EngineHarness;
    for (const Screen& screen : {Screen{"table", EngineHarness::stateClass<skorvex::HighScoresState>()},
                                 Screen{"newspaper", EngineHarness::stateClass<skorvex::NewsFlashState>()}}) {
        SCOPED_TRACE(screen.name);
        const auto file = testsupport::freshTempDir(std::string("music-start-") + screen.name) / "mix.raw";
        {
            LiveTitle run(file, screen.state);
            ASSERT_TRUE(run.musicFor(200));
        }
        EXPECT_TRUE(testsupport::startsAtRest(musicswitch::startOf(screen.name, file, 0)));
    }
}
