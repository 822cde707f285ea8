#include "support/MixCapture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/media/AudioDevice.h"

namespace testsupport {

DiskAudio::DiskAudio(const std::filesystem::path& file, const char* delayMs) {
    platform::AudioDevice::close();
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", delayMs, 1);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
}

DiskAudio::~DiskAudio() {
    platform::AudioDevice::close();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
}

SDL_AudioDeviceID playingDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}

std::vector<std::int16_t> rawSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    return out;
}

std::optional<SoundEnding> endingAfter(const std::vector<std::int16_t>& samples, std::size_t from) {
    constexpr std::size_t kSilentFrames = 44100 / 20, kLastFrames = 44100 / 1000, kBeforeFrames = 44100 / 10;
    const std::size_t frames = samples.size() / 2;
    const auto silent = [&](std::size_t f) { return samples[2 * f] == 0 && samples[2 * f + 1] == 0; };
    std::size_t quiet = 0, silence = frames;
    for (std::size_t f = from; f < frames && silence == frames; ++f) {
        quiet = silent(f) ? quiet + 1 : 0;
        if (quiet == kSilentFrames) silence = f + 1 - kSilentFrames;
    }
    if (silence == frames) return std::nullopt;
    // A sound halted between two blocks falls silent on the very frame asked about.
    while (silence > 0 && silent(silence - 1)) --silence;
    if (silence == 0 || silence + kSilentFrames <= from) return std::nullopt;
    SoundEnding e;
    e.frame = silence - 1;
    const int left = samples[2 * e.frame], right = samples[2 * e.frame + 1];
    e.last = std::abs(left) >= std::abs(right) ? left : right;
    for (std::size_t f = silence - std::min(silence, kLastFrames) + 1; f <= silence; ++f)
        for (std::size_t side = 0; side < 2; ++side)
            e.largestStep =
                std::max(e.largestStep, std::abs(samples[2 * f + side] - samples[2 * (f - 1) + side]));
    for (std::size_t f = from - std::min(from, kBeforeFrames); f < from; ++f)
        e.peakBefore = std::max({e.peakBefore, std::abs(static_cast<int>(samples[2 * f])),
                                 std::abs(static_cast<int>(samples[2 * f + 1]))});
    for (std::size_t k = 0; k < std::size(e.tail) && k <= e.frame; ++k)
        e.tail[std::size(e.tail) - 1 - k] = samples[2 * (e.frame - k)];
    return e;
}

::testing::AssertionResult endsAtRest(const std::optional<SoundEnding>& ending) {
    if (!ending) return ::testing::AssertionFailure() << "no sound followed by silence";
    const SoundEnding& e = *ending;
    constexpr int kRest = 16;
    // Over the last millisecond of a 5 ms half-cosine fade the gain is below a tenth, so the steps
    // there stay under a sixteenth of the level before for any music whose samples move by less
    // than two thirds of its level from one to the next; a cut steps by about the level itself.
    // (Where in the music the fade falls depends on the audio thread's timing.)
    const bool atRest = std::abs(e.last) <= kRest && e.largestStep <= std::max(kRest, e.peakBefore / 16);
    auto result = atRest ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    result << "the last sample before silence is " << e.last << " (left: ";
    for (const std::int16_t v : e.tail) result << v << ' ';
    return result << "), the largest step over its last millisecond " << e.largestStep
                  << ", the level before " << e.peakBefore;
}

std::optional<SoundStart> startAfter(const std::vector<std::int16_t>& samples, std::size_t from) {
    constexpr std::size_t kFirstFrames = 44100 / 1000, kAfterFrames = 44100 / 10;
    const std::size_t frames = samples.size() / 2;
    const auto silent = [&](std::size_t f) { return samples[2 * f] == 0 && samples[2 * f + 1] == 0; };
    if (from >= frames || !silent(from)) return std::nullopt;
    std::size_t f = from;
    while (f < frames && silent(f)) ++f;
    if (f == frames) return std::nullopt;
    SoundStart s;
    s.frame = f;
    const int left = samples[2 * f], right = samples[2 * f + 1];
    s.first = std::abs(left) >= std::abs(right) ? left : right;
    for (std::size_t k = f; k < std::min(frames, f + kFirstFrames); ++k)
        for (std::size_t side = 0; side < 2; ++side)
            s.largestStep =
                std::max(s.largestStep, std::abs(samples[2 * k + side] - samples[2 * (k - 1) + side]));
    for (std::size_t k = f; k < std::min(frames, f + kAfterFrames); ++k)
        s.peakAfter = std::max({s.peakAfter, std::abs(static_cast<int>(samples[2 * k])),
                                std::abs(static_cast<int>(samples[2 * k + 1]))});
    for (std::size_t k = 0; k < std::size(s.head) && f + k < frames; ++k) s.head[k] = samples[2 * (f + k)];
    return s;
}

::testing::AssertionResult startsAtRest(const std::optional<SoundStart>& start) {
    if (!start) return ::testing::AssertionFailure() << "no sound after silence";
    const SoundStart& s = *start;
    // The mirror of a fade's last millisecond: over the first millisecond of a 5 ms half-cosine rise
    // the gain is still below a tenth. Where the music's own steps are large the rise's are too,
    // hence a bound on the level after; a start mid-wave steps by about that level at once.
    // (The rise is counted in frames of the sound itself, so it does not depend on the audio
    // thread's timing.)
    constexpr int kRest = 16; // as for endings
    const bool atRest = std::abs(s.first) <= kRest && s.largestStep <= std::max(kRest, s.peakAfter / 16);
    auto result = atRest ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    result << "the first sample after silence is " << s.first << " (left: ";
    for (const std::int16_t v : s.head) result << v << ' ';
    return result << "), the largest step over its first millisecond " << s.largestStep
                  << ", the level after " << s.peakAfter;
}

} // namespace testsupport
