#pragma once
// The audio device and the mixer behind Sound and SoundChannel (SDL_mixer).
//
// The device is opened on first use at 44100 Hz, 16-bit stereo (SDL converts to what the hardware
// wants). When it cannot be opened, SDL's dummy driver is opened in its place and the game runs
// silent. Up to kChannels sounds play at once; a play beyond that gets no channel. Live channels
// are summed with headroom and the sum is brought back to level through a soft limiter, so many
// loud sounds at once come out rounded off below full scale instead of clipped (see mixStats()).
//
// Two ways a channel keeps time:
//  - live: on a real device, its position counts the audio the mixer has mixed for it, and its
//    end is reported by the mixer (SDL_mixer's channel-finished callback, on the audio thread,
//    which only appends to a locked queue);
//  - by clock: on the dummy driver and in headless runs, its position and end follow
//    Lib::getTimer() (virtual in headless runs), so headless runs are exactly reproducible, and
//    nothing is sent to the mixer.
// Either way, "soundComplete" events are sent on the main thread by update(), which the main loop
// calls once per frame before "enterFrame". A channel that was stopped (or cut off by close())
// never sends one, even when its end was already noticed.
//
// What is heard never starts or stops mid-wave, which clicks. A stopped live channel's voice fades
// to silence over 5 ms before its mixer channel is halted (by the next update() or play()), on a
// mixer channel of its own while new sounds take others; close() fades out everything still heard
// the same way, waiting the few milliseconds that takes. A voice whose first frame is away from
// rest (music that begins mid-wave, a start time inside a sound) rises from silence over 5 ms, and
// one whose data end away from rest fades over their last 5 ms; a sound that begins and ends at
// rest, as the game's own effects do, is heard exactly as it is.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/media/PcmData.h"
#include "platform/media/SoundTransform.h"

namespace platform {

class SoundChannel;

class AudioDevice {
public:
    static constexpr int kChannels = 32;
    // Channels that can be in use at once: kChannels playing, and as many that ended since the last
    // update() whose "soundComplete" is still to be sent.
    static constexpr int kChannelsInUse = 2 * kChannels;

    // Opens the device when it is not open yet (with the dummy fallback); false when not even the
    // dummy driver opens. Later calls after such a failure return false at once until close().
    static bool open();
    // Stops every channel without completion events and closes the device; safe when closed. Waits
    // for what is still heard to fade out (a block or two of the mixer).
    static void close();
    static bool isOpen();
    // True when nothing is heard: the dummy driver is in use.
    static bool silent();
    // The SDL audio driver in use ("pulseaudio", "dummy", "disk", …); empty when closed.
    static std::string driverName();

    // Sends the "soundComplete" events of the channels that ended since the last call. Main
    // thread only. A listener's error propagates; the remaining events wait for the next call.
    static void update();
    // Channels playing now (ended ones count until update() or the next play() notices them).
    static int activeChannels();

    // What the mix bus has done since the device opened (live devices only; nothing is mixed on
    // the dummy driver or headless). The voices are summed with headroom and a limiter keeps the
    // sum under full scale.
    struct MixStats {
        std::uint64_t frames = 0;
        // Samples of the sum that the mixer had to clamp before the limiter saw them: more at once
        // than even the headroom holds.
        std::uint64_t clampedSamples = 0;
        // Frames the limiter lowered.
        std::uint64_t limitedFrames = 0;
        // The largest magnitude of the sum before the limiter and of what came out, in 16-bit
        // units: a sum above 32767 would have clipped without the limiter.
        int sumPeak = 0;
        int peak = 0;
    };
    static MixStats mixStats();

    // When the device is open, makes ready everything that playing sounds up to kChannelsInUse
    // channels in use needs: the channels themselves with room for a completion listener each,
    // spare listener entries for them and, on a real device, the mixer's voices. open() does it;
    // calling it again (before a busy scene) tops up what other listeners took meanwhile.
    static void prepare();

    // Called by Lib at start-up: installs Sound::fromAsset as the asset library's sound loader
    // (unless one is installed already) and a shutdown hook that closes the device before SDL
    // quits and takes the loader out again.
    static void attach();

    // Decodes WAV or Ogg Vorbis bytes into the mixer format; throws PlatformError with the reason
    // when the bytes cannot be decoded, are shorter than kMinSoundBytes, hold no audio at all, are
    // in another format, or (known from the headers before anything is decoded) have a sample rate
    // outside kMinSoundRate … kMaxSoundRate or would last longer than kMaxSoundSeconds.
    static constexpr std::size_t kMinSoundBytes = 12;
    // Sample rates sound files are written at (old 4 kHz voice files up to studio masters); a rate
    // of a few hertz would be resampled into gigabytes.
    static constexpr std::uint32_t kMinSoundRate = 4000;
    static constexpr std::uint32_t kMaxSoundRate = 384000;
    // The longest sound decoded: every sound is kept decoded whole, about 10 MB a minute.
    static constexpr double kMaxSoundSeconds = 600;
    static std::shared_ptr<const PcmData> decode(std::span<const std::uint8_t> bytes);

    // The device's internal steps (defined with it).
    struct Impl;

private:
    friend class Sound;
    friend class SoundChannel;

    static std::shared_ptr<SoundChannel> play(const std::shared_ptr<const PcmData>& pcm, double startTime,
                                              int loops, const SoundTransform& transform);
    static void stop(SoundChannel& channel);
    static void applyTransform(SoundChannel& channel);
    static double position(const SoundChannel& channel);
};

} // namespace platform
