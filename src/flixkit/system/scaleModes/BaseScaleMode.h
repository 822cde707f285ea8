#pragma once
// How the game area (FlxG::width × FlxG::height game pixels) is fitted into the stage: the size it is
// shown at, hence the game object's scale, and where it sits, hence the game object's position. The
// base mode stretches the game over the whole stage; subclasses choose the shown size in
// updateGameSize and share the rest.
//
// Runs whenever the stage is measured: at engine start-up, at the end of the game object's
// creation, on every stage resize, when a mode is installed (FlxG::set_scaleMode) and on
// FlxG::resizeGame.
#include <cstdint>
#include <string_view>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

class BaseScaleMode : public Reflectable {
public:
    // The camera zoom the game object's scale leaves out, shared by all modes.
    static Ref<FlxPoint> zoom;

    BaseScaleMode();
    virtual ~BaseScaleMode() = default;
    BaseScaleMode(const BaseScaleMode&) = delete;
    BaseScaleMode& operator=(const BaseScaleMode&) = delete;

    static constexpr std::string_view staticClassName() { return "BaseScaleMode"; }
    std::string_view className() const override { return "BaseScaleMode"; }

    // Stage size in stage pixels, as last measured.
    Ref<FlxPoint> deviceSize;
    // Size in stage pixels at which the game area is shown.
    Ref<FlxPoint> gameSize;
    // Scale factors applied to the game object.
    Ref<FlxPoint> scale;
    // Position of the game object on the stage, in whole stage pixels.
    Ref<FlxPoint> offset;

    // Width × Height is the stage size: game size, device size, scale and offset, then the game
    // object's scale and position, in that order.
    virtual void onMeasure(std::int32_t Width, std::int32_t Height);
    virtual void updateGameSize(std::int32_t Width, std::int32_t Height);
    virtual void updateDeviceSize(std::int32_t Width, std::int32_t Height);
    virtual void updateScaleOffset();
    virtual void updateGameScale();
    virtual void updateGamePosition();

    // The sizes, scale and offset, and the measuring operations, by name.
    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
