/*
 * Starts the game once a Main sprite is on the stage. main adds one to the root, and the
 * constructor calls init at once or waits for the added-to-stage event. init drops that listener
 * and calls setupGame, which sizes the game and adds the engine's game object as a child.
 */
#include "game/Main.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "flixkit/FlxGame.h"
#include "game/screens/SplashState.h"
#include "platform/Lib.h"
#include "platform/Std.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace skorvex {

namespace {

platform::EventListener initListener(Main* main) {
    return platform::EventListener(main, "init", [main](platform::Event& e) { main->init(&e); });
}

} // namespace

void Main::main() {
    const std::shared_ptr<platform::Sprite> root = platform::Lib::current();
    if (root) root->addChild(std::make_shared<Main>());
}

Main::Main() : initialState(flixkit::FlxStateClass::of<SplashState>()) {
    if (stage())
        init();
    else
        addEventListener(platform::Event::ADDED_TO_STAGE, initListener(this));
}

void Main::init(platform::Event* E) {
    (void)E;
    if (hasEventListener(platform::Event::ADDED_TO_STAGE))
        removeEventListener(platform::Event::ADDED_TO_STAGE, initListener(this));
    setupGame();
}

void Main::setupGame() {
    const std::shared_ptr<platform::Sprite> root = platform::Lib::current();
    // The root's stage comes first. With neither stage, the game size is the stage size, so a zoom
    // of -1 becomes 1.
    platform::Stage* rootStage = root && root->stage() ? root->stage() : stage();
    const int stageWidth = rootStage ? rootStage->stageWidth() : gameWidth;
    const int stageHeight = rootStage ? rootStage->stageHeight() : gameHeight;

    // For example, a 1280 by 720 stage gives ratios 1.25 and 0.9375, so zoom is 0.9375 and the
    // game becomes 1366 by 768 (1365.33 rounded up).
    if (zoom == -1) {
        const double ratioX = static_cast<double>(stageWidth) / gameWidth;
        const double ratioY = static_cast<double>(stageHeight) / gameHeight;
        zoom = std::min(ratioX, ratioY);
        gameWidth = platform::Std::ceilInt(stageWidth / zoom);
        gameHeight = platform::Std::ceilInt(stageHeight / zoom);
    }

    addChild(std::make_shared<flixkit::FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate,
                                                framerate, skipSplash, startFullscreen));
}

} // namespace skorvex
