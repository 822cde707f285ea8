/*
 * Hearts that follow a parent. They sit just above the parent and left of its x plus offset,
 * repositioned every update, and play eight frames at 8 fps. The animation callback plays a pop
 * sound on the later frames.
 */
#include "game/effects/Hearts.h"

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/core/Sounds.h"
#include "game/effects/OneShot.h"

namespace skorvex {

Hearts::Hearts(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent) {
    loadGraphic(std::string("assets/images/Hearts.png"), true, 32, 32);
    animation->add("default", {0, 1, 2, 3, 4, 5, 6, 7}, 8, false);
    // The controller lives no longer than this sprite, so a raw capture is safe.
    animation->callback = [this](const std::optional<std::string>& name, std::int32_t number, std::int32_t index) {
        animCallBack(name.value_or(""), number, index);
    };
    animation->play("default");
    if (Parent) {
        // The right edge lines up with the parent's x plus offset: a parent at x 100 with offset
        // 20 puts the 32 px hearts at x 68, one frame height above its y.
        set_x(Parent->offset->x + Parent->x - frameWidth);
        set_y(Parent->y - frameHeight);
    }
}

void Hearts::launch(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent) {
    revive();
    parentReference = Parent;
    setPosition(X, Y);
    z = Z;
    if (Parent) {
        set_x(Parent->offset->x + Parent->x - frameWidth);
        set_y(Parent->y - frameHeight);
    }
    animation->play("default", true);
}

void Hearts::animCallBack(const std::string&, std::int32_t FrameNumber, std::int32_t) {
    // Frame numbers 5 to 7 each pop, so the sound plays on the last three frames.
    if (FrameNumber >= 5) playSound("Pop");
}

void Hearts::update() {
    if (const Entity* p = parentReference.get()) setPosition(p->x + p->offset->x - frameWidth, p->y - frameHeight);
    finishAndKill(*this);
    Entity::update();
}

void Hearts::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
