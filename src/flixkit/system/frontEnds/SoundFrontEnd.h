#pragma once
// STAND-IN until the engine services are built: music, sounds and the master volume, FlxG::sound,
// with what the game object and the engine globals call.
#include <map>
#include <memory>
#include <string>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/system/FlxSound.h"

namespace platform {
class Sound;
} // namespace platform

namespace flixkit {

class SoundFrontEnd : public Reflectable {
    FLX_CLASS_NAME(SoundFrontEnd)

public:
    SoundFrontEnd();

    Ref<FlxSound> music;
    Ref<FlxTypedGroup<FlxSound>> list;
    // Master volume, 0 … 1.
    double volume = 0.5;
    bool muted = false;
    // Sounds loaded through cache(), by path (null for a path the platform does not have).
    std::map<std::string, std::shared_ptr<platform::Sound>, std::less<>> _cache;

    // The music's update when it is active, then the sound group's when it is active.
    virtual void update();
    // Destroys the music and every sound of the list, except persistent ones unless forced.
    virtual void destroy(bool ForceDestroy = false);
    // Passes the focus change on to the music and every existing sound.
    virtual void onFocus();
    virtual void onFocusLost();
    // Volume and mute from the engine's save slot (0.5 and false when absent).
    virtual void loadSavedPrefs();
    // The platform sound for a path, loaded once and kept.
    virtual std::shared_ptr<platform::Sound> cache(const std::string& EmbeddedSound);
};

} // namespace flixkit
