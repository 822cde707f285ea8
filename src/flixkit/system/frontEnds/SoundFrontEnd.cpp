/*
 * Implements the sound service. load, play and stream draw sounds from a recycled pool group,
 * while music is one separate FlxSound reused across playMusic calls. play looks its asset up in a
 * path-keyed cache first. pause, resume, destroy and the focus handlers visit the music and then a
 * snapshot of the pool. set_volume clamps the master volume and reports it, loadSavedPrefs reads
 * volume and mute from FlxG::save, and prepare grows the pool ahead of time.
 */
#include "flixkit/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxSave.h"
#include "platform/assets/Assets.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/Sound.h"

namespace flixkit {

// The pool group is created here, so list is set before any member loop below dereferences it.
SoundFrontEnd::SoundFrontEnd() : list(std::make_shared<FlxTypedGroup<FlxSound>>()) {}

Ref<FlxSound> SoundFrontEnd::playMusic(const std::string& Music, double Volume, bool Looped) {
    // startMusic returns the reused track. The asset, volume and persist flag are applied before
    // play, and persist lets the music survive a destroy that is not forced.
    const Ref<FlxSound> track = startMusic(Looped, Volume);
    track->loadEmbedded(Music, Looped);
    track->set_volume(Volume);
    track->persist = true;
    track->play();
    return track;
}

Ref<FlxSound> SoundFrontEnd::playMusic(const std::shared_ptr<platform::Sound>& Music, double Volume,
                                       bool Looped) {
    const Ref<FlxSound> track = startMusic(Looped, Volume);
    track->loadEmbedded(Music, Looped);
    track->set_volume(Volume);
    track->persist = true;
    track->play();
    return track;
}

// The first call creates the track. Later calls pass an active track to cleanup, with its own
// autoDestroy flag and true, before it is reused; an inactive track is reused as it is.
Ref<FlxSound> SoundFrontEnd::startMusic(bool, double) {
    if (!music)
        music = std::make_shared<FlxSound>();
    else if (music->active)
        music->cleanup(music->autoDestroy, true);
    return music;
}

Ref<FlxSound> SoundFrontEnd::pooled() {
    // The lambda supplies a new FlxSound only when recycle asks the factory for one.
    return list->recycle([] { return std::make_shared<FlxSound>(); });
}

Ref<FlxSound> SoundFrontEnd::load(const std::shared_ptr<platform::Sound>& EmbeddedSound, double Volume,
                                  bool Looped, bool AutoDestroy, bool AutoPlay, const std::string& URL,
                                  std::function<void()> OnComplete) {
    // The asset takes precedence over URL. With neither, nothing is taken from the pool. Example:
    // a null asset with URL "a.ogg" and Volume 0.8 streams a.ogg at 0.8, and it plays only when
    // AutoPlay is set.
    if (!EmbeddedSound && URL.empty()) return nullptr;
    const Ref<FlxSound> sound = pooled();
    if (EmbeddedSound)
        sound->loadEmbedded(EmbeddedSound, Looped, AutoDestroy, std::move(OnComplete));
    else
        sound->loadStream(URL, Looped, AutoDestroy, std::move(OnComplete));
    sound->set_volume(Volume);
    if (AutoPlay) sound->play();
    return sound;
}

Ref<FlxSound> SoundFrontEnd::load(const std::string& EmbeddedSound, double Volume, bool Looped,
                                  bool AutoDestroy, bool AutoPlay, const std::string& URL,
                                  std::function<void()> OnComplete) {
    if (EmbeddedSound.empty() && URL.empty()) return nullptr;
    const Ref<FlxSound> sound = pooled();
    if (!EmbeddedSound.empty())
        sound->loadEmbedded(EmbeddedSound, Looped, AutoDestroy, std::move(OnComplete));
    else
        sound->loadStream(URL, Looped, AutoDestroy, std::move(OnComplete));
    sound->set_volume(Volume);
    if (AutoPlay) sound->play();
    return sound;
}

std::shared_ptr<platform::Sound> SoundFrontEnd::cache(const std::string& EmbeddedSound) {
    const auto found = _soundCache.find(EmbeddedSound);
    if (found != _soundCache.end()) return found->second;
    std::shared_ptr<platform::Sound> sound = platform::Assets::getSound(EmbeddedSound, true);
    // This is reached only after a failed find, so it always inserts, even a null result. Later
    // calls for the same path skip Assets.
    _soundCache.emplace(EmbeddedSound, sound);
    return sound;
}

Ref<FlxSound> SoundFrontEnd::play(const std::string& EmbeddedSound, double Volume, bool Looped,
                                  bool AutoDestroy, std::function<void()> OnComplete) {
    // The asset is resolved through the cache before a pooled sound is taken, and the sound is
    // loaded from the shared platform object.
    const std::shared_ptr<platform::Sound> asset = cache(EmbeddedSound);
    const Ref<FlxSound> sound = pooled();
    sound->loadEmbedded(asset, Looped, AutoDestroy, std::move(OnComplete));
    sound->set_volume(Volume);
    sound->play();
    return sound;
}

Ref<FlxSound> SoundFrontEnd::stream(const std::string& URL, double Volume, bool Looped, bool AutoDestroy,
                                    std::function<void()> OnComplete) {
    // An empty shared_ptr sends load down its stream branch, and AutoPlay is forced on.
    return load(std::shared_ptr<platform::Sound>(), Volume, Looped, AutoDestroy, true, URL,
                std::move(OnComplete));
}

void SoundFrontEnd::pause() {
    // Only sounds that are both existing and active are paused; resume below checks only exists.
    if (music && music->exists && music->active) music->pause();
    // A copy: callbacks may add to the pool meanwhile.
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound && sound->exists && sound->active) sound->pause();
}

void SoundFrontEnd::resume() {
    if (music && music->exists) music->resume();
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound && sound->exists) sound->resume();
}

void SoundFrontEnd::destroy(bool ForceDestroy) {
    // After destroy the music pointer is cleared, so the next playMusic creates a new track.
    // Pooled sounds are destroyed but stay in the group.
    if (music && (ForceDestroy || !music->persist)) {
        music->destroy();
        music = nullptr;
    }
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound && (ForceDestroy || !sound->persist)) sound->destroy();
}

void SoundFrontEnd::update() {
    // The music is updated before the pool.
    if (music && music->active) music->update();
    if (list && list->active) list->update();
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound) sound->onFocus();
}

void SoundFrontEnd::loadSavedPrefs() {
    // Without a bound engine slot the defaults stay.
    if (!FlxG::save || !FlxG::save->data.isRecord()) return;
    const Dynamic& data = FlxG::save->data;
    // Example: a saved 0.7 gives 0.7, the text "0.7" or NaN gives 0.5, and 3 is clamped to 1 by
    // set_volume.
    const Dynamic savedVolume = data.get("volume");
    // A damaged entry (not a number, or NaN) must not leave an unusable volume.
    const bool usable = savedVolume.isNumber() && !std::isnan(savedVolume.asFloat());
    // volumeHandler is called here, before muted is read from the save, so it sees the mute flag
    // held at the time of the call.
    set_volume(usable ? savedVolume.asFloat() : 0.5);
    // Only a real Boolean counts, as only a real number counts for the volume: a damaged entry
    // (the text "false", say) must not start the game muted.
    const Dynamic savedMute = data.get("mute");
    muted = savedMute.isBool() && savedMute.asBool();
}

void SoundFrontEnd::prepare(std::int32_t FreeSounds) {
    // Counts the members that no longer exist, then adds new sounds until the count reaches
    // FreeSounds. Example: 2 free with FreeSounds 5 adds 3. If FreeSounds is at or below the free
    // count, nothing is added.
    std::int32_t free = 0;
    for (const Ref<FlxSound>& sound : list->members)
        if (sound && !sound->exists) ++free;
    for (; free < FreeSounds; ++free) list->add(std::make_shared<FlxSound>());
    platform::AudioDevice::prepare();
}

double SoundFrontEnd::set_volume(double Volume) {
    // NaN is mapped to 0 first because std::clamp would pass NaN through. For example, 1.4 stores
    // 1 and -0.2 stores 0. While muted, the handler is told 0 but volume keeps the clamped value.
    const double v = std::isnan(Volume) ? 0.0 : std::clamp(Volume, 0.0, 1.0);
    if (volumeHandler) volumeHandler(muted ? 0.0 : v);
    volume = v;
    return v;
}

} // namespace flixkit
