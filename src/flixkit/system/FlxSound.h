#pragma once
// One sound effect or music track: a platform sound and, while it plays, the channel playing it,
// with what the platform lacks: a volume under the engine's master volume and mute, looping, a
// completion callback, reuse after the end (autoDestroy), fades, a proximity rule and amplitude
// readings. Made and pooled by FlxG::sound, which updates it once per step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "flixkit/FlxBasic.h"
#include "flixkit/Ref.h"
#include "platform/media/SoundTransform.h"

namespace platform {
class ByteArray;
class Event;
class Sound;
class SoundChannel;
} // namespace platform

namespace flixkit {

class FlxObject;

class FlxSound : public FlxBasic {
    FLX_CLASS_NAME(FlxSound)

public:
    // Empty (not existing, inactive, invisible) until something is loaded.
    FlxSound();
    ~FlxSound() override;
    FlxSound(const FlxSound&) = delete;
    FlxSound& operator=(const FlxSound&) = delete;

    // Position for the proximity rule.
    double x = 0;
    double y = 0;
    // Survives the sound front end's destroy at a state switch.
    bool persist = false;
    // Song and artist names of a streamed sound, when it carries them.
    std::string name;
    std::string artist;
    // Peak readings of the channel, relative to the applied volume.
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    // When the sound ends or is stopped it goes back to the empty state, ready for reuse.
    bool autoDestroy = false;
    // Called each time the channel finishes.
    std::function<void()> onComplete;
    // Play position in milliseconds.
    double time = 0;

    void destroy() override;
    void kill() override;
    void update() override;

    // Back to the empty state.
    virtual void reset();
    // Loads a ready platform sound (null gives a sound with nothing to play).
    virtual FlxSound& loadEmbedded(const std::shared_ptr<platform::Sound>& EmbeddedSound, bool Looped = false,
                                   bool AutoDestroy = false, std::function<void()> OnComplete = nullptr);
    // Loads the asset at a path (extension included) through the platform's asset look-up.
    virtual FlxSound& loadEmbedded(const std::string& EmbeddedSound, bool Looped = false,
                                   bool AutoDestroy = false, std::function<void()> OnComplete = nullptr);
    FlxSound& loadEmbedded(const char* EmbeddedSound, bool Looped = false, bool AutoDestroy = false,
                           std::function<void()> OnComplete = nullptr) {
        return loadEmbedded(std::string(EmbeddedSound ? EmbeddedSound : ""), Looped, AutoDestroy,
                            std::move(OnComplete));
    }
    virtual FlxSound& loadStream(const std::string& SoundURL, bool Looped = false, bool AutoDestroy = false,
                                 std::function<void()> OnComplete = nullptr);
    // Loads compressed audio bytes (WAV or OGG).
    virtual FlxSound& loadByteArray(platform::ByteArray& Bytes, bool Looped = false, bool AutoDestroy = false,
                                    std::function<void()> OnComplete = nullptr);
    // Lowers the volume (and pans, with Pan) by the distance of the target from (X, Y): full at the
    // target, silent at or beyond Radius. The target is not kept alive by the sound.
    virtual FlxSound& proximity(double X, double Y, const Ref<FlxObject>& TargetObject, double Radius,
                                bool Pan = true);
    virtual FlxSound& play(bool ForceRestart = false);
    virtual FlxSound& resume();
    virtual FlxSound& pause();
    virtual FlxSound& stop();
    // Fades tween the volume only; playback neither starts nor stops.
    virtual FlxSound& fadeOut(double Duration = 1, double To = 0);
    virtual FlxSound& fadeIn(double Duration = 1, double From = 0, double To = 1);
    virtual double getActualVolume() const;
    virtual void setPosition(double X = 0, double Y = 0);
    virtual void onFocus();
    virtual void onFocusLost();

    virtual bool get_playing() const;
    virtual double get_volume() const;
    // Stores the value clamped to [0, 1] and applies it; returns the argument.
    virtual double set_volume(double Volume);
    virtual double get_pan() const;
    // Takes effect at the next update (or start).
    virtual double set_pan(double Pan);

    // Stops the channel; with DestroySound the sound is reset to empty, with ResetPosition it is
    // rewound and no longer paused.
    virtual void cleanup(bool DestroySound, bool ResetPosition = true);

    // Read access for tests and tools.
    const std::shared_ptr<platform::Sound>& sound() const { return _sound; }
    const std::shared_ptr<platform::SoundChannel>& channel() const { return _channel; }
    const platform::SoundTransform* transform() const { return _transform ? &*_transform : nullptr; }
    bool paused() const { return _paused; }
    bool looped() const { return _looped; }

protected:
    virtual void volumeTween(double Value);
    virtual void updateTransform();
    virtual void startSound(double Position);
    virtual void stopped(platform::Event& event);
    virtual void gotID3(platform::Event& event);

    std::shared_ptr<platform::Sound> _sound;
    std::shared_ptr<platform::SoundChannel> _channel;
    // Kept in place (a pooled sound is reset for every sound it plays); empty once destroyed.
    std::optional<platform::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _volumeAdjust = 1;
    bool _looped = false;
    std::weak_ptr<FlxObject> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;

private:
    // One step of a fade: holds the sound without owning it, as a plain pointer and the serial the
    // sound was made with, so that the tween keeps it without memory of its own.
    struct FadeStep;

    // Told apart from a sound made later at the same address.
    std::uint64_t _serial = 0;

    void finishLoad(bool Looped, bool AutoDestroy, std::function<void()> OnComplete);
    void dropChannel();
    void dropSound();
};

} // namespace flixkit
