#include "game/ApplicationMain.h"

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxState.h"

#include <memory>

#include "game/Main.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace skorvex {

void ApplicationMain::main() {
    platform::Lib::setPackage("Fizzwick", "Skorvex", "com.fizzwick.skorvex", "1.0.0");
    platform::Lib::create(&ApplicationMain::start, 1024, 768, 60.0, 0x000000,
                          platform::Lib::ALLOW_SHADERS | platform::Lib::HARDWARE | platform::Lib::RESIZABLE |
                              platform::Lib::VSYNC,
                          "Skorvex");
    // The loop has ended: the current state lets go of its objects now, while the engine's statics
    // they talk to on the way out still exist.
    if (flixkit::FlxG::game && flixkit::FlxG::game->_state) flixkit::FlxG::game->_state->destroy();
}

void ApplicationMain::start() {
    const std::shared_ptr<platform::Sprite> root = platform::Lib::current();
    platform::Stage* stage = root ? root->stage() : nullptr;
    if (stage) {
        stage->set_align(platform::StageAlign::TOP_LEFT);
        stage->set_scaleMode(platform::StageScaleMode::NO_SCALE);
    }

    // Relative asset paths count from the executable's folder; when it cannot be entered they count
    // from wherever the program was started.
    platform::Lib::setWorkingDirectoryToExecutable();
    platform::Assets::init();

    Main::main();
}

} // namespace skorvex
