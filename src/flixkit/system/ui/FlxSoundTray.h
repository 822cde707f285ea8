#pragma once
// The volume tray: a small overlay at the top centre of the game area, shown when a volume or mute
// key is released. It beeps, stays for a second, slides up out of view and then stores the master
// volume and mute flag in the engine's save slot. A platform display object the game object adds
// above its own display, updated with real milliseconds while it is active.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "flixkit/Ref.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace flixkit {

class FlxSound;

class FlxSoundTray : public platform::Sprite {
public:
    FlxSoundTray();

    std::string_view className() const override { return "FlxSoundTray"; }

    // The game object calls update only while this is on.
    bool active = false;

    // Real milliseconds since the previous frame.
    virtual void update(std::int32_t MS);
    // Shows the tray with bars for the current volume; with Silent no beep is played.
    virtual void show(bool Silent = false);
    // Keeps the tray at twice its pixel size and centred on the stage, whatever the game's scaling.
    virtual void screenCenter();

    // Read access for tests.
    const std::vector<std::shared_ptr<platform::Bitmap>>& bars() const { return _bars; }
    double timer() const { return _timer; }

protected:
    // Seconds left before the slide-out starts.
    double _timer = 0;
    std::vector<std::shared_ptr<platform::Bitmap>> _bars;
    int _width = 80;
    double _defaultScale = 2;
    // The beep, loaded once and kept across state switches: every show replays it from the start
    // rather than taking another slot of the sound pool.
    Ref<FlxSound> _beep;
};

} // namespace flixkit
