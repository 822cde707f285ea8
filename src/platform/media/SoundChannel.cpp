/*
 * Holds the state of one play of a sound and forwards position, transform changes and stop to
 * AudioDevice, which does the timing and mixing. start resets every field, so a channel the device
 * reuses carries nothing from its earlier play, and it turns the start time in milliseconds into a
 * frame index clamped into the sound. The peaks are read straight from the decoded samples around
 * the current position and scaled by the transform's volume and side gain.
 */
#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/media/AudioDevice.h"

namespace platform {

namespace {

// The window the peaks are read over: about one frame of a 60 fps loop.
constexpr std::size_t kPeakFrames = 735;

} // namespace

SoundChannel::SoundChannel(Key, std::shared_ptr<const PcmData> pcm, double startTime, int loops,
                           SoundTransform transform) {
    start(std::move(pcm), startTime, loops, transform);
}

void SoundChannel::start(std::shared_ptr<const PcmData> pcm, double startTime, int loops,
                         const SoundTransform& transform) {
    _pcm = std::move(pcm);
    // Negative loop counts become 0, so the sound plays once.
    _loops = std::max(loops, 0);
    _transform = transform;
    _clock = true;
    _startClock = 0.0;
    _voice = -1;
    _playing = false;
    _stopped = false;
    const std::size_t frames = _pcm ? _pcm->frames() : 0;
    // NaN and negative times become 0 and the time is capped at the sound's length; for example, a
    // 1000 ms start in a sound of 22050 frames (500 ms) gives from 500, _startFrame 22050 and
    // _loopFrames 0.
    double from = std::isnan(startTime) ? 0.0 : std::max(startTime, 0.0);
    const double limit = static_cast<double>(frames) * 1000.0 / PcmData::kRate;
    from = std::min(from, limit);
    // Rounded to the nearest frame, so 10 ms gives 441; the min keeps rounding from passing the
    // last frame, which keeps _loopFrames from wrapping below zero.
    _startFrame = std::min(frames, static_cast<std::size_t>(std::llround(from * PcmData::kRate / 1000.0)));
    _loopFrames = frames - _startFrame;
    _startTime = from;
    _finalPosition = from;
}

double SoundChannel::position() const {
    return AudioDevice::position(*this);
}

void SoundChannel::set_soundTransform(const SoundTransform& transform) {
    _transform = transform;
    // Stored before the call because applyTransform is given only the channel and reads the
    // transform from it.
    AudioDevice::applyTransform(*this);
}

void SoundChannel::stop() {
    AudioDevice::stop(*this);
}

double SoundChannel::leftPeak() const {
    return peak(true);
}

double SoundChannel::rightPeak() const {
    return peak(false);
}

double SoundChannel::peak(bool left) const {
    if (!_playing || !_pcm) return 0.0;
    const std::size_t frames = _pcm->frames();
    // The position in milliseconds becomes a frame index, floored, with anything negative held at
    // 0.
    const auto at = static_cast<std::size_t>(std::max(0.0, std::floor(position() * PcmData::kRate / 1000.0)));
    if (at >= frames) return 0.0;
    // The window stops at the end of the data and does not wrap to the loop's start, so peaks fall
    // off near the end.
    const std::size_t end = std::min(frames, at + kPeakFrames);
    const std::size_t side = left ? 0 : 1;
    int loudest = 0;
    for (std::size_t f = at; f < end; ++f)
        loudest = std::max(loudest, std::abs(static_cast<int>(_pcm->samples[f * PcmData::kChannels + side])));
    const double gain = _transform.clampedVolume() * (left ? _transform.leftGain() : _transform.rightGain());
    // Dividing by 32768 and capping at 1 keeps the value at most 1 even for -32768; a loudest
    // sample of 16384 at volume 1 and side gain 1 gives 0.5.
    return std::min(1.0, loudest / 32768.0) * gain;
}

} // namespace platform
