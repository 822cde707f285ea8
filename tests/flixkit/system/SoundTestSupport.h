#pragma once
// Sounds made in memory for the sound tests, and an engine booted headless (dummy audio, virtual
// clock) in which channels keep time by whole platform frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "flixkit/FlxG.h"
#include "platform/media/Sound.h"
#include "support/EngineHarness.h"

namespace soundtest {

// A 16-bit stereo WAV at 44100 Hz holding one constant level, ms long.
inline std::vector<std::uint8_t> levelWav(int ms, std::int16_t level = 16384) {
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
    const int frames = 44100 * ms / 1000;
    const auto dataBytes = static_cast<std::uint32_t>(frames * 4);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int f = 0; f < frames * 2; ++f) u16(static_cast<std::uint16_t>(level));
    return out;
}

inline std::shared_ptr<platform::Sound> makeSound(int ms) {
    const std::vector<std::uint8_t> bytes = levelWav(ms);
    return platform::Sound::fromBytes(bytes);
}

// Boots the engine; step(n) runs n whole platform frames (audio clock, completion events, one
// game step each of 1000/60 ms).
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<testsupport::EngineHarness>(); }
    void TearDown() override { harness.reset(); }
    void step(int frames = 1) { harness->platformFrames(frames, 17); }

    std::unique_ptr<testsupport::EngineHarness> harness;
};

} // namespace soundtest
