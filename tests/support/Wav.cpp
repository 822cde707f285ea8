/*
 * Builds a 16-bit PCM WAV in memory: a 44-byte RIFF header and then interleaved samples, all
 * written little-endian through the small writer lambdas.
 */
#include "support/Wav.h"

namespace testsupport {

std::vector<std::uint8_t> makeWav(int frames, int rate, int channels,
                                  const std::function<std::int16_t(int, int)>& sample) {
    std::vector<std::uint8_t> out;
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // Two bytes per sample; for example, 4410 stereo frames give 17640 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    tag("RIFF");
    // 36 is the header bytes after this field before the samples: WAVE 4, fmt chunk 24, data tag
    // and size 8.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Byte rate: frames per second times bytes per frame.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(sample(f, c)));
    return out;
}

std::vector<std::uint8_t> levelWav(int ms, std::int16_t level) {
    // 100 ms gives 4410 frames.
    return makeWav(44100 * ms / 1000, 44100, 2, [level](int, int) { return level; });
}

} // namespace testsupport
