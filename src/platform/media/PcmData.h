#pragma once
// Decoded audio in the one format the mixer runs at: 44100 frames per second, two interleaved
// signed 16-bit channels (left, right). Every sound is converted to it once, when it is loaded, so
// a sound plays on any channel without further conversion and stays valid across a reopening of
// the audio device.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

struct PcmData {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = kChannels * 2;

    PcmData() = default;
    explicit PcmData(std::vector<std::int16_t> interleaved) : samples(std::move(interleaved)) {
        live().fetch_add(bytes(), std::memory_order_relaxed);
    }
    ~PcmData() { live().fetch_sub(bytes(), std::memory_order_relaxed); }
    PcmData(const PcmData&) = delete;
    PcmData& operator=(const PcmData&) = delete;

    // Interleaved left, right samples; set once, by the constructor.
    const std::vector<std::int16_t> samples{};

    // Bytes of samples that all sounds hold together (for memory measurements).
    static std::size_t liveBytes() { return live().load(std::memory_order_relaxed); }

    std::size_t frames() const { return samples.size() / kChannels; }
    double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }

private:
    std::size_t bytes() const { return samples.capacity() * sizeof(std::int16_t); }
    static std::atomic<std::size_t>& live() {
        static std::atomic<std::size_t> total{0};
        return total;
    }
};

} // namespace platform
