#pragma once
// Sounds made in memory for the sound tests, and an engine booted headless (dummy audio, virtual
// clock) in which channels keep time by whole platform frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "flixkit/FlxG.h"
#include "platform/media/Sound.h"
#include "support/EngineHarness.h"
#include "support/Wav.h"

namespace soundtest {

// A sound of one constant level, ms long.
inline std::shared_ptr<platform::Sound> makeSound(int ms) {
    const std::vector<std::uint8_t> bytes = testsupport::levelWav(ms);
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
