#include "platform/media/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundHeader.h"

namespace platform {

namespace {

// The mix bus. The mixer adds voices in 16 bits and clamps every addition, so each voice goes in
// kBusHeadroom below its level: the game's loudest moments, every channel busy at full volume,
// still sum within range. A post effect
// then brings the sum back up by the same factor, so what is heard keeps its level, and a soft
// limiter rounds off whatever would still pass full scale.
constexpr float kBusHeadroom = 0.125f; // 18 dB
// The limiter leaves the sum alone up to the knee and bends it towards the ceiling above it, in
// fractions of full scale; the ceiling stays clear of full scale.
constexpr float kLimiterKnee = 0.8f;     // -1.9 dBFS
constexpr float kLimiterCeiling = 0.97f; // -0.26 dBFS
// How fast the limiter's gain comes back once the sum is quieter again: soon enough that the rest
// of the mix hardly dips after a loud hit, slow enough not to follow the waves of low sounds.
constexpr double kLimiterReleaseSeconds = 0.05;
// A voice is never cut off or begun mid-wave, which clicks. A stopped voice's gain falls to zero
// along a half cosine over this many frames (5 ms), and only then is its mixer channel halted; the
// same fade ends everything still heard when the device closes, and ends a sound whose data stop
// away from rest (over its last frames, so it keeps its length). A voice whose first frame is away
// from rest rises from silence along the mirror of that curve.
constexpr int kFadeFrames = PcmData::kRate / 200;
// A frame within this of zero on both sides is at rest: a step from silence to it, at -66 dBFS,
// is below anything heard. The game's own sounds begin and end at 0; music begins mid-wave.
constexpr int kRestLevel = 16;
// Mixer channels: as many again as can play, so that a stopped voice keeps its own through its fade
// while a new sound takes another.
constexpr int kMixerChannels = 2 * AudioDevice::kChannels;
// The longest close() waits for the audio thread to mix the fades to silence: a device that has
// stopped mixing meanwhile is closed anyway.
constexpr int kCloseFadeWaitMs = 250;

// What the mixer plays for one live channel. The chunk only points into the decoded samples (the
// mixer never frees it), which this voice keeps alive until the mixer has reported the channel
// finished: until then the audio thread may still read them.
struct Voice {
    Mix_Chunk chunk{};
    std::shared_ptr<const PcmData> pcm;
    std::atomic<std::uint64_t> mixedBytes{0};
    // Volume, pan and the bus headroom in one gain per side, set on the main thread and read by the
    // audio thread; applied in floating point, so volumes keep more than the mixer's 128 steps.
    std::atomic<float> left{kBusHeadroom};
    std::atomic<float> right{kBusHeadroom};
    // Frames of the stop's fade still to mix: -1 while playing, set by stop() on the main thread,
    // then counted down by the audio thread alone; 0 once silent, when collect() halts the channel.
    std::atomic<int> fadeLeft{-1};
    // Set before the mixer plays the voice, then read by the audio thread alone: the frames of the
    // rise from silence at the start (0 when the first frame is at rest), and the frame at which the
    // last loop's data end when they end away from rest (0 when they end at rest), for the fade
    // into it.
    std::uint64_t riseFrames = 0;
    std::uint64_t endFrame = 0;
    // Null once the channel was stopped: its end is then not reported.
    std::shared_ptr<SoundChannel> channel;
};

// Channels kept for playing again: as many as can be in use at once, all made when the device
// opens, so that playing a sound never needs a new one.
constexpr auto kMadeChannels = static_cast<std::size_t>(AudioDevice::kChannelsInUse);

struct State {
    bool open = false;
    bool failed = false;
    bool silent = false;
    std::string driver;

    // Mixer channels reserved by live channels, by mixer channel number. A number stays reserved
    // until the mixer's finished report for it has been taken from the queue, so a late report
    // can never be mistaken for the end of a newer sound on the same number.
    std::array<std::unique_ptr<Voice>, kMixerChannels> voices;
    // Playing channels, in the order they started.
    std::vector<std::shared_ptr<SoundChannel>> active;
    // Ended channels whose "soundComplete" is still to be sent, and the ones being sent by
    // update(): the two lists trade places there and keep their memory.
    std::vector<std::shared_ptr<SoundChannel>> deliveries;
    std::vector<std::shared_ptr<SoundChannel>> sending;
    // Voices whose channels have ended, for the next sounds started.
    std::vector<std::unique_ptr<Voice>> spareVoices;
    // Every channel made, up to a limit: one that nothing else holds any more is played again
    // instead of making a new one, so playing a sound needs no memory once a few exist.
    std::vector<std::shared_ptr<SoundChannel>> made;
    // The clock channels found ended by collect(), kept for its next call.
    std::vector<std::pair<double, std::shared_ptr<SoundChannel>>> due;

    // Filled by the audio thread; collect() trades it for `taken`, so neither list needs new
    // memory once both have grown.
    std::mutex finishedMutex;
    std::vector<int> finished;
    std::vector<int> taken;

    // Whether the asset loader installed by attach() is ours.
    bool loaderInstalled = false;

    // The limiter's state, touched only by the audio thread once the device is open, and what it
    // has done since then.
    struct Bus {
        float gain = 1.0f;
        float release = 0.0f; // per frame
        std::atomic<std::uint64_t> frames{0};
        std::atomic<std::uint64_t> clamped{0};
        std::atomic<std::uint64_t> limited{0};
        std::atomic<int> sumPeak{0};
        std::atomic<int> peak{0};
    } bus;

    ~State();
};

State& state() {
    static State s;
    return s;
}

void SDLCALL onChannelFinished(int channel) {
    State& s = state();
    const std::lock_guard lock(s.finishedMutex);
    s.finished.push_back(channel);
}

std::int16_t toSample(float v) {
    return static_cast<std::int16_t>(std::lrintf(std::clamp(v, -32768.0f, 32767.0f)));
}

// The gain of a 5 ms fade `frames` away from its silent end: a half cosine from 0 there up to 1 at
// kFadeFrames, level at both ends.
float fadeGain(std::uint64_t frames) {
    constexpr float kHalfTurn = 3.14159265f / kFadeFrames;
    return 0.5f -
           0.5f * std::cos(kHalfTurn * static_cast<float>(std::min<std::uint64_t>(frames, kFadeFrames)));
}

// A voice's effect, on the audio thread: counts what is mixed for its channel and applies its gains
// to the mixer's copy of the samples, with the rise at its start, the fade into the end of its data
// and a stop's fade where they fall in this block.
void SDLCALL mixVoice(int, void* stream, int len, void* udata) {
    if (len <= 0) return;
    auto* voice = static_cast<Voice*>(udata);
    const std::uint64_t first =
        voice->mixedBytes.fetch_add(static_cast<std::uint64_t>(len)) / PcmData::kBytesPerFrame;
    const float left = voice->left.load(std::memory_order_relaxed);
    const float right = voice->right.load(std::memory_order_relaxed);
    auto* samples = static_cast<std::int16_t*>(stream);
    const int count = len / static_cast<int>(sizeof(std::int16_t));
    const auto frames = static_cast<std::uint64_t>(count / 2);
    int fade = voice->fadeLeft.load(std::memory_order_relaxed);
    const std::uint64_t end = voice->endFrame;
    const bool rising = first < voice->riseFrames;
    const bool ending = end > 0 && first + frames + kFadeFrames >= end;
    if (fade < 0 && !rising && !ending) {
        for (int i = 0; i + 1 < count; i += 2) {
            samples[i] = toSample(static_cast<float>(samples[i]) * left);
            samples[i + 1] = toSample(static_cast<float>(samples[i + 1]) * right);
        }
        return;
    }
    std::uint64_t at = first;
    for (int i = 0; i + 1 < count; i += 2, ++at) {
        float ramp = 1.0f;
        if (at < voice->riseFrames) ramp = fadeGain(at);                         // 0 on the first frame
        if (end > at && end - at <= kFadeFrames) ramp *= fadeGain(end - at - 1); // 0 on the last
        if (fade >= 0) {
            // From 1 at the stop down to exactly 0.
            ramp *= fadeGain(static_cast<std::uint64_t>(fade));
            if (fade > 0) --fade;
        }
        samples[i] = toSample(static_cast<float>(samples[i]) * left * ramp);
        samples[i + 1] = toSample(static_cast<float>(samples[i + 1]) * right * ramp);
    }
    if (fade >= 0) voice->fadeLeft.store(fade, std::memory_order_relaxed);
}

// The bus's post effect, on the audio thread: undoes the headroom and limits. Up to the knee the
// sum passes unchanged; above it the wanted level bends smoothly towards the ceiling, which it
// never reaches. The gain needed for that is taken at once (so no sample passes the ceiling) and
// given back gradually, the same on both sides so the stereo picture holds.
void SDLCALL limitBus(int, void* stream, int len, void* udata) {
    if (len <= 0) return;
    auto& bus = *static_cast<State::Bus*>(udata);
    constexpr float kScale = 32768.0f;
    constexpr float kMakeUp = 1.0f / kBusHeadroom;
    constexpr float kRange = kLimiterCeiling - kLimiterKnee;
    auto* samples = static_cast<std::int16_t*>(stream);
    const int count = len / static_cast<int>(sizeof(std::int16_t));
    std::uint64_t clamped = 0, limited = 0;
    int sumPeak = 0, peak = 0;
    float gain = bus.gain;
    for (int i = 0; i + 1 < count; i += 2) {
        const int sum =
            std::max(std::abs(static_cast<int>(samples[i])), std::abs(static_cast<int>(samples[i + 1])));
        clamped += (samples[i] >= 32767 || samples[i] <= -32768) +
                   (samples[i + 1] >= 32767 || samples[i + 1] <= -32768);
        sumPeak = std::max(sumPeak, sum);
        const float left = static_cast<float>(samples[i]) * (kMakeUp / kScale);
        const float right = static_cast<float>(samples[i + 1]) * (kMakeUp / kScale);
        const float level = std::max(std::abs(left), std::abs(right));
        // Snapped home at the end: the exponential never quite gets there in floating point.
        gain = gain > 0.9999f ? 1.0f : gain + (1.0f - gain) * bus.release;
        if (level > kLimiterKnee) {
            const float wanted = kLimiterKnee + kRange * std::tanh((level - kLimiterKnee) / kRange);
            gain = std::min(gain, wanted / level);
        }
        limited += gain < 1.0f;
        samples[i] = toSample(left * gain * kScale);
        samples[i + 1] = toSample(right * gain * kScale);
        peak = std::max(
            {peak, std::abs(static_cast<int>(samples[i])), std::abs(static_cast<int>(samples[i + 1]))});
    }
    sumPeak = static_cast<int>(static_cast<float>(sumPeak) * kMakeUp);
    bus.gain = gain;
    bus.frames.fetch_add(static_cast<std::uint64_t>(count / 2), std::memory_order_relaxed);
    bus.clamped.fetch_add(clamped, std::memory_order_relaxed);
    bus.limited.fetch_add(limited, std::memory_order_relaxed);
    if (sumPeak > bus.sumPeak.load(std::memory_order_relaxed))
        bus.sumPeak.store(sumPeak, std::memory_order_relaxed);
    if (peak > bus.peak.load(std::memory_order_relaxed)) bus.peak.store(peak, std::memory_order_relaxed);
}

bool frameAtRest(const PcmData& pcm, std::size_t frame) {
    const std::int16_t* f = pcm.samples.data() + frame * PcmData::kChannels;
    return std::abs(f[0]) <= kRestLevel && std::abs(f[1]) <= kRestLevel;
}

void setGains(Voice& voice, const SoundTransform& t) {
    const double volume = t.clampedVolume() * kBusHeadroom;
    voice.left.store(static_cast<float>(volume * t.leftGain()), std::memory_order_relaxed);
    voice.right.store(static_cast<float>(volume * t.rightGain()), std::memory_order_relaxed);
}

double nowMs() {
    return static_cast<double>(Lib::getTimer());
}

void removeActive(State& s, const SoundChannel* ch) {
    const auto it = std::find_if(s.active.begin(), s.active.end(),
                                 [ch](const std::shared_ptr<SoundChannel>& a) { return a.get() == ch; });
    if (it != s.active.end()) s.active.erase(it);
}

bool openWith(State& s) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: SDL converts, so every decoded sound has the mixer's format.
    if (Mix_OpenAudioDevice(PcmData::kRate, AUDIO_S16SYS, PcmData::kChannels, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    s.driver = driver ? driver : "";
    s.silent = s.driver == "dummy";
    return true;
}

} // namespace

// The steps that reach into channels (the device is their friend, and so is this part of it).
struct AudioDevice::Impl {
    static void fadeAll(State& s);
    static void closeDevice(State& s);
    static void ended(State& s, const std::shared_ptr<SoundChannel>& ch);
    static void haltStopped(State& s);
    static void haltQuietest(State& s);
    static void collect(State& s);
};

namespace {

State::~State() {
    if (open) AudioDevice::Impl::closeDevice(*this);
}

} // namespace

// --- the device -------------------------------------------------------------------------------

bool AudioDevice::open() {
    State& s = state();
    if (s.open) return true;
    if (s.failed) return false;
    if (!openWith(s)) {
        trace(std::string("[Sound] The audio device cannot be opened (") + SDL_GetError() +
              "); the game runs silent");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openWith(s)) {
            trace(std::string("[Sound] No audio at all: ") + SDL_GetError());
            s.failed = true;
            return false;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kMixerChannels);
    // Volume and pan are the voices' own gains; the mixer adds them at full volume.
    Mix_Volume(-1, MIX_MAX_VOLUME);
    State::Bus& bus = s.bus;
    bus.gain = 1.0f;
    bus.release = static_cast<float>(1.0 - std::exp(-1.0 / (kLimiterReleaseSeconds * PcmData::kRate)));
    bus.frames = 0;
    bus.clamped = 0;
    bus.limited = 0;
    bus.sumPeak = 0;
    bus.peak = 0;
    if (!s.silent && Mix_RegisterEffect(MIX_CHANNEL_POST, limitBus, nullptr, &bus) == 0)
        trace(std::string("[Sound] The mix bus has no limiter: ") + Mix_GetError());
    {
        // At most one report or delivery per channel between two collections, as a rule.
        const std::lock_guard lock(s.finishedMutex);
        s.finished.reserve(kMixerChannels);
    }
    s.taken.reserve(kMixerChannels);
    s.due.reserve(kChannels);
    s.active.reserve(kChannels);
    // Ended channels wait here until update(): all the playing ones, and as many again that
    // started after an earlier collection in the same frame.
    s.deliveries.reserve(kChannelsInUse);
    s.sending.reserve(kChannelsInUse);
    Mix_ChannelFinished(onChannelFinished);
    s.open = true;
    prepare();
    return true;
}

void AudioDevice::prepare() {
    State& s = state();
    if (!s.open) return;
    if (s.made.capacity() < kMadeChannels) s.made.reserve(kMadeChannels);
    while (s.made.size() < kMadeChannels) {
        auto ch = std::make_shared<SoundChannel>(SoundChannel::Key(), nullptr, 0.0, 0, SoundTransform());
        // Room for the one completion listener a sound object gives each channel it plays on.
        ch->reserveListeners(Event::SOUND_COMPLETE, 1);
        s.made.push_back(std::move(ch));
    }
    EventDispatcher::reserveSpareEntries(kMadeChannels);
    // Headless and silent runs keep time by the clock and never use a voice.
    if (Lib::headless() || s.silent) return;
    std::size_t voices = s.spareVoices.size();
    for (const auto& v : s.voices)
        if (v) ++voices;
    if (s.spareVoices.capacity() < static_cast<std::size_t>(kMixerChannels))
        s.spareVoices.reserve(kMixerChannels);
    for (; voices < static_cast<std::size_t>(kMixerChannels); ++voices)
        s.spareVoices.push_back(std::make_unique<Voice>());
}

// Fades out every voice still heard, as a stop does, and waits (a block or two of the mixer, some
// tens of milliseconds) until the audio thread has mixed the fades to silence and one block after
// them, so the last thing the device plays is silence rather than a wave cut off.
void AudioDevice::Impl::fadeAll(State& s) {
    if (s.silent) return;
    bool heard = false;
    for (const auto& voice : s.voices) {
        if (!voice) continue;
        heard = true;
        // The audio thread writes the count only once a fade has begun, so this cannot undo its step.
        if (voice->fadeLeft.load(std::memory_order_relaxed) < 0)
            voice->fadeLeft.store(kFadeFrames, std::memory_order_relaxed);
    }
    if (!heard) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseFadeWaitMs);
    const auto faded = [&s] {
        for (std::size_t k = 0; k < s.voices.size(); ++k) {
            const Voice* voice = s.voices[k].get();
            if (voice && voice->fadeLeft.load(std::memory_order_relaxed) != 0 &&
                Mix_Playing(static_cast<int>(k)))
                return false;
        }
        return true;
    };
    while (!faded() && std::chrono::steady_clock::now() < deadline) SDL_Delay(1);
    // The block that ended the fades may still be in the bus: two more starts make sure it has gone.
    for (int block = 0; block < 2; ++block) {
        const std::uint64_t mixed = s.bus.frames.load();
        while (s.bus.frames.load() == mixed && std::chrono::steady_clock::now() < deadline) SDL_Delay(1);
    }
}

void AudioDevice::Impl::closeDevice(State& s) {
    for (const auto& ch : s.active) {
        ch->_finalPosition = AudioDevice::position(*ch);
        ch->_playing = false;
        ch->_stopped = true;
        ch->_voice = -1;
    }
    s.active.clear();
    s.deliveries.clear();
    s.sending.clear();
    s.made.clear();
    if (s.open) {
        fadeAll(s);
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    }
    {
        const std::lock_guard lock(s.finishedMutex);
        s.finished.clear();
    }
    // Halted: the mixer reads none of the samples any more.
    for (auto& v : s.voices) v.reset();
    if (s.open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.failed = false;
    s.silent = false;
    s.driver.clear();
}

// Marks a channel ended and queues its "soundComplete".
void AudioDevice::Impl::ended(State& s, const std::shared_ptr<SoundChannel>& ch) {
    ch->_finalPosition = ch->_pcm->lengthMs();
    ch->_playing = false;
    ch->_voice = -1;
    removeActive(s, ch.get());
    s.deliveries.push_back(ch);
}

// Halts the mixer channels of stopped voices whose fade is over. The mixer reports them finished at
// once, on this thread.
void AudioDevice::Impl::haltStopped(State& s) {
    for (std::size_t k = 0; k < s.voices.size(); ++k) {
        const Voice* voice = s.voices[k].get();
        if (voice && voice->fadeLeft.load(std::memory_order_relaxed) == 0)
            Mix_HaltChannel(static_cast<int>(k));
    }
}

// Halts the stopped voice that is quietest now: one not mixed at all yet (never heard), else the one
// furthest into its fade.
void AudioDevice::Impl::haltQuietest(State& s) {
    int quietest = -1;
    long least = LONG_MAX;
    for (std::size_t k = 0; k < s.voices.size(); ++k) {
        const Voice* voice = s.voices[k].get();
        const int fade = voice ? voice->fadeLeft.load(std::memory_order_relaxed) : -1;
        if (fade < 0) continue;
        const long left = voice->mixedBytes.load() == 0 ? -1 : fade;
        if (left < least) {
            least = left;
            quietest = static_cast<int>(k);
        }
    }
    if (quietest >= 0) Mix_HaltChannel(quietest);
}

// Takes the mixer's finished reports and the ended clock channels into the delivery queue, and
// frees the mixer channels reported finished (halting those of stopped voices now silent). Sends
// nothing.
void AudioDevice::Impl::collect(State& s) {
    haltStopped(s);
    s.taken.clear();
    {
        const std::lock_guard lock(s.finishedMutex);
        s.taken.swap(s.finished);
    }
    for (const int k : s.taken) {
        if (k < 0 || k >= kMixerChannels) continue;
        std::unique_ptr<Voice> voice = std::move(s.voices[static_cast<std::size_t>(k)]);
        if (!voice) continue;
        if (voice->channel) ended(s, voice->channel);
        voice->channel.reset();
        voice->pcm.reset();
        voice->mixedBytes = 0;
        voice->fadeLeft = -1;
        voice->chunk = Mix_Chunk{};
        s.spareVoices.push_back(std::move(voice));
    }
    s.taken.clear();

    auto& due = s.due;
    due.clear();
    const double now = nowMs();
    for (const auto& ch : s.active) {
        if (!ch->_clock) continue;
        const double loop = static_cast<double>(ch->_loopFrames) * 1000.0 / PcmData::kRate;
        const double end = ch->_startClock + loop * (static_cast<double>(ch->_loops) + 1.0);
        if (now >= end) due.emplace_back(end, ch);
    }
    // In the order they ended, ties in the order they started. An insertion sort: a stable sort
    // takes a temporary buffer from the heap, and only a few channels end in one frame.
    for (std::size_t i = 1; i < due.size(); ++i)
        for (std::size_t j = i; j > 0 && due[j].first < due[j - 1].first; --j) std::swap(due[j], due[j - 1]);
    for (const auto& [end, ch] : due) ended(s, ch);
    due.clear();
}

void AudioDevice::close() {
    Impl::closeDevice(state());
}

bool AudioDevice::isOpen() {
    return state().open;
}

bool AudioDevice::silent() {
    return state().silent;
}

std::string AudioDevice::driverName() {
    return state().driver;
}

int AudioDevice::activeChannels() {
    return static_cast<int>(state().active.size());
}

AudioDevice::MixStats AudioDevice::mixStats() {
    const State::Bus& bus = state().bus;
    return {bus.frames.load(), bus.clamped.load(), bus.limited.load(), bus.sumPeak.load(), bus.peak.load()};
}

void AudioDevice::update() {
    State& s = state();
    Impl::collect(s);
    // Only what has ended so far: a listener that starts sounds does not extend this call (what
    // ends meanwhile waits in the emptied queue), and closing the device ends it.
    if (!s.sending.empty()) return; // called again from a listener: the outer call sends
    s.sending.swap(s.deliveries);
    // Emptied however the sending ends, a listener's error included.
    struct Done {
        std::vector<std::shared_ptr<SoundChannel>>& list;
        ~Done() { list.clear(); }
    } done{s.sending};
    for (std::size_t i = 0; i < s.sending.size(); ++i) {
        const std::shared_ptr<SoundChannel> ch = std::move(s.sending[i]);
        if (ch->_stopped) continue;
        Event complete(Event::SOUND_COMPLETE);
        ch->dispatchEvent(complete);
    }
}

void AudioDevice::attach() {
    State& s = state();
    Assets::SoundLoader previous = Assets::setSoundLoader(
        [](const AssetSource& source) -> std::shared_ptr<Sound> { return Sound::fromAsset(source); });
    if (previous) {
        Assets::setSoundLoader(std::move(previous));
        s.loaderInstalled = false;
    } else {
        s.loaderInstalled = true;
    }
    Lib::addShutdownHook([] {
        State& st = state();
        Impl::closeDevice(st);
        if (st.loaderInstalled) Assets::setSoundLoader(nullptr);
        st.loaderInstalled = false;
    });
}

namespace {

// In a RIFF/WAVE file every chunk must fit inside the bytes: the mixer allocates (and clears) what a
// chunk's size field says before it finds the data missing, so a few hundred bytes could ask for
// gigabytes.
bool wavChunksFit(std::span<const std::uint8_t> bytes) {
    if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return true;
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::uint32_t size = std::uint32_t{bytes[at + 4]} | (std::uint32_t{bytes[at + 5]} << 8) |
                                   (std::uint32_t{bytes[at + 6]} << 16) |
                                   (std::uint32_t{bytes[at + 7]} << 24);
        if (size > bytes.size() - at - 8) return false;
        at += 8 + std::size_t{size} + (size & 1); // chunks are padded to an even length
        if (at > bytes.size()) return true;       // the pad byte of the last chunk may be missing
    }
    return true;
}

// Plain WAV files of 16-bit integer PCM at the mixer's rate or half of it (the game's own are all
// mono at 22050 Hz) are converted here: SDL's general converter spends some 250 instructions on
// every frame it makes, which for the street's sounds was most of the first wave's set-up. Half-rate
// sounds are doubled: every other frame is the source frame itself, and the frames between come
// from a Blackman-windowed sinc half-band filter. Null for any other sound, which the mixer
// converts; that includes files whose block alignment is not one frame of samples or whose sizes do
// not agree with the file, which SDL's loader judges (and refuses where it would).
constexpr int kHalfBandTaps = 5; // on each side of a frame between two source frames

const std::array<float, kHalfBandTaps>& halfBandTaps() {
    static const std::array<float, kHalfBandTaps> taps = [] {
        std::array<double, kHalfBandTaps> c{};
        double sum = 0;
        for (int k = 0; k < kHalfBandTaps; ++k) {
            const double x = k + 0.5;
            const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * x / kHalfBandTaps) +
                                  0.08 * std::cos(2 * std::numbers::pi * x / kHalfBandTaps);
            c[static_cast<std::size_t>(k)] = std::sin(std::numbers::pi * x) / (std::numbers::pi * x) * window;
            sum += 2 * c[static_cast<std::size_t>(k)];
        }
        // A steady level stays the same level between the source frames.
        std::array<float, kHalfBandTaps> t{};
        for (std::size_t k = 0; k < t.size(); ++k) t[k] = static_cast<float>(c[k] / sum);
        return t;
    }();
    return taps;
}

std::shared_ptr<const PcmData> convertPlainWav(const SoundHeader& header) {
    const std::size_t channels = header.channels;
    const bool half = 2 * header.rate == PcmData::kRate;
    if (header.wavFormat != 1 || header.bitsPerSample != 16 || (channels != 1 && channels != 2) ||
        (!half && header.rate != PcmData::kRate) || header.wavData.empty() ||
        header.blockAlign != 2 * channels || !header.wavSizesAgree ||
        header.wavData.size() % (2 * channels) != 0)
        return nullptr;
    const std::size_t frames = header.wavData.size() / (2 * channels);
    if (frames == 0) throw PlatformError("the sound holds no audio");
    const std::uint8_t* in = header.wavData.data();
    const auto source = [in, channels](std::size_t frame, std::size_t side) {
        const std::uint8_t* p = in + 2 * (frame * channels + (channels == 2 ? side : 0));
        return static_cast<std::int16_t>(p[0] | (p[1] << 8));
    };
    const std::size_t made = half ? 2 * frames : frames;
    std::vector<std::int16_t> samples(made * PcmData::kChannels);
    for (std::size_t side = 0; side < static_cast<std::size_t>(PcmData::kChannels); ++side) {
        if (side == 1 && channels == 1) break;
        if (!half) {
            for (std::size_t f = 0; f < frames; ++f) samples[f * PcmData::kChannels + side] = source(f, side);
            continue;
        }
        // The source, with silence on either side for the filter to reach into.
        std::vector<float> padded(frames + 2 * kHalfBandTaps, 0.0f);
        for (std::size_t f = 0; f < frames; ++f) padded[f + kHalfBandTaps] = source(f, side);
        const auto& taps = halfBandTaps();
        for (std::size_t f = 0; f < frames; ++f) {
            const float* at = padded.data() + kHalfBandTaps + f;
            float between = 0;
            for (std::size_t k = 0; k < taps.size(); ++k)
                between += taps[k] * (at[-static_cast<std::ptrdiff_t>(k)] + at[k + 1]);
            samples[2 * f * PcmData::kChannels + side] = static_cast<std::int16_t>(at[0]);
            samples[(2 * f + 1) * PcmData::kChannels + side] =
                static_cast<std::int16_t>(std::clamp(std::lround(between), -32768L, 32767L));
        }
    }
    if (channels == 1)
        for (std::size_t f = 0; f < made; ++f) samples[f * 2 + 1] = samples[f * 2];
    return std::make_shared<PcmData>(std::move(samples));
}

} // namespace

std::shared_ptr<const PcmData> AudioDevice::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw PlatformError("there are no sound data");
    // No sound file is shorter than a RIFF/WAVE header; the mixer leaks what it allocated when
    // such data fail inside it, so they are refused here.
    if (bytes.size() < kMinSoundBytes) throw PlatformError("the sound data are too short to be a sound file");
    if (!wavChunksFit(bytes)) throw PlatformError("the sound data are damaged: a chunk runs past the end");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw PlatformError("the sound data are too large");
    // What the audio will take once decoded at the mixer's rate is known from the headers: a
    // sound past the bound, or at a rate no sound file has, is refused before the mixer decodes it.
    const SoundHeader header = SoundHeader::read(bytes);
    if (header.rate < kMinSoundRate || header.rate > kMaxSoundRate)
        throw PlatformError("the sound's sample rate of " + std::to_string(header.rate) + " Hz is outside " +
                            std::to_string(kMinSoundRate) + " to " + std::to_string(kMaxSoundRate) + " Hz");
    const double seconds = static_cast<double>(header.maxFrames) / header.rate;
    if (seconds > kMaxSoundSeconds)
        throw PlatformError("the sound would decode to as much as " + std::to_string(std::lround(seconds)) +
                            " s of audio, more than the limit of " +
                            std::to_string(std::lround(kMaxSoundSeconds)) + " s");
    if (!open()) throw PlatformError("there is no audio device to decode sounds with");
    if (auto plain = convertPlainWav(header)) return plain;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw PlatformError(SDL_GetError());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) throw PlatformError(Mix_GetError());
    const std::size_t frames = chunk->alen / PcmData::kBytesPerFrame;
    std::vector<std::int16_t> samples(frames * PcmData::kChannels);
    if (frames > 0) std::memcpy(samples.data(), chunk->abuf, frames * PcmData::kBytesPerFrame);
    Mix_FreeChunk(chunk);
    if (frames == 0) throw PlatformError("the sound holds no audio");
    return std::make_shared<PcmData>(std::move(samples));
}

// --- channels ---------------------------------------------------------------------------------

std::shared_ptr<SoundChannel> AudioDevice::play(const std::shared_ptr<const PcmData>& pcm, double startTime,
                                                int loops, const SoundTransform& transform) {
    if (!pcm) return nullptr;
    State& s = state();
    if (!open()) return nullptr;
    Impl::collect(s);
    if (static_cast<int>(s.active.size()) >= kChannels) return nullptr;

    std::shared_ptr<SoundChannel> ch;
    for (const auto& spare : s.made) {
        // Held only here and listened to by no one: nobody can tell it from a new one.
        if (spare.use_count() == 1 && !spare->hasEventListener(Event::SOUND_COMPLETE)) {
            ch = spare;
            ch->start(pcm, startTime, loops, transform);
            break;
        }
    }
    if (!ch) {
        // Only when something outside keeps ended channels (or listens to them) past the bound.
        ch = std::make_shared<SoundChannel>(SoundChannel::Key(), pcm, startTime, loops, transform);
        if (s.made.size() < kMadeChannels) s.made.push_back(ch);
    }
    // Nothing left to play ends by the clock at once: the mixer must never be given an empty chunk.
    ch->_clock = Lib::headless() || s.silent || ch->_loopFrames == 0;
    if (ch->_clock) {
        ch->_startClock = nowMs();
    } else {
        const auto freeNumber = [&s] {
            int k = 0;
            while (k < kMixerChannels && s.voices[static_cast<std::size_t>(k)]) ++k;
            return k;
        };
        int k = freeNumber();
        if (k == kMixerChannels) {
            // Every mixer channel is taken, more than half of them by stopped voices still fading
            // (as many stops within one block of the mixer): the one nearest silence gives way.
            Impl::haltQuietest(s);
            Impl::collect(s);
            k = freeNumber();
        }
        if (k == kMixerChannels) return nullptr;
        std::unique_ptr<Voice> voice;
        if (s.spareVoices.empty()) {
            voice = std::make_unique<Voice>();
        } else {
            voice = std::move(s.spareVoices.back());
            s.spareVoices.pop_back();
        }
        voice->pcm = pcm;
        voice->chunk.allocated = 0;
        voice->chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data())) +
                            ch->_startFrame * PcmData::kBytesPerFrame;
        voice->chunk.alen = static_cast<Uint32>(ch->_loopFrames * PcmData::kBytesPerFrame);
        voice->chunk.volume = MIX_MAX_VOLUME;
        // A start or an end mid-wave is faded; one at rest is the sound's own and kept as it is.
        voice->riseFrames = frameAtRest(*pcm, ch->_startFrame) ? 0 : kFadeFrames;
        voice->endFrame = frameAtRest(*pcm, pcm->frames() - 1)
                              ? 0
                              : ch->_loopFrames * (static_cast<std::uint64_t>(ch->_loops) + 1);
        // Effects and volume go on before the start, so no mixed block escapes the count.
        setGains(*voice, ch->_transform);
        if (Mix_RegisterEffect(k, mixVoice, nullptr, voice.get()) == 0 ||
            Mix_PlayChannel(k, &voice->chunk, ch->_loops) < 0) {
            trace(std::string("[Sound] A sound could not be started: ") + Mix_GetError());
            Mix_UnregisterAllEffects(k);
            return nullptr;
        }
        voice->channel = ch;
        s.voices[static_cast<std::size_t>(k)] = std::move(voice);
        ch->_voice = k;
    }
    ch->_playing = true;
    s.active.push_back(ch);
    return ch;
}

void AudioDevice::stop(SoundChannel& ch) {
    ch._stopped = true;
    if (!ch._playing) return;
    State& s = state();
    ch._finalPosition = position(ch);
    ch._playing = false;
    const int k = ch._voice;
    ch._voice = -1;
    // Keep the channel alive until the end of this call: the list may hold its last reference.
    const std::shared_ptr<SoundChannel> keep = std::static_pointer_cast<SoundChannel>(ch.shared_from_this());
    removeActive(s, &ch);
    if (k >= 0 && s.voices[static_cast<std::size_t>(k)]) {
        Voice& voice = *s.voices[static_cast<std::size_t>(k)];
        voice.channel.reset();
        // Faded out by the audio thread from its next block on; a later collect() halts the
        // mixer channel once the fade has reached silence and frees the number.
        voice.fadeLeft.store(kFadeFrames, std::memory_order_relaxed);
    }
}

void AudioDevice::applyTransform(SoundChannel& ch) {
    if (!ch._playing || ch._voice < 0) return;
    if (Voice* voice = state().voices[static_cast<std::size_t>(ch._voice)].get())
        setGains(*voice, ch._transform);
}

double AudioDevice::position(const SoundChannel& ch) {
    if (!ch._playing) return ch._finalPosition;
    const double length = ch._pcm->lengthMs();
    if (ch._loopFrames == 0) return length;
    const double total = static_cast<double>(ch._loopFrames) * (static_cast<double>(ch._loops) + 1.0);
    if (ch._clock) {
        const double loop = static_cast<double>(ch._loopFrames) * 1000.0 / PcmData::kRate;
        const double elapsed = std::max(0.0, nowMs() - ch._startClock);
        if (elapsed >= loop * (static_cast<double>(ch._loops) + 1.0)) return length;
        return std::min(length, ch._startTime + std::fmod(elapsed, loop));
    }
    const Voice* voice = state().voices[static_cast<std::size_t>(ch._voice)].get();
    const std::uint64_t frames = voice ? voice->mixedBytes.load() / PcmData::kBytesPerFrame : 0;
    if (static_cast<double>(frames) >= total) return length;
    const std::uint64_t inLoop = frames % ch._loopFrames;
    return std::min(length, ch._startTime + static_cast<double>(inLoop) * 1000.0 / PcmData::kRate);
}

} // namespace platform
