/*
 * Fits the game area into the measured stage. onMeasure runs five steps in a fixed order, and each
 * step reads what the one before it wrote. First the shown size is set (the base mode uses the
 * whole stage), then the stage size. Next comes the scale: the shown size over the game's pixel
 * size, divided by the camera zoom held in the static zoom that every mode shares. The offset
 * centres the shown size on the stage, and the last steps copy the scale and offset onto the game
 * object. Subclasses change only the first step.
 */
#include "flixkit/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"

namespace flixkit {

// updateScaleOffset sets this before it divides by it, so the zero start is never a divisor.
Ref<FlxPoint> BaseScaleMode::zoom = FlxPoint::get(0, 0);

BaseScaleMode::BaseScaleMode()
    : deviceSize(FlxPoint::get(0, 0)), gameSize(FlxPoint::get(0, 0)), scale(FlxPoint::get(0, 0)),
      offset(FlxPoint::get(0, 0)) {}

// updateScaleOffset needs both sizes set first, and the last two steps need the scale and offset
// it computes.
void BaseScaleMode::onMeasure(std::int32_t Width, std::int32_t Height) {
    updateGameSize(Width, Height);
    updateDeviceSize(Width, Height);
    updateScaleOffset();
    updateGameScale();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(std::int32_t Width, std::int32_t Height) {
    gameSize->set(Width, Height);
}

void BaseScaleMode::updateDeviceSize(std::int32_t Width, std::int32_t Height) {
    deviceSize->set(Width, Height);
}

void BaseScaleMode::updateScaleOffset() {
    // Example: a 320×180 game shown at 960×540 gives 3×3; a camera scale of 2 then leaves 1.5×1.5
    // for the game object.
    scale->x = gameSize->x / FlxG::width;
    scale->y = gameSize->y / FlxG::height;

    // The camera's own zoom already scales the view; the game object takes only the rest.
    zoom->set(FlxCamera::defaultZoom, FlxCamera::defaultZoom);
    if (FlxG::camera) {
        const Ref<FlxPoint> cameraScale = FlxG::camera->getScale();
        // If the camera has no scale point, the default zoom stays.
        if (cameraScale) zoom->set(cameraScale->x, cameraScale->y);
    }
    scale->x /= zoom->x;
    scale->y /= zoom->y;

    // Centred; an odd leftover puts the extra pixel on the left or top.
    offset->x = std::ceil((deviceSize->x - gameSize->x) * 0.5);
    // Example: a stage 1000 wide showing 853 gives ceil(73.5) = 74. On a stage smaller than the
    // game the offset goes negative, e.g. 300 − 320 gives −10.
    offset->y = std::ceil((deviceSize->y - gameSize->y) * 0.5);
}

void BaseScaleMode::updateGameScale() {
    // With no game object the scale and offset are still computed and stored, but nothing is
    // moved.
    if (!FlxG::game) return;
    FlxG::game->scaleX = scale->x;
    FlxG::game->scaleY = scale->y;
}

void BaseScaleMode::updateGamePosition() {
    if (!FlxG::game) return;
    FlxG::game->x = offset->x;
    FlxG::game->y = offset->y;
}

const PropertyTable& BaseScaleMode::properties() {
    // Built once on first use, on top of Reflectable's table.
    static const PropertyTable table = PropertyTable::Builder<BaseScaleMode>(Reflectable::properties())
                                           .field("deviceSize", &BaseScaleMode::deviceSize)
                                           .field("gameSize", &BaseScaleMode::gameSize)
                                           .field("scale", &BaseScaleMode::scale)
                                           .field("offset", &BaseScaleMode::offset)
                                           .method("onMeasure", &BaseScaleMode::onMeasure)
                                           .method("updateGameSize", &BaseScaleMode::updateGameSize)
                                           .method("updateDeviceSize", &BaseScaleMode::updateDeviceSize)
                                           .method("updateScaleOffset", &BaseScaleMode::updateScaleOffset)
                                           .method("updateGameScale", &BaseScaleMode::updateGameScale)
                                           .method("updateGamePosition", &BaseScaleMode::updateGamePosition)
                                           .build();
    return table;
}

} // namespace flixkit
