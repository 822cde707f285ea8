#pragma once
// STAND-IN: the part of the game object that the camera front end uses — the root display object
// of the game and its input container, below which the cameras' display sprites are inserted. The
// game object's own implementation replaces this file.
#include <memory>

#include "platform/display/Sprite.h"

namespace flixkit {

class FlxGame : public platform::Sprite {
public:
    FlxGame() : _inputContainer(std::make_shared<platform::Sprite>()) {}

    std::shared_ptr<platform::Sprite> _inputContainer;
};

} // namespace flixkit
