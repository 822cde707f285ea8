/*
 * Wraps one platform sound and the channel playing it, adding volume under the engine's master
 * volume and mute, looping, a completion callback, fades and proximity falloff. A load call
 * empties the sound with cleanup(true) and then sets the new source. play and resume open a
 * channel through startSound. The channel's completion event runs stopped(), which replays the
 * sound or cleans it up. update() runs each step: it reads the play position, recomputes the
 * proximity factor, pushes the combined volume into the transform and reads peak levels. Fades
 * reach the sound only through FadeStep, which checks the live registry first.
 */
#include "flixkit/system/FlxSound.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/tweens/FlxTween.h"
#include "platform/assets/Assets.h"
#include "platform/events/Event.h"
#include "platform/media/ID3Info.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/utils/ByteArray.h"

namespace flixkit {

namespace {

// std::clamp passes NaN through unchanged, so NaN is mapped to 0 first; a volume can then never be
// NaN.
double clamp01(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, 0.0, 1.0);
}

// The sounds alive now, by address, with their serials: a fade outlives a sound nobody keeps, and
// its steps look here before they touch it. Never freed: sounds held by statics go at exit.
std::unordered_map<const FlxSound*, std::uint64_t>& liveSounds() {
    // The map is allocated on the heap and never destroyed, so a sound destroyed during static
    // teardown can still erase itself from it.
    static auto* const sounds = new std::unordered_map<const FlxSound*, std::uint64_t>();
    return *sounds;
}

} // namespace

struct FlxSound::FadeStep {
    FlxSound* sound;
    std::uint64_t serial;

    void operator()(double Value) const {
        const auto& live = liveSounds();
        // A fade step acts only if the address is still registered and carries the same serial. A
        // sound later created at the same freed address has a newer serial, so it is ignored.
        const auto found = live.find(sound);
        if (found == live.end() || found->second != serial) return;
        // Kept alive while it runs, as a locked weak reference would keep it.
        if (const auto kept = std::static_pointer_cast<FlxSound>(sound->weak_from_this().lock()))
            kept->volumeTween(Value);
    }
};

FlxSound::FlxSound() {
    // Serials start at 1 and only grow, so no live sound ever carries the default 0.
    static std::uint64_t serials = 0;
    _serial = ++serials;
    liveSounds()[this] = _serial;
    reset();
}

FlxSound::~FlxSound() {
    // The sound is unregistered first, so a fade step arriving during teardown finds nothing to
    // touch.
    liveSounds().erase(this);
    // A channel is kept by the platform while it plays: it must not call back into a freed sound.
    dropChannel();
    dropSound();
}

void FlxSound::reset() {
    // destroy() drops the channel, the sound and their listeners before the fields get their
    // defaults again.
    destroy();
    x = y = 0;
    time = 0;
    _paused = false;
    _volume = 1;
    _volumeAdjust = 1;
    _looped = false;
    _target.reset();
    _radius = 0;
    _proximityPan = false;
    visible = false;
    amplitude = amplitudeLeft = amplitudeRight = 0;
    autoDestroy = false;
    // A fresh transform built with (1.0, 0.0); destroy() left it empty.
    _transform.emplace(1.0, 0.0);
}

void FlxSound::destroy() {
    _transform.reset();
    exists = false;
    active = false;
    _target.reset();
    name.clear();
    artist.clear();
    dropChannel();
    dropSound();
    onComplete = nullptr;
    FlxBasic::destroy();
}

void FlxSound::dropChannel() {
    if (!_channel) return;
    // The listener is removed before the stop, so the released channel keeps no callback into this
    // sound.
    _channel->removeEventListener(platform::Event::SOUND_COMPLETE,
                                  platform::EventListener::method<&FlxSound::stopped>(this));
    _channel->stop();
    _channel = nullptr;
}

void FlxSound::dropSound() {
    if (!_sound) return;
    _sound->removeEventListener(platform::ID3Info::ID3,
                                platform::EventListener::method<&FlxSound::gotID3>(this));
    _sound = nullptr;
}

void FlxSound::kill() {
    FlxBasic::kill();
    // The sound stays loaded; only playback stops, and the position is rewound.
    cleanup(false, true);
}

void FlxSound::update() {
    if (!_channel) return;
    time = _channel->position();

    double radial = 1;
    if (const Ref<FlxObject> target = _target.lock()) {
        const double dx = target->x - x;
        const double dy = target->y - y;
        // Proximity example: the target is 50 away and the radius is 100, so the ratio is 0.5 and
        // radial is 0.5. With radius 0, any distance gives an infinite ratio and radial 0. Zero
        // distance gives 0/0, which is NaN; that becomes 0, so radial is 1.
        double ratio = std::sqrt(dx * dx + dy * dy) / _radius;
        if (std::isnan(ratio)) ratio = 0;
        radial = 1 - std::clamp(ratio, 0.0, 1.0);
        if (_proximityPan && _transform) {
            // Example: the sound at x 100, the target at 50, radius 100 gives a pan of 0.5.
            double pan = (x - target->x) / _radius;
            if (std::isnan(pan)) pan = 0;
            _transform->pan = std::clamp(pan, -1.0, 1.0);
        }
    }
    // With no target, or a target that has gone, the factor returns to 1.
    _volumeAdjust = radial;
    updateTransform();

    // Peaks are divided by the applied volume so amplitude shows the source level; a volume of 0
    // would divide by zero, so the readings are 0 in that case.
    const double applied = _transform ? _transform->volume : 0;
    if (applied > 0 && _channel) {
        amplitudeLeft = _channel->leftPeak() / applied;
        amplitudeRight = _channel->rightPeak() / applied;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitude = amplitudeLeft = amplitudeRight = 0;
    }
}

FlxSound& FlxSound::loadEmbedded(const std::shared_ptr<platform::Sound>& EmbeddedSound, bool Looped,
                                 bool AutoDestroy, std::function<void()> OnComplete) {
    // Resets the whole object, including volume, looping and proximity, before the new source is
    // set.
    cleanup(true);
    _sound = EmbeddedSound;
    finishLoad(Looped, AutoDestroy, std::move(OnComplete));
    return *this;
}

FlxSound& FlxSound::loadEmbedded(const std::string& EmbeddedSound, bool Looped, bool AutoDestroy,
                                 std::function<void()> OnComplete) {
    cleanup(true);
    // A missing asset is reported by the look-up and leaves nothing to play.
    _sound = EmbeddedSound.empty() ? nullptr : platform::Assets::getSound(EmbeddedSound);
    finishLoad(Looped, AutoDestroy, std::move(OnComplete));
    return *this;
}

FlxSound& FlxSound::loadStream(const std::string& SoundURL, bool Looped, bool AutoDestroy,
                               std::function<void()> OnComplete) {
    cleanup(true);
    _sound = std::make_shared<platform::Sound>();
    // The ID3 listener is attached before load() so the event cannot be missed.
    _sound->addEventListener(platform::ID3Info::ID3,
                             platform::EventListener::method<&FlxSound::gotID3>(this));
    _sound->load(SoundURL);
    finishLoad(Looped, AutoDestroy, std::move(OnComplete));
    return *this;
}

FlxSound& FlxSound::loadByteArray(platform::ByteArray& Bytes, bool Looped, bool AutoDestroy,
                                  std::function<void()> OnComplete) {
    cleanup(true);
    _sound = std::make_shared<platform::Sound>();
    _sound->addEventListener(platform::ID3Info::ID3,
                             platform::EventListener::method<&FlxSound::gotID3>(this));
    _sound->loadCompressedDataFromByteArray(Bytes, Bytes.length());
    finishLoad(Looped, AutoDestroy, std::move(OnComplete));
    return *this;
}

void FlxSound::finishLoad(bool Looped, bool AutoDestroy, std::function<void()> OnComplete) {
    _looped = Looped;
    autoDestroy = AutoDestroy;
    updateTransform();
    // exists is set even when _sound is null; the missing sound only shows when startSound gets no
    // channel.
    exists = true;
    onComplete = std::move(OnComplete);
}

FlxSound& FlxSound::proximity(double X, double Y, const Ref<FlxObject>& TargetObject, double Radius,
                              bool Pan) {
    x = X;
    y = Y;
    _target = TargetObject;
    _radius = Radius;
    _proximityPan = Pan;
    return *this;
}

FlxSound& FlxSound::play(bool ForceRestart) {
    // Without ForceRestart, a call on a sound that is already playing does nothing. With
    // ForceRestart, the sound is rewound and unpaused, so it starts again from 0.
    if (!exists) return *this;
    if (ForceRestart)
        cleanup(false, true);
    else if (_channel)
        return *this;
    if (_paused)
        resume();
    else
        startSound(0);
    return *this;
}

FlxSound& FlxSound::resume() {
    if (_paused) startSound(time);
    return *this;
}

FlxSound& FlxSound::pause() {
    if (!_channel) return *this;
    // The position is saved before the channel is dropped; cleanup(false, false) keeps both time
    // and _paused for resume().
    time = _channel->position();
    _paused = true;
    cleanup(false, false);
    return *this;
}

FlxSound& FlxSound::stop() {
    // With autoDestroy, stopping returns the sound to the empty state.
    cleanup(autoDestroy, true);
    return *this;
}

FlxSound& FlxSound::fadeOut(double Duration, double To) {
    // The tween may outlive a sound nobody keeps: its steps do nothing once the sound is gone.
    FlxTween::num(_volume, To, Duration, {}, FadeStep{this, _serial});
    return *this;
}

FlxSound& FlxSound::fadeIn(double Duration, double From, double To) {
    FlxTween::num(From, To, Duration, {}, FadeStep{this, _serial});
    return *this;
}

void FlxSound::volumeTween(double Value) {
    set_volume(Value);
}

double FlxSound::getActualVolume() const {
    return _volume * _volumeAdjust;
}

void FlxSound::setPosition(double X, double Y) {
    x = X;
    y = Y;
}

void FlxSound::updateTransform() {
    if (!_transform) return;
    const Ref<SoundFrontEnd>& front = FlxG::sound;
    const double master = front ? front->volume : 1.0;
    const double mute = front && front->muted ? 0.0 : 1.0;
    // Example: master 0.5, _volume 0.8 and proximity 0.5 give 0.2. When muted, the result is 0.
    _transform->volume = master * mute * _volume * _volumeAdjust;
    if (_channel) _channel->set_soundTransform(*_transform);
}

void FlxSound::startSound(double Position) {
    // Only a looped start at 0 asks the platform for 9999 repeats. A looped sound resumed mid-way
    // plays once, and stopped() then restarts it from 0.
    const int loops = _looped && Position == 0 ? 9999 : 0;
    time = Position;
    _paused = false;
    // Nothing to play (a missing asset) is treated like a start that got no channel.
    _channel = _sound ? _sound->play(Position, loops, _transform ? *_transform : platform::SoundTransform())
                      : nullptr;
    if (!_channel) {
        // A failed start leaves the sound not existing, so play() does nothing until something is
        // loaded again.
        exists = false;
        active = false;
        return;
    }
    _channel->addEventListener(platform::Event::SOUND_COMPLETE,
                               platform::EventListener::method<&FlxSound::stopped>(this));
    active = true;
}

void FlxSound::stopped(platform::Event&) {
    // The callback may reload or destroy this sound; keep what it runs alive meanwhile.
    const std::function<void()> callback = onComplete;
    if (callback) callback();
    if (_looped) {
        // Rewinds without resetting, and play() then starts a new channel from 0.
        cleanup(false);
        play();
    } else {
        cleanup(autoDestroy);
    }
}

void FlxSound::cleanup(bool DestroySound, bool ResetPosition) {
    if (DestroySound) {
        // reset() already drops the channel, so no further step is needed.
        reset();
        return;
    }
    dropChannel();
    active = false;
    if (ResetPosition) {
        _paused = false;
        time = 0;
    }
}

void FlxSound::gotID3(platform::Event&) {
    if (_sound) {
        name = _sound->id3.songName;
        artist = _sound->id3.artist;
        // Only the first ID3 event is read; the listener then removes itself.
        _sound->removeEventListener(platform::ID3Info::ID3,
                                    platform::EventListener::method<&FlxSound::gotID3>(this));
    }
}

void FlxSound::onFocus() {
    if (!_alreadyPaused) resume();
}

void FlxSound::onFocusLost() {
    // Remembers whether the game had paused the sound itself, so onFocus does not resume a sound
    // that was paused on purpose.
    _alreadyPaused = _paused;
    pause();
}

bool FlxSound::get_playing() const {
    return _channel != nullptr;
}

double FlxSound::get_volume() const {
    return _volume;
}

double FlxSound::set_volume(double Volume) {
    _volume = clamp01(Volume);
    updateTransform();
    // Returns the argument as given, not the clamped value that was stored.
    return Volume;
}

double FlxSound::get_pan() const {
    return _transform ? _transform->pan : 0;
}

double FlxSound::set_pan(double Pan) {
    if (_transform) _transform->pan = Pan;
    return Pan;
}

} // namespace flixkit
