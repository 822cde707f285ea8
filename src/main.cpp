// Process entry: options, the start-up guard, then the platform's window and main loop.
#include <exception>
#include <iostream>
#include <memory>

#include "platform/Lib.h"
#include "platform/RunOptions.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace {

// Stands in for the game's entry classes until they exist: a few shapes, one of them turning.
void startPlaceholder() {
    using namespace platform;
    Stage* stage = Lib::current()->stage();
    stage->set_align(StageAlign::TOP_LEFT);
    stage->set_scaleMode(StageScaleMode::NO_SCALE);
    Lib::setWorkingDirectoryToExecutable();

    auto root = std::make_shared<Sprite>();
    auto& g = *root->graphics();
    Matrix sky;
    sky.createGradientBox(1024, 768, 3.14159265358979323846 / 2, 0, 0);
    g.beginGradientFill(GradientType::LINEAR, {0x1B2A49, 0x6A4C7A}, {1.0, 1.0}, {0, 255}, &sky);
    g.drawRect(0, 0, 1024, 768);
    g.endFill();
    g.beginFill(0x2E2E38);
    g.drawRect(0, 560, 1024, 208);
    g.endFill();
    g.beginFill(0xF2C14E);
    g.drawCircle(820, 150, 60);
    g.endFill();
    g.lineStyle(4, 0xE8E8E8, 0.8);
    g.moveTo(0, 560);
    g.lineTo(1024, 560);
    g.lineStyle();

    auto spinner = std::make_shared<Shape>();
    spinner->graphics()->beginFill(0x3FA7D6, 0.9);
    spinner->graphics()->drawRoundRect(-40, -40, 80, 80, 20);
    spinner->graphics()->endFill();
    spinner->x = 512;
    spinner->y = 420;
    root->addChild(spinner);
    Shape* turning = spinner.get();
    stage->addEventListener(Event::ENTER_FRAME,
                            EventListener([turning](Event&) { turning->rotation += 2.0; }));

    Lib::current()->addChild(root);
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = platform::RunOptions::parse(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr)
            << parsed.message << (parsed.exitCode == 0 ? "" : "\n");
        return parsed.exitCode;
    }
    platform::Lib::setRunOptions(std::move(*parsed.options));
    try {
        platform::Lib::setPackage("Fizzwick", "Skorvex", "com.fizzwick.skorvex", "1.0.0");
        platform::Lib::create(startPlaceholder, 1024, 768, 60.0, 0x000000, 156, "Skorvex");
    } catch (const std::exception& e) {
        platform::Lib::showError("Error", e.what());
        platform::Lib::shutdown();
        return -1;
    }
    return platform::Lib::exitCode();
}
