#include "flixkit/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "flixkit/FlxG.h"
#include "flixkit/util/FlxSave.h"
#include "platform/assets/Assets.h"

namespace flixkit {

SoundFrontEnd::SoundFrontEnd() : list(std::make_shared<FlxTypedGroup<FlxSound>>()) {}

void SoundFrontEnd::update() {
    if (music && music->active) music->update();
    if (list && list->active) list->update();
}

void SoundFrontEnd::destroy(bool ForceDestroy) {
    if (music && (ForceDestroy || !music->persist)) {
        music->destroy();
        music = nullptr;
    }
    if (!list) return;
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound && sound->exists && (ForceDestroy || !sound->persist)) sound->destroy();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    if (!list) return;
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound && sound->exists) sound->onFocus();
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    if (!list) return;
    const auto members = list->members;
    for (const Ref<FlxSound>& sound : members)
        if (sound && sound->exists) sound->onFocusLost();
}

void SoundFrontEnd::loadSavedPrefs() {
    volume = 0.5;
    muted = false;
    if (!FlxG::save) return;
    const Dynamic& data = FlxG::save->data;
    const Dynamic savedVolume = data.get("volume");
    if (!savedVolume.isNull()) {
        // A damaged save must not leave an unusable volume.
        const double v = savedVolume.asFloat();
        volume = std::isnan(v) ? 0.5 : std::clamp(v, 0.0, 1.0);
    }
    const Dynamic savedMute = data.get("mute");
    if (!savedMute.isNull()) muted = savedMute.asBool();
}

std::shared_ptr<platform::Sound> SoundFrontEnd::cache(const std::string& EmbeddedSound) {
    const auto found = _cache.find(EmbeddedSound);
    if (found != _cache.end()) return found->second;
    std::shared_ptr<platform::Sound> sound = platform::Assets::getSound(EmbeddedSound, true);
    _cache.emplace(EmbeddedSound, sound);
    return sound;
}

} // namespace flixkit
