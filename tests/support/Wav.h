#pragma once
// Sounds made in memory for tests: 16-bit PCM WAV files.
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// A WAV of `frames` frames at `rate` Hz; sample(frame, channel) gives each sample.
std::vector<std::uint8_t> makeWav(int frames, int rate, int channels,
                                  const std::function<std::int16_t(int, int)>& sample);

// A constant level on both sides of a 44100 Hz stereo WAV, ms long.
std::vector<std::uint8_t> levelWav(int ms, std::int16_t level = 16384);

} // namespace testsupport
