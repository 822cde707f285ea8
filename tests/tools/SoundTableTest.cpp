// Checks the committed sounds and music against the sound table in tools/assetgen/README.md: every
// clip the game plays is listed, exists, decodes through the mixer, keeps its length bounds and the
// shared level window, loops join without a step, regeneration repeats every byte, and a short
// scripted mix through the real mixer comes out audible and unclipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/AudioDevice.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "support/MixCapture.h"
#include "support/TestPaths.h"

namespace soundtable {

namespace fs = std::filesystem;

struct Clip {
    std::string name, path;
    double minSeconds = 0, maxSeconds = 0;
    bool loop = false;
};

// The level window assetgen normalises every clip into (its README states it).
constexpr double kLoudnessMinDb = -25.0, kLoudnessMaxDb = -15.0;
constexpr double kPeakMinDb = -20.0, kPeakMaxDb = -3.0;
// Decoding resamples (and Vorbis is lossy), so measured levels may move a little.
constexpr double kLevelSlackDb = 0.6;

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t`");
    const auto e = s.find_last_not_of(" \t`");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<Clip> readClips() {
    std::ifstream in(testsupport::sourceDir() / "tools/assetgen/README.md");
    std::vector<Clip> clips;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line == "<!-- sounds -->") inside = true;
        if (line == "<!-- end of sounds -->") inside = false;
        if (!inside || line.rfind("| ", 0) != 0 || line.find("`assets/") == std::string::npos) continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        std::string cell;
        while (std::getline(ss, cell, '|')) cells.push_back(trim(cell));
        if (cells.size() < 6) {
            ADD_FAILURE() << "malformed sound row: " << line;
            continue;
        }
        Clip c;
        c.name = cells[0];
        c.path = cells[1];
        const auto dash = cells[2].find('-');
        c.minSeconds = std::atof(cells[2].substr(0, dash).c_str());
        c.maxSeconds = std::atof(cells[2].substr(dash + 1).c_str());
        c.loop = cells[3] == "yes";
        clips.push_back(c);
    }
    return clips;
}

const std::vector<Clip>& clips() {
    static const std::vector<Clip> all = readClips();
    return all;
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Left channel of the mixer's decoding, as -1..1.
std::vector<double> decodedLeft(const std::vector<std::uint8_t>& bytes) {
    const auto pcm = platform::AudioDevice::decode(bytes);
    std::vector<double> out;
    for (std::size_t i = 0; i < pcm->samples.size(); i += 2) out.push_back(pcm->samples[i] / 32768.0);
    return out;
}

double db(double v) { return v <= 1e-12 ? -240.0 : 20.0 * std::log10(v); }

double peakDb(const std::vector<double>& s) {
    double p = 0;
    for (double v : s) p = std::max(p, std::abs(v));
    return db(p);
}

// Loudest 100 ms RMS (the whole clip when shorter).
double loudnessDb(const std::vector<double>& s, int rate) {
    const std::size_t window = std::min(s.size(), static_cast<std::size_t>(rate / 10));
    if (window == 0) return -240.0;
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= window) sum -= s[i - window] * s[i - window];
        if (i + 1 >= window) best = std::max(best, sum / static_cast<double>(window));
    }
    return db(std::sqrt(std::max(best, 0.0)));
}

// Mono 16-bit samples of one of our WAV files (the plain 44-byte header assetgen writes).
std::vector<double> wavSamples(const std::vector<std::uint8_t>& b) {
    std::vector<double> out;
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(b[i] | b[i + 1] << 8) / 32768.0);
    return out;
}

// How far the step from the last sample back to the first stands out from the steps inside the
// clip: the seam's step over the 99.9th percentile of the inner steps (1 or less joins cleanly).
double seamRatio(const std::vector<double>& s) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const double typical = std::max(steps[steps.size() * 999 / 1000], 1e-4);
    return std::abs(s.front() - s.back()) / typical;
}

// Whether a one-shot meets the silence around it at rest at both ends: the outermost sample is
// within a bit of zero, and over the millisecond inward no sample rises faster than a ramp that
// would take half a millisecond to reach the clip's peak. A constant offset steps at the very end;
// a sound cut off (or begun) at full level leaps within the first few samples.
bool endsAtRest(const std::vector<double>& s, int rate) {
    if (s.empty()) return false;
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    const std::size_t ramp = static_cast<std::size_t>(rate / 2000),
                      edge = static_cast<std::size_t>(rate / 1000);
    for (std::size_t k = 0; k < std::min(edge, s.size()); ++k) {
        const double allowed = 1.5 / 32768.0 + peak * static_cast<double>(k) / static_cast<double>(ramp);
        if (std::abs(s[k]) > allowed || std::abs(s[s.size() - 1 - k]) > allowed) return false;
    }
    return true;
}

} // namespace soundtable

using namespace soundtable;

TEST(SoundTable, EveryClipExistsDecodesAndKeepsItsLengthAndLevelWindow) {
    ASSERT_GT(clips().size(), 90u) << "the sound table in tools/assetgen/README.md is missing or short";
    for (const Clip& c : clips()) {
        SCOPED_TRACE(c.path);
        const fs::path file = testsupport::sourceDir() / c.path;
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(fs::path(c.path).stem().string(), c.name) << "the manifest finds a clip by its file name";
        std::vector<double> left;
        ASSERT_NO_THROW(left = decodedLeft(readFile(file))) << "does not decode through the mixer";
        const double seconds = static_cast<double>(left.size()) / 44100.0;
        EXPECT_GE(seconds, c.minSeconds - 0.01);
        EXPECT_LE(seconds, c.maxSeconds + 0.01);
        const double peak = peakDb(left), loud = loudnessDb(left, 44100);
        EXPECT_GE(peak, kPeakMinDb - kLevelSlackDb);
        EXPECT_LE(peak, kPeakMaxDb + kLevelSlackDb);
        EXPECT_GE(loud, kLoudnessMinDb - kLevelSlackDb);
        EXPECT_LE(loud, kLoudnessMaxDb + kLevelSlackDb);
    }
}

TEST(SoundTable, ListsEveryClipTheGameAndTheEnginePlay) {
    std::set<std::string> listed;
    for (const Clip& c : clips()) listed.insert(c.path);
    std::vector<std::string> names = {
        // Effects, by name.
        "GunShot", "EnemyGunShot", "RocketLaunch", "Reload", "MegaExplosion", "FleshHit", "Squish", "GorySquish",
        "Splat", "MetalClank", "Thud", "Pickup", "CashIn", "Pop", "ExtraLife", "TallyBonus", "TallyText",
        "Transform", "Click", "Error", "Tilt", "ShowTitleScreen", "Disappointed", "QuickWhoosh", "MissileFlyBy",
        "DroneFlyBy", "Whistle",
        // Voices and cries, by name.
        "PilotOrdersSir", "PilotIdentifyTarget", "PilotYesSir", "PilotDelightedToSir", "PilotReadyToRollOut",
        "KolboBlast", "KolboSuffer", "WantSome", "Yeah", "KolboShoot", "BuildWall", "Grapefruits", "AmericanDream",
        "Politicians", "TheBest", "NothingBetter", "FavoriteFood", "DorsyWooHaa", "DorsyAmerica", "DorsyDarnRight",
        "DorsyDogGoneIt", "DorsyHangInThere", "DorsyHelpsOnTheWay", "DorsyDeath", "FemaleHelpMe", "FemaleSaveMe",
        "FemaleThankYou", "FemaleMyHero", "FemaleScream", "FemaleDie", "OhNo", "MaleHelp", "MaleOverHere",
        "MaleThankYou", "MaleDie", "Busted", "Fired", "None", "Arrgghh", "BankerDie", "Aye", "ClericDie",
        "ClericAkbar", "PlayerDie", "EvilLaugh", "MilitantYell", "YeeHaa", "WoooHaaa", "YipYipYipYip", "StartGrowl",
        "KolboSprint"};
    // Numbered variants.
    for (int k = 1; k <= 4; ++k) names.push_back("Explosion" + std::to_string(k));
    for (int k = 1; k <= 2; ++k) {
        names.push_back("PlayerHit" + std::to_string(k));
        names.push_back("DorsyHit" + std::to_string(k));
    }
    std::vector<std::string> paths = {
        "assets/sounds/LetsGo.wav", "assets/sounds/Stampede.wav", "assets/sounds/DorsyOhMan.wav",
        "assets/sounds/DorsyDogGoneIt.wav", "assets/sounds/Chihuahua.wav", "assets/sounds/NiqabiWarCry.wav",
        "assets/sounds/NoMeGusta.wav", "assets/sounds/AyeYaYey.wav", "assets/sounds/NoEsBueno.wav",
        "assets/sounds/Chopper.wav", "assets/sounds/AttackSiren.wav", "assets/sounds/Pickup.wav",
        "assets/sounds/CashIn.wav", "assets/sounds/Oooh.wav", "assets/sounds/Type.wav", "assets/music/Hail.wav",
        "assets/music/NewsFlash.wav", "assets/music/HighScore.wav",
        // The engine's own: the tray's beep and the logo's chime (".ogg" appended by the engine),
        // and the typing click compiled in.
        "assets/sounds/beep.ogg", "assets/sounds/flixkit.ogg", "assets/embedded/TypeSound.wav"};
    for (const std::string& n : names) paths.push_back("assets/sounds/" + n + ".wav");
    for (const std::string& p : paths) EXPECT_TRUE(listed.count(p)) << p << " is not in the sound table";

    // Nothing unlisted sits in the sound and music folders.
    for (const char* folder : {"assets/sounds", "assets/music"})
        for (const auto& entry : fs::recursive_directory_iterator(testsupport::sourceDir() / folder)) {
            const std::string rel = fs::relative(entry.path(), testsupport::sourceDir()).generic_string();
            EXPECT_TRUE(listed.count(rel)) << rel << " is not in the sound table";
        }
}

// Timings the game relies on: the bombing run's lines answer each other 1.5 s (pilot) and 2 s
// (Kolbo) apart, typing clicks every 0.05 s, and the music runs at least 30 s before it loops.
TEST(SoundTable, ClipsFitTheTimingsTheGameGivesThem) {
    struct Limit {
        const char* name;
        double atLeast, atMost;
    };
    const Limit limits[] = {
        {"PilotOrdersSir", 0.2, 1.5}, {"PilotIdentifyTarget", 0.2, 1.5}, {"PilotYesSir", 0.2, 1.5},
        {"PilotDelightedToSir", 0.2, 1.5}, {"KolboBlast", 0.2, 2.0}, {"KolboSuffer", 0.2, 2.0},
        {"TypeSound", 0.01, 0.05}, {"Type", 0.01, 0.05}, {"Hail", 30, 1e9}, {"NewsFlash", 30, 1e9},
        {"HighScore", 30, 1e9},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.name);
        const auto it = std::find_if(clips().begin(), clips().end(), [&](const Clip& c) { return c.name == l.name; });
        ASSERT_NE(it, clips().end());
        EXPECT_GE(it->minSeconds, l.atLeast);
        EXPECT_LE(it->maxSeconds, l.atMost);
        const double seconds = static_cast<double>(wavSamples(readFile(testsupport::sourceDir() / it->path)).size()) / 22050.0;
        EXPECT_GE(seconds, l.atLeast);
        EXPECT_LE(seconds, l.atMost);
    }
}

TEST(SoundTable, LoopsJoinWithoutAStep) {
    // The check itself: a sine cut mid-cycle jumps at its seam; one of whole cycles does not.
    std::vector<double> whole, cut;
    for (int i = 0; i < 2205; ++i) whole.push_back(std::sin(2 * std::numbers::pi * 100 * i / 22050.0));
    for (int i = 0; i < 2150; ++i) cut.push_back(std::sin(2 * std::numbers::pi * 100 * i / 22050.0));
    EXPECT_LE(seamRatio(whole), 1.0);
    EXPECT_GT(seamRatio(cut), 3.0);

    int loops = 0;
    for (const Clip& c : clips()) {
        if (!c.loop) continue;
        SCOPED_TRACE(c.path);
        ++loops;
        EXPECT_LE(seamRatio(wavSamples(readFile(testsupport::sourceDir() / c.path))), 1.0);
    }
    EXPECT_GE(loops, 6); // rotor, siren, stampede and the three music tracks
}

// Every clip that is not looped starts and stops without a click: both ends at rest.
TEST(SoundTable, OneShotsStartAndEndAtRest) {
    // The check itself, on a 1 kHz tone at 0.6: faded in and out over 1.5 ms it passes; standing on
    // an offset, beginning at full level, or cut off mid-cycle it does not.
    const auto tone = [](double offset, bool fadeIn, bool fadeOut, std::size_t length) {
        constexpr double kFade = 33;
        std::vector<double> t(length);
        for (std::size_t i = 0; i < length; ++i) {
            const double in = fadeIn ? static_cast<double>(i) / kFade : 1.0;
            const double out = fadeOut ? static_cast<double>(length - 1 - i) / kFade : 1.0;
            const double wave = std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / 22050.0);
            t[i] = offset + 0.6 * wave * std::min({1.0, in, out});
        }
        return t;
    };
    EXPECT_TRUE(endsAtRest(tone(0, true, true, 4410), 22050));
    EXPECT_FALSE(endsAtRest(tone(1539 / 32768.0, true, true, 4410), 22050));
    EXPECT_FALSE(endsAtRest(tone(0, false, true, 4410), 22050));
    EXPECT_FALSE(endsAtRest(tone(0, true, false, 4400), 22050));

    int oneShots = 0;
    for (const Clip& c : clips()) {
        if (c.loop) continue;
        SCOPED_TRACE(c.path);
        ++oneShots;
        const auto bytes = readFile(testsupport::sourceDir() / c.path);
        // Our WAV files as written; the Vorbis ones as the mixer decodes them.
        if (fs::path(c.path).extension() == ".wav")
            EXPECT_TRUE(endsAtRest(wavSamples(bytes), 22050));
        else
            EXPECT_TRUE(endsAtRest(decodedLeft(bytes), 44100));
    }
    EXPECT_GE(oneShots, 90);
}

// Running the generator again gives every sound file byte for byte (voices need espeak-ng, which
// scripts/setup installs for the tool).
TEST(SoundTable, RegenerationRepeatsEveryByte) {
    const fs::path tool = fs::current_path() / "assetgen";
    ASSERT_TRUE(fs::exists(tool)) << "assetgen is built next to the tests";
    const fs::path out = testsupport::freshTempDir("sound-regeneration");
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + tool.string() + "' '" + out.string() +
                            "' --only enginesounds,sfx,voices,music > '" + (out / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "assetgen failed; see " << (out / "log.txt");
    for (const Clip& c : clips()) {
        SCOPED_TRACE(c.path);
        const std::string rel = c.path.substr(std::string("assets/").size());
        EXPECT_TRUE(readFile(out / rel) == readFile(testsupport::sourceDir() / c.path)) << "differs from the committed file";
    }
}

namespace soundtable {

using testsupport::DiskAudio;
using testsupport::playingDevice;
using testsupport::rawSamples;

std::shared_ptr<platform::Sound> clipSound(const std::string& path) {
    return platform::Sound::fromBytes(readFile(testsupport::sourceDir() / path));
}

// What the mixer hands the driver, from the moment it is hooked in until its room is full: read it
// once the device is closed.
struct OutputCapture {
    explicit OutputCapture(double seconds) : samples(static_cast<std::size_t>(seconds * 44100) * 2) {}
    std::vector<std::int16_t> samples;
    std::size_t size = 0;
    static void SDLCALL hook(void* self, Uint8* stream, int len) {
        auto& c = *static_cast<OutputCapture*>(self);
        const std::size_t n = std::min(static_cast<std::size_t>(len) / 2, c.samples.size() - c.size);
        std::memcpy(c.samples.data() + c.size, stream, n * 2);
        c.size += n;
    }
};

} // namespace soundtable

// A moment of play: the title music at half volume, then a shot, a blast, the pilot, a pick-up and
// a scream over it, each started once the music has played to its cue; once they are over the music
// is stopped. What reaches the driver is sound, not silence, no sample sits at full scale, and the
// music stopped mid-wave still meets the silence after it at rest.
TEST(SoundTable, AScriptedMixThroughTheRealMixerIsAudibleAndUnclipped) {
    const fs::path file = testsupport::freshTempDir("sound-mix") / "mix.raw";
    std::vector<std::int16_t> mixed;
    std::uint64_t stoppedAt = 0;
    {
        DiskAudio disk(file);
        ASSERT_TRUE(platform::AudioDevice::open());
        ASSERT_EQ(platform::AudioDevice::driverName(), "disk");
        // Cues far enough apart that no two clips start together even if this thread lags.
        const std::pair<double, const char*> cues[] = {{200, "assets/sounds/GunShot.wav"},
                                                       {700, "assets/sounds/Explosion2.wav"},
                                                       {1200, "assets/sounds/EnemyGunShot.wav"},
                                                       {1700, "assets/sounds/PilotOrdersSir.wav"},
                                                       {2200, "assets/sounds/Pickup.wav"},
                                                       {2700, "assets/sounds/FemaleScream.wav"}};
        // Decoded before the music starts, so a slow decode cannot let the mix run past a cue.
        std::vector<std::shared_ptr<platform::Sound>> sounds;
        for (const auto& cue : cues) sounds.push_back(clipSound(cue.second));
        const auto music = clipSound("assets/music/Hail.wav")->play(0.0, 0, platform::SoundTransform(0.5, 0.0));
        ASSERT_NE(music, nullptr);
        std::vector<std::shared_ptr<platform::SoundChannel>> playing;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::size_t next = 0;
        const auto effectsPlay = [&] {
            return std::any_of(playing.begin(), playing.end(), [](const auto& ch) { return ch->playing(); });
        };
        while ((next < std::size(cues) || music->position() < 3500 || effectsPlay()) &&
               std::chrono::steady_clock::now() < deadline) {
            platform::AudioDevice::update();
            if (next < std::size(cues) && music->position() >= cues[next].first) {
                playing.push_back(sounds[next]->play());
                ASSERT_NE(playing.back(), nullptr);
                ++next;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(next, std::size(cues));
        EXPECT_FALSE(effectsPlay());
        stoppedAt = platform::AudioDevice::mixStats().frames;
        music->stop();
        // The fade and some silence after it reach the file before the device closes.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        platform::AudioDevice::update();
    }
    mixed = rawSamples(file);
    const auto ending = testsupport::endingAfter(mixed, stoppedAt);
    if (ending)
        std::printf("music stopped: last samples before silence %d, largest step %d, level before %d\n",
                    ending->last, ending->largestStep, ending->peakBefore);
    EXPECT_TRUE(testsupport::endsAtRest(ending)) << "the music stopped at frame " << stoppedAt;
    ASSERT_GT(mixed.size(), 44100u * 2 * 3) << "less than three seconds reached the driver";
    double sum = 0;
    int atFullScale = 0;
    for (std::int16_t v : mixed) {
        sum += static_cast<double>(v) * v;
        atFullScale += v >= 32767 || v <= -32767;
    }
    const double rmsDb = 20 * std::log10(std::sqrt(sum / static_cast<double>(mixed.size())) / 32768.0);
    EXPECT_GT(rmsDb, -40.0) << "the mix is (nearly) silent";
    EXPECT_EQ(atFullScale, 0) << "samples clipped";
}

// The loudest moment the game can make, at full master volume: every channel starting in the same
// mixer block with the news music, the big blast and all four explosions, a rocket, the player's
// shot and four gunmen firing together, the hits, and the loudest cries and voice lines. Through
// the real mixer, running as fast as it can, it comes out limited, not clipped: nothing at full
// scale, and nothing clamped inside the mixer on the way.
TEST(SoundTable, TheLoudestBurstComesOutLimitedNotClipped) {
    const std::vector<std::string> burst = {
        "music/NewsFlash",       "sounds/MegaExplosion", "sounds/Explosion1",   "sounds/Explosion2",
        "sounds/Explosion3",     "sounds/Explosion4",    "sounds/RocketLaunch", "sounds/GunShot",
        "sounds/EnemyGunShot",   "sounds/EnemyGunShot",  "sounds/EnemyGunShot", "sounds/EnemyGunShot",
        "sounds/FleshHit",       "sounds/Squish",        "sounds/GorySquish",   "sounds/Splat",
        "sounds/MetalClank",     "sounds/Thud",          "sounds/Reload",       "sounds/PlayerDie",
        "sounds/FemaleScream",   "sounds/Arrgghh",       "sounds/BankerDie",    "sounds/ClericDie",
        "sounds/MilitantYell",   "sounds/NiqabiWarCry",  "sounds/EvilLaugh",    "sounds/WantSome",
        "sounds/PilotOrdersSir", "sounds/StartGrowl",    "sounds/YeeHaa",       "sounds/Chihuahua"};
    ASSERT_EQ(burst.size(), static_cast<std::size_t>(platform::AudioDevice::kChannels));
    OutputCapture capture(4.0);
    platform::AudioDevice::MixStats stats;
    {
        DiskAudio disk("/dev/null", "0");
        ASSERT_TRUE(platform::AudioDevice::open());
        ASSERT_EQ(platform::AudioDevice::driverName(), "disk");
        std::vector<std::shared_ptr<platform::Sound>> sounds;
        for (const std::string& clip : burst) sounds.push_back(clipSound("assets/" + clip + ".wav"));
        const SDL_AudioDeviceID device = playingDevice();
        ASSERT_NE(device, 0u);
        std::vector<std::shared_ptr<platform::SoundChannel>> channels;
        // Held between two blocks, so every channel starts at the same sample, the first captured.
        SDL_LockAudioDevice(device);
        const platform::AudioDevice::MixStats before = platform::AudioDevice::mixStats();
        for (const auto& sound : sounds) channels.push_back(sound->play());
        Mix_SetPostMix(OutputCapture::hook, &capture);
        SDL_UnlockAudioDevice(device);
        for (const auto& ch : channels) ASSERT_NE(ch, nullptr);
        // Until every effect and voice is over; the music then stops.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (
            std::any_of(channels.begin() + 1, channels.end(), [](const auto& ch) { return ch->playing(); }) &&
            std::chrono::steady_clock::now() < deadline) {
            platform::AudioDevice::update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        channels.front()->stop();
        stats = platform::AudioDevice::mixStats();
        Mix_SetPostMix(nullptr, nullptr);
        // Nothing before the burst came near the limiter.
        EXPECT_EQ(before.limitedFrames, 0u);
    }
    const std::vector<std::int16_t> mixed(capture.samples.begin(),
                                          capture.samples.begin() + static_cast<std::ptrdiff_t>(capture.size));
    int atFullScale = 0, runs = 0, peak = 0;
    int run[2] = {0, 0}; // along each side: the samples are interleaved left, right
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        const int v = mixed[i];
        peak = std::max(peak, std::abs(v));
        const bool full = v >= 32767 || v <= -32767;
        atFullScale += full;
        int& side = run[i % 2];
        side = full ? side + 1 : 0;
        runs += side == 3;
    }
    RecordProperty("sum_peak", stats.sumPeak);
    RecordProperty("peak", peak);
    RecordProperty("limited_frames", static_cast<int>(stats.limitedFrames));
    std::printf("burst: the sum peaked at %.2f of full scale; out %d (%.2f dBFS), %llu frames limited, "
                "%d samples at full scale, %d runs\n",
                stats.sumPeak / 32768.0, peak, db(peak / 32768.0),
                static_cast<unsigned long long>(stats.limitedFrames), atFullScale, runs);
    ASSERT_EQ(mixed.size(), capture.samples.size()) << "less than four seconds reached the driver";
    EXPECT_GT(stats.sumPeak, 32767) << "the burst is not loud enough to test the limiter";
    EXPECT_EQ(stats.clampedSamples, 0u);
    EXPECT_EQ(stats.peak, peak);
    EXPECT_LT(peak, 32767);
    EXPECT_EQ(atFullScale, 0);
    EXPECT_EQ(runs, 0);
}
