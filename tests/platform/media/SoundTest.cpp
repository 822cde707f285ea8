#include "platform/media/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/EmbeddedResources.h"
#include "platform/PlatformError.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/events/Event.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/ByteArray.h"
#include "support/MixCapture.h"
#include "support/NewCounter.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"
#include "support/TraceCapture.h"
#include "support/Wav.h"

using namespace platform;
using testsupport::levelWav;
using testsupport::makeWav;
using testsupport::PlatformHarness;
using testsupport::TraceCapture;

namespace {

// Counts "soundComplete" events of a channel and the thread they arrive on.
struct CompletionLog {
    int count = 0;
    std::thread::id thread;
    void listen(SoundChannel& channel) {
        channel.addEventListener(Event::SOUND_COMPLETE, EventListener([this](Event& e) {
                                     EXPECT_EQ(e.type, "soundComplete");
                                     ++count;
                                     thread = std::this_thread::get_id();
                                 }));
    }
};

// Every test starts and ends with the device closed, so each one opens it as it needs.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { AudioDevice::close(); }
    void TearDown() override { AudioDevice::close(); }
};

} // namespace

// --- decoding ---------------------------------------------------------------------------------

TEST_F(SoundTest, DecodesWavBytesAndKnowsItsLength) {
    EXPECT_DOUBLE_EQ(Sound::fromBytes(levelWav(100))->length(), 100.0);
    // Converted to the mixer's 44100 Hz stereo on loading.
    const auto mono = Sound::fromBytes(makeWav(2205, 22050, 1, [](int f, int) { return std::int16_t(f); }));
    EXPECT_NEAR(mono->length(), 100.0, 1.0);
    EXPECT_TRUE(AudioDevice::isOpen()); // opened on first use

    const auto typing = EmbeddedResources::get("__ASSET__:sound_flixkit_addons_text_TypeSound");
    ASSERT_FALSE(typing.empty());
    EXPECT_NEAR(Sound::fromBytes(typing)->length(), 30.0, 1.0);
}

TEST_F(SoundTest, UndecodableBytesAreRefusedAndLeaveAnEmptySound) {
    const std::vector<std::uint8_t> garbage = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E'};
    EXPECT_THROW(Sound::fromBytes(garbage), PlatformError);
    EXPECT_THROW(Sound::fromBytes({}), PlatformError);

    TraceCapture capture;
    ByteArray bytes(std::vector<std::uint8_t>{0, 0, 'x', 'y', 'z', 9, 9});
    bytes.setPosition(2);
    Sound sound;
    sound.loadCompressedDataFromByteArray(bytes, 3);
    EXPECT_TRUE(sound.empty());
    EXPECT_EQ(sound.length(), 0.0);
    EXPECT_EQ(bytes.position(), 5u);
    EXPECT_TRUE(capture.contains("[Sound] The sound data could not be decoded"));
    EXPECT_EQ(sound.play(), nullptr);
}

// Data too short to be a sound file never reach the mixer, whose error path would leak them.
TEST_F(SoundTest, DataShorterThanAnyHeaderAreRefusedBeforeDecoding) {
    const std::vector<std::string> prefixes = {"RIFF", "OggS", std::string("RIFF\x04\0\0\0WAV", 11),
                                               "ID3",  "FORM", "\xFF\xFB"};
    for (const std::string& prefix : prefixes) {
        for (std::size_t n = 1; n < AudioDevice::kMinSoundBytes; ++n) {
            std::vector<std::uint8_t> bytes(prefix.begin(), prefix.end());
            bytes.resize(n, 0);
            try {
                AudioDevice::decode(bytes);
                ADD_FAILURE() << n << " bytes decoded";
            } catch (const PlatformError& e) {
                EXPECT_STREQ(e.what(), "the sound data are too short to be a sound file");
            }
        }
    }
}

// A chunk size running past the end is refused before the mixer allocates what it says.
TEST_F(SoundTest, AWavChunkRunningPastTheEndIsRefused) {
    std::vector<std::uint8_t> wav = levelWav(10);
    const auto data = std::search(wav.begin(), wav.end(), std::begin("data"), std::end("data") - 1);
    ASSERT_NE(data, wav.end());
    const std::vector<std::uint8_t> huge = {0x00, 0x00, 0xFF, 0xFF};
    std::copy(huge.begin(), huge.end(), data + 4);
    try {
        AudioDevice::decode(wav);
        ADD_FAILURE() << "decoded";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "the sound data are damaged: a chunk runs past the end");
    }
    EXPECT_NO_THROW(AudioDevice::decode(levelWav(10)));
}

// 16-bit sounds at the mixer's rate or half of it are converted without the mixer: the source
// frames stay as they are, a mono sound plays the same on both sides, and what lies between the
// source frames follows the mixer's own conversion closely. Other rates still go to the mixer.
TEST_F(SoundTest, SoundsAtHalfTheMixersRateAreDoubledAsTheMixerWould) {
    ASSERT_TRUE(AudioDevice::open());
    const auto tone = [](int frame, int channel) {
        const double hz = channel == 0 ? 1000.0 : 4410.0;
        return static_cast<std::int16_t>(
            std::lround(20000.0 * std::sin(2 * 3.14159265358979 * hz * frame / 22050)));
    };
    struct Case {
        int rate, channels;
    };
    for (const Case c : {Case{22050, 1}, Case{22050, 2}, Case{44100, 1}, Case{32000, 2}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        constexpr int kFrames = 2205;
        const auto wav = makeWav(kFrames, c.rate, c.channels, tone);
        const auto pcm = AudioDevice::decode(wav);

        // The mixer's conversion of the same samples.
        SDL_AudioSpec layout{};
        Uint8* raw = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &layout,
                                 &raw, &length),
                  nullptr);
        SDL_AudioCVT cvt{};
        ASSERT_GE(SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_S16SYS,
                                    PcmData::kChannels, PcmData::kRate),
                  0);
        std::vector<Uint8> work(std::size_t{length} * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(work.data(), raw, length);
        SDL_FreeWAV(raw);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
        const auto* mixer = reinterpret_cast<const std::int16_t*>(work.data());
        ASSERT_EQ(pcm->samples.size(), static_cast<std::size_t>(cvt.len_cvt) / 2);

        int furthest = 0;
        for (std::size_t i = 0; i < pcm->samples.size(); ++i)
            furthest = std::max(furthest, std::abs(pcm->samples[i] - mixer[i]));
        EXPECT_LE(furthest, c.rate == 32000 ? 0 : c.rate == 44100 ? 1 : 80);
        if (c.rate != 22050) continue;
        for (int f = 0; f < kFrames; ++f)
            for (int side = 0; side < PcmData::kChannels; ++side) {
                ASSERT_EQ(pcm->samples[static_cast<std::size_t>(4 * f + side)],
                          tone(f, c.channels == 2 ? side : 0))
                    << "frame " << f;
            }
    }
}

// Only plain files take the device's own conversion: a block alignment other than one frame of
// samples, or a RIFF size that is not the file's, goes to SDL's loader, which refuses these; the
// same file with its header right is converted by the device (its source frames kept exactly).
TEST_F(SoundTest, OnlyPlainWavFilesAreConvertedByTheDeviceItself) {
    ASSERT_TRUE(AudioDevice::open());
    const auto ramp = [](int f, int) { return static_cast<std::int16_t>(f * 7 - 5000); };
    const auto plain = makeWav(2205, 22050, 1, ramp);
    const auto pcm = AudioDevice::decode(plain);
    ASSERT_EQ(pcm->frames(), 4410u);
    for (int f = 0; f < 2205; ++f) ASSERT_EQ(pcm->samples[static_cast<std::size_t>(4 * f)], ramp(f, 0)) << f;

    struct Case {
        const char* what;
        std::size_t offset; // of the little-endian field in the file
        std::uint32_t value;
        int bytes;
    };
    constexpr std::size_t kRiffSize = 4, kBlockAlign = 32;
    for (const Case c :
         {Case{"block alignment 0", kBlockAlign, 0, 2}, Case{"block alignment 7", kBlockAlign, 7, 2},
          Case{"block alignment 64", kBlockAlign, 64, 2}, Case{"RIFF size 20", kRiffSize, 20, 4}}) {
        SCOPED_TRACE(c.what);
        auto wav = plain;
        for (int i = 0; i < c.bytes; ++i)
            wav[c.offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
        try {
            AudioDevice::decode(wav);
            ADD_FAILURE() << "decoded";
        } catch (const PlatformError& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

TEST_F(SoundTest, LoadsFromAByteArrayAtItsPosition) {
    const auto wav = levelWav(50);
    std::vector<std::uint8_t> padded = {7, 7, 7};
    padded.insert(padded.end(), wav.begin(), wav.end());
    padded.push_back(7);
    ByteArray bytes(padded);
    bytes.setPosition(3);
    Sound sound;
    sound.loadCompressedDataFromByteArray(bytes, wav.size());
    EXPECT_DOUBLE_EQ(sound.length(), 50.0);
    EXPECT_EQ(bytes.position(), 3 + wav.size());
}

// --- channels on the virtual clock (headless) -------------------------------------------------

TEST_F(SoundTest, HeadlessChannelsFollowTheVirtualClockAndCompleteOnceBeforeTheFrame) {
    PlatformHarness harness;
    const auto sound = Sound::fromBytes(levelWav(100));
    std::vector<std::string> order;
    harness.stage().addEventListener(Event::ENTER_FRAME,
                                     EventListener([&](Event&) { order.push_back("frame"); }));

    const auto channel = sound->play();
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->playing());
    EXPECT_EQ(channel->position(), 0.0);
    EXPECT_EQ(AudioDevice::activeChannels(), 1);
    CompletionLog log;
    log.listen(*channel);
    channel->addEventListener(Event::SOUND_COMPLETE,
                              EventListener([&](Event&) { order.push_back("complete"); }));

    harness.step(3);
    EXPECT_EQ(channel->position(), 50.0);
    harness.step(2); // 83 ms
    EXPECT_EQ(log.count, 0);
    EXPECT_TRUE(channel->playing());
    harness.step(1); // 100 ms: the end
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.thread, std::this_thread::get_id());
    EXPECT_EQ(order,
              (std::vector<std::string>{"frame", "frame", "frame", "frame", "frame", "complete", "frame"}));
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(channel->position(), 100.0);
    EXPECT_EQ(AudioDevice::activeChannels(), 0);
    harness.step(10);
    EXPECT_EQ(log.count, 1);
}

TEST_F(SoundTest, LoopsRepeatFromTheStartTime) {
    PlatformHarness harness;
    const auto sound = Sound::fromBytes(levelWav(100));
    // From 40 ms: 60 ms per pass, three passes.
    const auto channel = sound->play(40.0, 2);
    ASSERT_NE(channel, nullptr);
    CompletionLog log;
    log.listen(*channel);
    EXPECT_EQ(channel->position(), 40.0);
    harness.step(3); // 50 ms in: the second pass, 50 - 60 + 40
    EXPECT_NEAR(channel->position(), 90.0, 1e-9);
    harness.step(1); // 66 ms
    EXPECT_NEAR(channel->position(), 46.0, 1e-9);
    harness.step(6); // 166 ms
    EXPECT_EQ(log.count, 0);
    harness.step(1); // 183 ms: past 180
    EXPECT_EQ(log.count, 1);

    // Negative counts play once; a start at or past the end completes at the next frame.
    CompletionLog once, past;
    const auto a = sound->play(0.0, -5);
    const auto b = sound->play(500.0);
    ASSERT_TRUE(a && b);
    once.listen(*a);
    past.listen(*b);
    EXPECT_EQ(b->position(), 100.0);
    harness.step(1);
    EXPECT_EQ(past.count, 1);
    EXPECT_EQ(once.count, 0);
    harness.step(5);
    EXPECT_EQ(once.count, 1);
}

TEST_F(SoundTest, AStoppedChannelNeverCompletes) {
    PlatformHarness harness;
    const auto sound = Sound::fromBytes(levelWav(100));
    const auto channel = sound->play();
    CompletionLog log;
    log.listen(*channel);
    harness.step(2);
    channel->stop();
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(channel->position(), 33.0);
    harness.step(20);
    EXPECT_EQ(log.count, 0);
    EXPECT_EQ(channel->position(), 33.0);
    channel->stop(); // twice is harmless

    // Two channels end in the same frame; the first one's listener stops the second, whose end
    // was already noticed: it is not reported.
    const auto first = sound->play();
    const auto second = sound->play();
    CompletionLog secondLog;
    secondLog.listen(*second);
    first->addEventListener(Event::SOUND_COMPLETE, EventListener([&](Event&) { second->stop(); }));
    harness.step(6);
    EXPECT_EQ(secondLog.count, 0);
    EXPECT_EQ(AudioDevice::activeChannels(), 0);
}

TEST_F(SoundTest, CompletionsArriveInTheirFramesAfterAListenerFails) {
    PlatformHarness harness;
    const auto sound = Sound::fromBytes(levelWav(50));
    const auto failing = sound->play();
    ASSERT_NE(failing, nullptr);
    failing->addEventListener(Event::SOUND_COMPLETE, EventListener([](Event&) { throw PlatformError("boom"); }));
    EXPECT_THROW(harness.step(4), PlatformError);

    // A listener that starts a sound ending at once: that end comes in the next frame, not this one.
    const auto next = sound->play();
    CompletionLog nextLog, atOnceLog;
    nextLog.listen(*next);
    std::shared_ptr<SoundChannel> atOnce;
    next->addEventListener(Event::SOUND_COMPLETE, EventListener([&](Event&) {
                               atOnce = sound->play(500.0);
                               atOnceLog.listen(*atOnce);
                           }));
    for (int i = 0; i < 10 && nextLog.count == 0; ++i) harness.step(1);
    EXPECT_EQ(nextLog.count, 1);
    ASSERT_NE(atOnce, nullptr);
    EXPECT_EQ(atOnceLog.count, 0);
    harness.step(1);
    EXPECT_EQ(atOnceLog.count, 1);
}

TEST_F(SoundTest, TransformsSetVolumeAndPanAndShowInThePeaks) {
    PlatformHarness harness;
    const auto sound = Sound::fromBytes(levelWav(100, 16384));
    const auto plain = sound->play();
    EXPECT_EQ(plain->get_soundTransform(), SoundTransform(1.0, 0.0));
    EXPECT_NEAR(plain->leftPeak(), 0.5, 1e-9);
    EXPECT_NEAR(plain->rightPeak(), 0.5, 1e-9);

    const auto channel = sound->play(0.0, 0, SoundTransform(0.8, 0.5));
    EXPECT_EQ(channel->get_soundTransform(), SoundTransform(0.8, 0.5));
    EXPECT_NEAR(channel->leftPeak(), 0.5 * 0.8 * 0.5, 1e-9);
    EXPECT_NEAR(channel->rightPeak(), 0.5 * 0.8, 1e-9);
    channel->set_soundTransform(SoundTransform(0.5, -1.0));
    EXPECT_NEAR(channel->leftPeak(), 0.25, 1e-9);
    EXPECT_EQ(channel->rightPeak(), 0.0);
    // Out of range values are kept and clamped where they apply.
    channel->set_soundTransform(SoundTransform(3.0, -7.0));
    EXPECT_EQ(channel->get_soundTransform().volume, 3.0);
    EXPECT_NEAR(channel->leftPeak(), 0.5, 1e-9);
    channel->stop();
    EXPECT_EQ(channel->leftPeak(), 0.0);
}

TEST_F(SoundTest, PlaysAtMostTheChannelCountAtOnce) {
    PlatformHarness harness;
    const auto sound = Sound::fromBytes(levelWav(100));
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < AudioDevice::kChannels; ++i) channels.push_back(sound->play());
    EXPECT_TRUE(std::all_of(channels.begin(), channels.end(), [](const auto& c) { return c != nullptr; }));
    EXPECT_EQ(sound->play(), nullptr);
    channels[5]->stop();
    EXPECT_NE(sound->play(), nullptr);
    harness.step(6); // all ended: every channel is free again
    EXPECT_NE(sound->play(), nullptr);
}

TEST_F(SoundTest, ThePlatformLoadsSoundAssetsAndTakesItsLoaderOutAtShutdown) {
    const auto root = testsupport::freshTempDir("sound-assets");
    std::filesystem::create_directories(root / "assets/sounds");
    const auto wav = levelWav(250);
    std::ofstream(root / "assets/sounds/Beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(root / "assets/manifest.json")
        << R"({"assets": [{"id": "Beep", "path": "assets/sounds/Beep.wav", "type": "sound"}]})";
    Assets::init(root / "assets/manifest.json");
    TraceCapture capture;
    {
        PlatformHarness harness;
        const auto beep = Assets::getSound("Beep");
        ASSERT_NE(beep, nullptr);
        EXPECT_DOUBLE_EQ(beep->length(), 250.0);

        Sound streamed;
        streamed.load("assets/sounds/Beep.wav");
        EXPECT_DOUBLE_EQ(streamed.length(), 250.0);
        streamed.load("../outside.wav");
        EXPECT_TRUE(streamed.empty());
        const auto& traces = harness.traces();
        EXPECT_NE(std::find(traces.begin(), traces.end(), "[Sound] There is no sound at \"../outside.wav\""),
                  traces.end());
    }
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(Assets::getSound("Beep", false), nullptr);
    EXPECT_TRUE(capture.contains("No sound loader is registered"));
    Assets::reset();
    std::filesystem::remove_all(root);
}

// --- the device -------------------------------------------------------------------------------

namespace {

// Selects an SDL audio driver for the next opening of the device, and puts things back.
struct DriverChoice {
    explicit DriverChoice(const char* driver) {
        AudioDevice::close();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    ~DriverChoice() {
        AudioDevice::close();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
};

// Waits (really) until pred holds, calling AudioDevice::update() meanwhile.
bool waitFor(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        AudioDevice::update();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace

TEST_F(SoundTest, FallsBackToTheDummyDriverAndRunsSilent) {
    TraceCapture capture;
    DriverChoice choice("no-such-audio-driver");
    ASSERT_TRUE(AudioDevice::open());
    EXPECT_EQ(AudioDevice::driverName(), "dummy");
    EXPECT_TRUE(AudioDevice::silent());
    EXPECT_TRUE(capture.contains("[Sound] The audio device cannot be opened"));
    EXPECT_TRUE(capture.contains("the game runs silent"));

    // Silent sounds still keep time by the clock and complete.
    const auto sound = Sound::fromBytes(levelWav(20));
    const auto channel = sound->play();
    ASSERT_NE(channel, nullptr);
    CompletionLog log;
    log.listen(*channel);
    EXPECT_TRUE(waitFor([&] { return log.count > 0; }));
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(channel->position(), 20.0);
}

namespace {

// The disk driver writing to /dev/null, 1 ms per block of about 23 ms: a real, live mixer without a
// sound card, some twenty times faster than real time.
struct FastDiskDriver : DriverChoice {
    // The driver waits delayMs after each 1024-frame buffer: 1 ms runs the mix about twenty times
    // faster than real time, 20 ms about at real time.
    explicit FastDiskDriver(const char* delayMs = "1") : DriverChoice("disk") {
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", delayMs, 1);
    }
    ~FastDiskDriver() {
        AudioDevice::close();
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

// The loudest left and right samples of what the mixer has output.
struct MixCapture {
    std::atomic<int> left{0};
    std::atomic<int> right{0};
    static void SDLCALL hook(void* self, Uint8* stream, int len) {
        auto* capture = static_cast<MixCapture*>(self);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        for (int i = 0; i + 1 < len / 2; i += 2) {
            capture->left = std::max(capture->left.load(), std::abs(static_cast<int>(samples[i])));
            capture->right = std::max(capture->right.load(), std::abs(static_cast<int>(samples[i + 1])));
        }
    }
};

} // namespace

TEST_F(SoundTest, LiveChannelsCountMixedAudioAndReportTheirEndOnTheMainThread) {
    // Paced near real time, so a busy machine still lets this thread see the clip between its
    // start and its end.
    FastDiskDriver disk("20");
    ASSERT_TRUE(AudioDevice::open());
    ASSERT_EQ(AudioDevice::driverName(), "disk");
    EXPECT_FALSE(AudioDevice::silent());

    const auto sound = Sound::fromBytes(levelWav(1000));
    const auto channel = sound->play();
    ASSERT_NE(channel, nullptr);
    CompletionLog log;
    log.listen(*channel);
    // The end is sent only by update(), on the thread that calls it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    double last = channel->position();
    bool advanced = false;
    while (channel->position() < 1000.0 && std::chrono::steady_clock::now() < deadline) {
        const double now = channel->position();
        EXPECT_GE(now, last);
        advanced = advanced || (now > 0.0 && now < 1000.0);
        last = now;
    }
    EXPECT_TRUE(advanced);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(log.count, 0);
    ASSERT_TRUE(waitFor([&] { return log.count > 0; }));
    EXPECT_EQ(log.thread, std::this_thread::get_id());
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(channel->position(), 1000.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    AudioDevice::update();
    EXPECT_EQ(log.count, 1);

    // Stopped while playing: no report, and the mixer channel is free again.
    const auto looping = sound->play(0.0, 1000000);
    CompletionLog stoppedLog;
    stoppedLog.listen(*looping);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    looping->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    AudioDevice::update();
    EXPECT_EQ(stoppedLog.count, 0);
    EXPECT_EQ(AudioDevice::activeChannels(), 0);
}

TEST_F(SoundTest, LiveChannelsMixWithTheirVolumeAndPan) {
    FastDiskDriver disk;
    ASSERT_TRUE(AudioDevice::open());
    const auto sound = Sound::fromBytes(levelWav(100, 16000));

    const auto mixOf = [&](const SoundTransform& t) {
        MixCapture capture;
        Mix_SetPostMix(MixCapture::hook, &capture);
        const auto channel = sound->play(0.0, 0, t);
        CompletionLog log;
        log.listen(*channel);
        EXPECT_TRUE(waitFor([&] { return log.count > 0; }));
        Mix_SetPostMix(nullptr, nullptr);
        return std::make_pair(capture.left.load(), capture.right.load());
    };
    const auto [fullL, fullR] = mixOf(SoundTransform());
    EXPECT_NEAR(fullL, 16000, 200);
    EXPECT_NEAR(fullR, 16000, 200);
    const auto [leftL, leftR] = mixOf(SoundTransform(0.5, -1.0));
    EXPECT_NEAR(leftL, 8000, 200);
    EXPECT_EQ(leftR, 0);
    const auto [halfL, halfR] = mixOf(SoundTransform(1.0, 0.5));
    EXPECT_NEAR(halfL, 8000, 200);
    EXPECT_NEAR(halfR, 16000, 200);
}

// Voices go into the mix with headroom and come out at their own level through a limiter: seven
// voices at 20000 at once, over four times full scale, come out rounded off just under full scale
// with nothing clamped on the way; once they are over, a voice alone is untouched again.
TEST_F(SoundTest, LoudVoicesAtOnceAreLimitedUnderFullScaleAndQuietOnesPassUntouched) {
    FastDiskDriver disk;
    ASSERT_TRUE(AudioDevice::open());
    const auto loud = Sound::fromBytes(levelWav(300, 20000));
    const auto quiet = Sound::fromBytes(levelWav(100, 16000));
    const auto mixOf = [&](const std::shared_ptr<Sound>& sound, int voices) {
        MixCapture capture;
        Mix_SetPostMix(MixCapture::hook, &capture);
        std::vector<std::shared_ptr<SoundChannel>> channels;
        for (int i = 0; i < voices; ++i) channels.push_back(sound->play());
        EXPECT_TRUE(waitFor([&] {
            return std::none_of(channels.begin(), channels.end(),
                                [](const auto& ch) { return ch->playing(); });
        }));
        Mix_SetPostMix(nullptr, nullptr);
        return capture.left.load();
    };

    const int burst = mixOf(loud, 7);
    const AudioDevice::MixStats stats = AudioDevice::mixStats();
    EXPECT_LT(burst, 32767);
    EXPECT_GT(burst, 30000);
    EXPECT_EQ(stats.peak, burst);
    EXPECT_EQ(stats.clampedSamples, 0u);
    EXPECT_GT(stats.limitedFrames, 0u);

    // A second of quiet mixing gives the limiter's gain back entirely.
    ASSERT_TRUE(waitFor([&] { return AudioDevice::mixStats().frames > stats.frames + 44100; }));
    EXPECT_EQ(mixOf(quiet, 1), 16000);
    EXPECT_EQ(mixOf(loud, 1), 20000);
}

namespace soundtest_mix {

// The left samples of a capture from a mark on.
struct LeftFrom {
    const std::vector<std::int16_t>& mixed;
    std::uint64_t mark;
    int operator()(std::size_t k) const { return mixed[2 * (mark + k)]; }
};

// Runs `play` between two blocks of the mixer, so that what it starts or stops does so on the frame
// returned (the frames mixed so far).
std::uint64_t playBetweenBlocks(const std::function<void()>& play) {
    const SDL_AudioDeviceID device = testsupport::playingDevice();
    EXPECT_NE(device, 0u);
    SDL_LockAudioDevice(device);
    const std::uint64_t mark = AudioDevice::mixStats().frames;
    play();
    SDL_UnlockAudioDevice(device);
    return mark;
}

} // namespace soundtest_mix

// A stop ends the channel at once but fades what is heard: a level of 16000 falls to silence over
// 5 ms from the next block on instead of stepping to 0. A sound started in the same moment, whose
// data begin away from rest, rises over the same 5 ms, so the two cross without a step; the stopped
// one never completes.
TEST_F(SoundTest, AStoppedLiveChannelFadesOutAndOneStartedRightAfterRisesIn) {
    const auto file = testsupport::freshTempDir("sound-stop-fade") / "mix.raw";
    std::uint64_t mark = 0;
    {
        testsupport::DiskAudio disk(file, "1");
        ASSERT_TRUE(AudioDevice::open());
        const auto loud = Sound::fromBytes(levelWav(1000, 16000));
        const auto quiet = Sound::fromBytes(levelWav(200, 4000));
        const auto first = loud->play(0.0, 1000);
        ASSERT_NE(first, nullptr);
        CompletionLog log;
        log.listen(*first);
        ASSERT_TRUE(waitFor([&] { return first->position() > 50.0; }));
        double stoppedAt = 0;
        std::shared_ptr<SoundChannel> second;
        // Between two blocks, so the fade and the new sound start on the same frame.
        mark = soundtest_mix::playBetweenBlocks([&] {
            first->stop();
            stoppedAt = first->position();
            second = quiet->play();
        });
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(first->playing());
        ASSERT_TRUE(waitFor([&] { return !second->playing(); }));
        EXPECT_EQ(first->position(), stoppedAt);
        EXPECT_EQ(log.count, 0);
        EXPECT_EQ(AudioDevice::activeChannels(), 0);
    }
    const auto mixed = testsupport::rawSamples(file);
    const std::size_t fade = 44100 / 200, quietFrames = 44100 / 5;
    ASSERT_GE(mixed.size(), 2 * (mark + quietFrames));
    const soundtest_mix::LeftFrom left{mixed, mark};
    EXPECT_EQ(left(0), 16000);
    int largestStep = 0;
    for (std::size_t k = 1; k <= fade; ++k) {
        // Falling, but for the rounding of two voices by one of the bus's 8-unit steps.
        EXPECT_LE(left(k), left(k - 1) + 8) << k;
        largestStep = std::max(largestStep, std::abs(left(k - 1) - left(k)));
    }
    // A half cosine of 16000 over 220 frames steps by 16000 * pi / 440 at most.
    EXPECT_LE(largestStep, 130);
    for (std::size_t k = fade; k < quietFrames - fade; ++k) ASSERT_EQ(left(k), 4000) << k;
}

// Sounds are not cut into at either end: one whose data begin and end away from rest rises over its
// first 5 ms and fades over its last 5 ms, keeping its length; one that begins and ends at rest is
// heard exactly as its data are.
TEST_F(SoundTest, SoundsBeginningOrEndingMidWaveRiseAndFadeAndOnesAtRestAreHeardAsTheyAre) {
    const auto file = testsupport::freshTempDir("sound-ends") / "mix.raw";
    constexpr int kFrames = 4410;
    std::uint64_t midWave = 0, atRest = 0;
    {
        testsupport::DiskAudio disk(file, "1");
        ASSERT_TRUE(AudioDevice::open());
        const auto level = Sound::fromBytes(levelWav(100, 16000));
        const auto rested = Sound::fromBytes(makeWav(kFrames, 44100, 2, [](int f, int) {
            return static_cast<std::int16_t>(f == 0 || f == kFrames - 1 ? 0 : 16000);
        }));
        for (auto [sound, mark] : {std::pair{level, &midWave}, std::pair{rested, &atRest}}) {
            std::shared_ptr<SoundChannel> channel;
            *mark = soundtest_mix::playBetweenBlocks([&] { channel = sound->play(); });
            ASSERT_NE(channel, nullptr);
            ASSERT_TRUE(waitFor([&] { return !channel->playing(); }));
        }
        ASSERT_TRUE(waitFor([&] { return AudioDevice::mixStats().frames > atRest + 2 * kFrames; }));
    }
    const auto mixed = testsupport::rawSamples(file);
    ASSERT_GE(mixed.size(), 2 * (atRest + kFrames + 1));
    const std::size_t fade = 44100 / 200;

    const soundtest_mix::LeftFrom rising{mixed, midWave};
    EXPECT_EQ(rising(0), 0);
    int largestStep = 0;
    for (std::size_t k = 1; k <= fade; ++k) {
        EXPECT_GE(rising(k), rising(k - 1)) << k;
        EXPECT_LE(rising(kFrames - k), rising(kFrames - k - 1)) << k;
        largestStep =
            std::max({largestStep, rising(k) - rising(k - 1), rising(kFrames - k - 1) - rising(kFrames - k)});
    }
    EXPECT_LE(largestStep, 130);
    for (std::size_t k = fade; k + fade < kFrames; ++k) ASSERT_EQ(rising(k), 16000) << k;
    EXPECT_EQ(rising(kFrames - 1), 0); // the last frame, at the end of the fade
    EXPECT_EQ(rising(kFrames), 0);

    const soundtest_mix::LeftFrom kept{mixed, atRest};
    EXPECT_EQ(kept(0), 0);
    EXPECT_EQ(kept(1), 16000);
    EXPECT_EQ(kept(kFrames - 2), 16000);
    EXPECT_EQ(kept(kFrames - 1), 0);
}

// Closing the device while sounds play fades them out as a stop does before the mixer goes, and the
// capture ends in silence instead of mid-wave.
TEST_F(SoundTest, ClosingTheDeviceFadesOutWhatStillPlays) {
    const auto file = testsupport::freshTempDir("sound-close") / "mix.raw";
    {
        testsupport::DiskAudio disk(file, "1");
        ASSERT_TRUE(AudioDevice::open());
        const auto loud = Sound::fromBytes(levelWav(1000, 16000));
        const auto channel = loud->play(0.0, 1000);
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(waitFor([&] { return channel->position() > 50.0; }));
        AudioDevice::close();
        EXPECT_FALSE(channel->playing());
    }
    const auto mixed = testsupport::rawSamples(file);
    std::size_t last = mixed.size() / 2;
    while (last > 0 && mixed[2 * (last - 1)] == 0) --last;
    ASSERT_GT(last, 44100u / 20);
    EXPECT_LT(last, mixed.size() / 2) << "the capture ends mid-wave";
    const soundtest_mix::LeftFrom tail{mixed, last - 44100 / 20};
    int largestStep = 0;
    for (std::size_t k = 1; k < 44100 / 20; ++k)
        largestStep = std::max(largestStep, std::abs(tail(k) - tail(k - 1)));
    EXPECT_LE(largestStep, 130);
    EXPECT_LE(std::abs(tail(44100 / 20 - 1)), 16);
}

// A stop's fade keeps a mixer channel of its own: a play right after it, with every other sound
// still playing, gets a channel at once while the stopped one still fades out.
TEST_F(SoundTest, APlayRightAfterAStopFindsAChannelWhileTheOthersAreBusy) {
    const auto file = testsupport::freshTempDir("sound-busy") / "mix.raw";
    std::uint64_t mark = 0;
    {
        testsupport::DiskAudio disk(file, "1");
        ASSERT_TRUE(AudioDevice::open());
        const auto sound = Sound::fromBytes(levelWav(1000, 500));
        const auto silence = Sound::fromBytes(levelWav(1000, 0));
        std::vector<std::shared_ptr<SoundChannel>> channels;
        for (int i = 0; i < AudioDevice::kChannels; ++i) channels.push_back(sound->play(0.0, 1000));
        for (const auto& ch : channels) ASSERT_NE(ch, nullptr);
        EXPECT_EQ(sound->play(), nullptr);
        ASSERT_TRUE(waitFor([&] { return channels.back()->position() > 50.0; }));
        mark = soundtest_mix::playBetweenBlocks([&] {
            channels.back()->stop();
            channels.back() = silence->play(0.0, 1000);
        });
        ASSERT_NE(channels.back(), nullptr);
        EXPECT_TRUE(channels.back()->playing());
        EXPECT_EQ(AudioDevice::activeChannels(), AudioDevice::kChannels);
        ASSERT_TRUE(waitFor([&] { return AudioDevice::mixStats().frames > mark + 4410; }));
    }
    const auto mixed = testsupport::rawSamples(file);
    ASSERT_GE(mixed.size(), 2 * (mark + 4410));
    const soundtest_mix::LeftFrom left{mixed, mark};
    // Each voice of 500 goes into the bus as 62 (with its headroom) and comes out eight times that.
    EXPECT_EQ(left(0), 32 * 62 * 8);
    int largestStep = 0;
    for (std::size_t k = 1; k < 4410; ++k)
        largestStep = std::max(largestStep, std::abs(left(k) - left(k - 1)));
    EXPECT_LE(largestStep, 16);
    EXPECT_EQ(left(4409), 31 * 62 * 8);
}

TEST_F(SoundTest, AChannelLetGoIsPlayedAgainAsANewOne) {
    PlatformHarness harness;
    const auto sound = Sound::fromBytes(levelWav(100));
    auto first = sound->play(40.0, 1, SoundTransform(0.25, -1));
    harness.step(2);
    first->stop();
    const SoundChannel* const old = first.get();
    first = nullptr;

    // The released channel comes back with nothing of its last play: start, loops, transform, stop.
    const auto again = sound->play();
    EXPECT_EQ(again.get(), old);
    EXPECT_TRUE(again->playing());
    EXPECT_EQ(again->position(), 0.0);
    EXPECT_EQ(again->get_soundTransform().volume, 1.0);
    EXPECT_EQ(again->get_soundTransform().pan, 0.0);
    // One that is held is never taken.
    const auto other = sound->play();
    EXPECT_NE(other.get(), again.get());
    CompletionLog log;
    log.listen(*again);
    harness.step(5);
    EXPECT_EQ(log.count, 0);
    harness.step(1);
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(again->position(), 100.0);
}

namespace soundtest_alloc {

// Takes each completion as a sound object does: counts it and lets go of the channel's listener.
struct Releaser {
    int completions = 0;
    void onComplete(Event& e) {
        ++completions;
        e.target()->removeEventListener(Event::SOUND_COMPLETE,
                                        EventListener::method<&Releaser::onComplete>(this));
    }
};

} // namespace soundtest_alloc

// Once the device is open, any overlap of plays (up to every channel, and more that get none)
// takes channels, listener lists and entries made then, and each play still completes.
TEST_F(SoundTest, OverlappingPlaysUpToAndBeyondTheChannelCountNeedNoMemory) {
    PlatformHarness harness;
    const auto shortSound = Sound::fromBytes(levelWav(50));
    const auto longSound = Sound::fromBytes(levelWav(200));
    soundtest_alloc::Releaser releaser;
    const auto listener = EventListener::method<&soundtest_alloc::Releaser::onComplete>(&releaser);
    std::vector<std::shared_ptr<SoundChannel>> held;
    held.reserve(2 * AudioDevice::kChannels);
    // As in a running game, one event has been sent before: its dispatch made its scratch list.
    shortSound->play()->addEventListener(Event::SOUND_COMPLETE, listener);
    harness.step(5);
    ASSERT_EQ(releaser.completions, 1);
    releaser.completions = 0;

    const std::uint64_t before = testsupport::newCalls();
    int started = 0;
    int refused = 0;
    // Rounds of growing overlap, the last two beyond what the mixer plays at once; the long sounds
    // still play while the short ones of the next round start.
    for (const int count :
         {4, 20, AudioDevice::kChannels, AudioDevice::kChannels + 9, 3 * AudioDevice::kChannels}) {
        for (int i = 0; i < count; ++i) {
            auto ch = (i % 2 ? longSound : shortSound)->play();
            if (!ch) {
                ++refused;
                continue;
            }
            ++started;
            ch->addEventListener(Event::SOUND_COMPLETE, listener);
            held.push_back(std::move(ch));
        }
        harness.step(4);
        // Channels let go as a sound object lets go of them once they end.
        std::erase_if(held, [](const auto& ch) { return !ch->playing(); });
    }
    for (int f = 0; f < 20 && !held.empty(); ++f) {
        harness.step(1);
        std::erase_if(held, [](const auto& ch) { return !ch->playing(); });
    }
    harness.step(1);
    const std::uint64_t made = testsupport::newCalls() - before;

    EXPECT_EQ(made, 0u);
    EXPECT_EQ(releaser.completions, started);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(AudioDevice::activeChannels(), 0);
}
