#pragma once
// The game's entry class: a sprite on the root of the display list that, once on the stage, creates
// the engine's game object with the game's size, frame rates and first state.
#include <cstdint>

#include "flixkit/FlxState.h"
#include "platform/display/Sprite.h"

namespace platform {
class Event;
} // namespace platform

namespace skorvex {

class Main : public platform::Sprite {
public:
    // Adds a new Main to the root display object.
    static void main();

    Main();

    std::string_view className() const override { return "Main"; }

    std::int32_t gameWidth = 1024;
    std::int32_t gameHeight = 768;
    flixkit::FlxStateClass initialState;
    // −1: the largest zoom at which the game fills the stage, the game size following the stage.
    double zoom = 1.0;
    std::int32_t framerate = 60;
    bool skipSplash = true;
    bool startFullscreen = false;

    // "addedToStage" (the event may be absent and is not read).
    virtual void init(platform::Event* E = nullptr);
    // Creates the game object and adds it as this sprite's child.
    virtual void setupGame();
};

} // namespace skorvex
