#pragma once
// Decoded audio in the one format the mixer runs at: 44100 frames per second, two interleaved
// signed 16-bit channels (left, right). Every sound is converted to it once, when it is loaded, so
// a sound plays on any channel without further conversion and stays valid across a reopening of
// the audio device.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PcmData {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = kChannels * 2;

    // Interleaved left, right samples.
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return samples.size() / kChannels; }
    double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }
};

} // namespace platform
