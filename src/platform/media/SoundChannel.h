#pragma once
// One playing instance of a Sound, as returned by Sound::play.
//
// position is the play position in the sound in milliseconds: it starts at the start time given
// to play, advances with the audio mixed for the channel (or with the platform clock when the
// device is silent or the run is headless), goes back to the start time at each loop, and is the
// sound's length once the channel has ended; after stop() it stays where it was.
//
// "soundComplete" (Event::SOUND_COMPLETE) is sent once, on the main thread, before the frame that
// follows the end of the last loop; never after stop(). A channel keeps playing while nothing else
// refers to it.
#include <cstddef>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/media/PcmData.h"
#include "platform/media/SoundTransform.h"

namespace platform {

class AudioDevice;

class SoundChannel : public EventDispatcher {
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Sound::play only.
    SoundChannel(Key, std::shared_ptr<const PcmData> pcm, double startTime, int loops,
                 SoundTransform transform);

    double position() const;
    // The loudest sample of each side around the play position, as heard (volume and pan
    // applied), from 0 to 1; 0 when the channel is not playing.
    double leftPeak() const;
    double rightPeak() const;

    // A copy of the channel's transform; setting one applies it at once.
    SoundTransform get_soundTransform() const { return _transform; }
    void set_soundTransform(const SoundTransform& transform);

    // Ends playback at once: playing() turns false, position() keeps where it was and no
    // "soundComplete" follows. What is heard fades out over the next 5 ms instead of being cut
    // mid-wave, which clicks. Safe to call more than once.
    void stop();

    // True from play until the end of the last loop, stop() or the closing of the device.
    bool playing() const { return _playing; }

private:
    friend class AudioDevice;

    double peak(bool left) const;
    // Everything as a new channel of these arguments has it (the device plays a spare one again).
    void start(std::shared_ptr<const PcmData> pcm, double startTime, int loops,
               const SoundTransform& transform);

    std::shared_ptr<const PcmData> _pcm;
    double _startTime = 0.0; // ms, as played (clamped into the sound)
    std::size_t _startFrame = 0;
    std::size_t _loopFrames = 0; // frames from the start frame to the end
    int _loops = 0;
    SoundTransform _transform;
    bool _clock = true;       // keeps time by Lib::getTimer() instead of the mixer
    double _startClock = 0.0; // Lib::getTimer() at play, for clock channels
    int _voice = -1;          // the mixer channel of a live channel
    bool _playing = false;
    bool _stopped = false;
    double _finalPosition = 0.0;
};

} // namespace platform
