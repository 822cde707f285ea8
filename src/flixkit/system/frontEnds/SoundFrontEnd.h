#pragma once
// The engine's sound service, FlxG::sound: the master volume and mute flag every sound multiplies
// into its own volume, the music track, a pool of recycled sounds, a cache of loaded sounds by
// asset path, and the key lists the keyboard uses for the volume keys.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/system/FlxSound.h"
#include "platform/media/AudioDevice.h"

namespace platform {
class Sound;
} // namespace platform

namespace flixkit {

class SoundFrontEnd : public Reflectable {
    FLX_CLASS_NAME(SoundFrontEnd)

public:
    using SoundCache = std::map<std::string, std::shared_ptr<platform::Sound>, std::less<>>;

    SoundFrontEnd();

    // The current music track; never a member of list.
    Ref<FlxSound> music;
    bool muted = false;
    // Told of master-volume changes (0 while muted).
    std::function<void(double)> volumeHandler;
    std::vector<std::string> volumeUpKeys{"PLUS", "NUMPADPLUS"};
    std::vector<std::string> volumeDownKeys{"MINUS", "NUMPADMINUS"};
    std::vector<std::string> muteKeys{"ZERO", "NUMPADZERO"};
    // Whether the volume keys show the volume tray.
    bool soundTrayEnabled = true;
    // The pool of sounds made by load, play and stream; it only grows, finished sounds are reused.
    Ref<FlxTypedGroup<FlxSound>> list;
    // Master volume, 0 … 1; change it through set_volume.
    double volume = 1;
    // Platform sounds by asset path (null for a path that names no asset, so it is asked once).
    SoundCache _soundCache;
    // The same cache under its older name, for existing callers.
    SoundCache& _cache = _soundCache;

    // Replaces the music track (the same object is reused) and starts it; the music persists.
    virtual Ref<FlxSound> playMusic(const std::string& Music, double Volume = 1, bool Looped = true);
    virtual Ref<FlxSound> playMusic(const std::shared_ptr<platform::Sound>& Music, double Volume = 1,
                                    bool Looped = true);
    // A pooled sound loaded from the asset (or streamed from URL when there is no asset); null when
    // both are missing.
    virtual Ref<FlxSound> load(const std::shared_ptr<platform::Sound>& EmbeddedSound = nullptr,
                               double Volume = 1, bool Looped = false, bool AutoDestroy = false,
                               bool AutoPlay = false, const std::string& URL = {},
                               std::function<void()> OnComplete = nullptr);
    virtual Ref<FlxSound> load(const std::string& EmbeddedSound, double Volume = 1, bool Looped = false,
                               bool AutoDestroy = false, bool AutoPlay = false, const std::string& URL = {},
                               std::function<void()> OnComplete = nullptr);
    // The platform sound for a path, looked up once and kept.
    virtual std::shared_ptr<platform::Sound> cache(const std::string& EmbeddedSound);
    // A pooled sound loaded from the cached asset and started; by default it returns to the pool
    // when it ends.
    virtual Ref<FlxSound> play(const std::string& EmbeddedSound, double Volume = 1, bool Looped = false,
                               bool AutoDestroy = true, std::function<void()> OnComplete = nullptr);
    virtual Ref<FlxSound> stream(const std::string& URL, double Volume = 1, bool Looped = false,
                                 bool AutoDestroy = true, std::function<void()> OnComplete = nullptr);
    // Pauses the music and every playing pooled sound.
    virtual void pause();
    // Resumes the music and every pooled sound that is paused.
    virtual void resume();
    // Destroys the music and every pooled sound, except persistent ones unless forced; pooled sounds
    // stay in list for reuse.
    virtual void destroy(bool ForceDestroy = false);
    // The music's update when it is active, then the pool's when it is active.
    virtual void update();
    virtual void onFocusLost();
    virtual void onFocus();
    // Volume and mute from the engine's save slot (0.5 and false when absent).
    virtual void loadSavedPrefs();
    // Clamps to [0, 1], tells volumeHandler, stores; returns the stored value.
    virtual double set_volume(double Volume);

    // Before a busy scene: adds sounds to the pool until at least FreeSounds of its members are free
    // (no longer existing), and has the platform top up its spare channels and listener entries.
    // The default is one free sound for every channel that can be in use at once: every sound
    // played and forgotten holds a channel until it ends, so no pattern of plays finds the pool
    // empty.
    static constexpr std::int32_t kFreeSounds = platform::AudioDevice::kChannelsInUse;
    void prepare(std::int32_t FreeSounds = kFreeSounds);

private:
    Ref<FlxSound> startMusic(bool Looped, double Volume);
    Ref<FlxSound> pooled();
};

} // namespace flixkit
