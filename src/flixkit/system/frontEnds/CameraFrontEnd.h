#pragma once
// The single camera manager, FlxG::cameras: the ordered camera list (a camera's ID is its index),
// the cameras' display sprites on the game's display, the fresh main camera made at every state
// switch, the per-step update and per-frame clear / render / effect calls, and flash, fade, shake
// and the background colour for all cameras at once.
#include <cstdint>
#include <functional>

#include "flixkit/FlxCamera.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class CameraFrontEnd : public Reflectable {
    FLX_CLASS_NAME(CameraFrontEnd)

public:
    // Points FlxCamera::defaultCameras at this front end's list.
    CameraFrontEnd();
    ~CameraFrontEnd() override = default;

    // In the order added; FlxCamera::defaultCameras is this same list.
    Ref<FlxCamera::CameraList> list;

    // Shows the camera directly below the game's input container and appends it. Returns it.
    virtual Ref<FlxCamera> add(const Ref<FlxCamera>& NewCamera);
    // Takes the camera off the display and out of the list, renumbers the rest, and (with Destroy)
    // destroys it.
    virtual void remove(const Ref<FlxCamera>& Camera, bool Destroy = true);
    // Destroys every camera; the new main camera (a game-sized one when none is given) takes over
    // the old main camera's background colour.
    virtual void reset(const Ref<FlxCamera>& NewCamera = nullptr);
    virtual void flash(std::uint32_t Color = 0xFFFFFFFFu, double Duration = 1,
                       FlxCamera::Callback OnComplete = nullptr, bool Force = false);
    virtual void fade(std::uint32_t Color = 0xFF000000u, double Duration = 1, bool FadeIn = false,
                      FlxCamera::Callback OnComplete = nullptr, bool Force = false);
    virtual void shake(double Intensity = 0.05, double Duration = 0.5,
                       FlxCamera::Callback OnComplete = nullptr, bool Force = true,
                       std::int32_t Direction = FlxCamera::SHAKE_BOTH_AXES);
    // Per frame, before drawing: clear the draw stacks and paint the backgrounds.
    virtual void lock();
    // Per frame, after drawing: one tile-draw call per draw item.
    virtual void render();
    // Per frame, last: flash, fade and shake.
    virtual void unlock();
    // Per step: camera updates, and every display sprite put back in place and shown or hidden.
    virtual void update();
    // The main camera's background colour, or opaque black without one.
    virtual std::uint32_t get_bgColor() const;
    // Sets every camera's background colour.
    virtual std::uint32_t set_bgColor(std::uint32_t Color);

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
