// A program that embeds the game and ends in the middle of a wave without tearing anything down,
// the way any program built on the engine may end. Run by the tests in a process of its own:
//
//   exit_mid_wave return       main returns with the game still running
//   exit_mid_wave exit         std::exit(0) from inside a frame's update
//   exit_mid_wave held-after   main returns; the game, and a map with a path in it, are also held by
//                              a static that goes after the engine's statics
//   exit_mid_wave held-before  main returns; the game is also held by a static that goes before them
//
// The wave is played for a while first (the player walks right and shoots), so sounds, timers,
// tweens, tile maps and particles are alive when the program ends, and the engine's log has taken
// over the trace output. Exit code 0 when the wave was running; the sanitizers report the rest.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/system/frontEnds/LogFrontEnd.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"
#include "platform/Lib.h"
#include "platform/RunOptions.h"
#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "platform/input/InputInjector.h"
#include "platform/xml/Xml.h"

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

namespace exitmidwave {

constexpr int kFrames = 20;

// Made before every other static of the program, so it is destroyed after all of them.
struct HeldLast {
    std::shared_ptr<flixkit::FlxGame> game;
    std::shared_ptr<flixkit::TiledMap> map;
};
__attribute__((init_priority(101))) HeldLast heldLast;

bool inWave() {
    return dynamic_cast<skorvex::PlayState*>(flixkit::FlxG::get_state().get()) != nullptr;
}

std::shared_ptr<flixkit::FlxGame>& heldFirst() {
    // Made in main, after the engine's statics: destroyed before them.
    static std::shared_ptr<flixkit::FlxGame> game;
    return game;
}

} // namespace exitmidwave

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "return" && mode != "exit" && mode != "held-after" && mode != "held-before") {
        std::fprintf(stderr, "usage: exit_mid_wave return|exit|held-after|held-before\n");
        return 2;
    }

    platform::RunOptions options;
    options.headless = true;
    options.seed = 1;
    platform::Lib::setRunOptions(std::move(options));
    platform::Lib::setPackage("Fizzwick", "Skorvex", "com.fizzwick.skorvex", "1.0.0");
    platform::Lib::boot(1024, 768, 60.0, 0x000000, platform::Lib::HARDWARE, "Skorvex");
    platform::Lib::setWorkingDirectoryToExecutable();
    platform::Assets::init();

    skorvex::Globals::resetGameGlobals();
    skorvex::Globals::currentWave = 1;
    skorvex::Globals::currentZone = 1;
    auto game = std::make_shared<flixkit::FlxGame>(
        1024, 768, flixkit::FlxStateClass::of<skorvex::PlayState>(), 1, 60, 60, true, false);
    platform::Lib::current()->addChild(game);
    if (mode == "held-after") {
        exitmidwave::heldLast.game = game;
        exitmidwave::heldLast.map = std::make_shared<flixkit::TiledMap>(platform::XmlDocument::parse(
            R"(<map version="1.0" orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)"
            R"(<objectgroup name="paths"><object x="0" y="0"><polyline points="0,0 8,8 16,0"/></object>)"
            R"(</objectgroup></map>)"));
    }
    if (mode == "held-before") exitmidwave::heldFirst() = game;
    game = nullptr;
    flixkit::FlxG::log->set_redirectTraces(true);

    if (mode == "exit") {
        flixkit::FlxG::signals->postUpdate->add(flixkit::FlxSignalListener<>([] {
            static int updates = 0;
            if (++updates == exitmidwave::kFrames) std::exit(exitmidwave::inWave() ? 0 : 1);
        }));
    }

    auto& input = platform::Lib::input();
    input.key("RIGHT", true);
    for (int frame = 1; frame <= exitmidwave::kFrames + 1; ++frame) {
        if (frame % 10 == 0) input.key("CONTROL", true);
        if (frame % 10 == 1) input.key("CONTROL", false);
        platform::Lib::runFrame();
    }
    if (!exitmidwave::inWave()) {
        std::fprintf(stderr, "the wave did not start\n");
        return 1;
    }
    return 0;
}
