#pragma once
// The mix as SDL's disk audio driver writes it, read back for checks on how sounds end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testsupport {

// SDL's disk audio driver writing the mix to `file` while it lives, by default at the pace of real
// time (one 1024-frame block at 44100 Hz every 23 ms), so cues start where they are meant to even
// on a busy machine; with "0", as fast as the mixer runs. The device is closed on the way in and
// out, so the next open takes the driver and the file is complete afterwards.
struct DiskAudio {
    explicit DiskAudio(const std::filesystem::path& file, const char* delayMs = "23");
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;
};

// The SDL audio device the mixer has open: the one that is playing (0 when none is).
SDL_AudioDeviceID playingDevice();

// The 16-bit samples the disk driver wrote, left and right interleaved.
std::vector<std::int16_t> rawSamples(const std::filesystem::path& file);

// How what sounds at a frame of the mix meets the first silence (50 ms of zeros) from there on.
struct SoundEnding {
    // The last frame before the silence, and its sample of larger magnitude.
    std::size_t frame = 0;
    int last = 0;
    // The largest step between neighbouring samples of a side over its last millisecond, into the
    // silence included.
    int largestStep = 0;
    // The loudest sample over the 100 ms before the frame asked about.
    int peakBefore = 0;
    // The left samples of the last eight frames, for messages.
    std::int16_t tail[8]{};
};
// None when the mix was already silent at `from`, or never falls silent after it.
std::optional<SoundEnding> endingAfter(const std::vector<std::int16_t>& samples, std::size_t from);

// Whether an ending is at rest: the last sample within two of the bus's 8-unit output steps of zero,
// and no step over its last millisecond larger than a 32nd of the level before (as a 5 ms fade
// leaves it), so nothing is cut off mid-wave.
::testing::AssertionResult endsAtRest(const std::optional<SoundEnding>& ending);

// How the first sound after silence rises out of it.
struct SoundStart {
    // The first frame heard, and its sample of larger magnitude.
    std::size_t frame = 0;
    int first = 0;
    // The largest step between neighbouring samples of a side over its first millisecond, out of the
    // silence included.
    int largestStep = 0;
    // The loudest sample over the 100 ms from the frame.
    int peakAfter = 0;
    // The left samples of the first eight frames, for messages.
    std::int16_t head[8]{};
};
// None when the mix is not silent at `from`, or nothing is heard after it.
std::optional<SoundStart> startAfter(const std::vector<std::int16_t>& samples, std::size_t from);

// Whether a start is at rest: the mirror of endsAtRest, the first sample within two of the bus's
// output steps of zero and no step over the first millisecond larger than a 16th of the level after.
::testing::AssertionResult startsAtRest(const std::optional<SoundStart>& start);

} // namespace testsupport
