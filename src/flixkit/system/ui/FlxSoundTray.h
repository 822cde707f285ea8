#pragma once
// STAND-IN until the engine services are built: the volume tray, a display object the game object
// adds above its own display. It shows nothing yet; the frame loop calls update while it is active
// and screenCenter after every resize.
#include <cstdint>

#include "platform/display/Sprite.h"

namespace flixkit {

class FlxSoundTray : public platform::Sprite {
public:
    FlxSoundTray() { visible = false; }

    std::string_view className() const override { return "FlxSoundTray"; }

    // Updated by the game object while set; on while the tray is shown.
    bool active = false;

    // Elapsed milliseconds since the previous frame.
    virtual void update(std::int32_t MS) { (void)MS; }
    // Puts the tray back at the top centre of the game area.
    virtual void screenCenter() {}
    virtual void show(bool Silent = false) { (void)Silent; }
};

} // namespace flixkit
