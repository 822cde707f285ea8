// The demonstration's ten actors: plain entities wearing the game's sprite sheets and none of their
// behaviour. The script shows, moves, animates and tests them.
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/InstructionsState.h"

namespace skorvex {

using flixkit::FlxObject;
using flixkit::Ref;

namespace {

// One animation of an actor. looped defaults to true; only the panther's death plays once.
struct Animation {
    const char* name;
    std::vector<std::int32_t> frames;
    std::int32_t frameRate;
    bool looped = true;
};

// Where buildCast puts an actor: straight on the screen, or in the pickups or entities group.
enum class Holder { SCREEN, PICKUPS, ENTITIES };

// One row per actor. Optional fields apply only when they are set: only the panther gets health,
// 4.0, and only the two pick-ups play an animation from the start.
struct CastMember {
    InstructionsState::EntityRef InstructionsState::*member;
    const char* sheet;
    std::int32_t frameWidth, frameHeight;
    std::vector<Animation> animations;
    bool flips;                         // the two pick-ups are never mirrored
    std::optional<std::int32_t> facing; // none keeps the sheet's default, RIGHT
    double x;
    const char* firstAnimation; // null: none played yet
    bool visible;
    Holder holder;
    std::optional<double> health;
};

// Inclusive on both ends: range(50, 59) gives the ten frames 50 to 59. It is empty when last is
// below first.
std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> frames;
    for (std::int32_t f = first; f <= last; ++f) frames.push_back(f);
    return frames;
}

// Every actor starts standing on this line. The fly-off steps later wait for y to fall to 0 or
// below.
constexpr double kStreetY = 550;

// In the order they are made.
std::vector<CastMember> castTable() {
    // Short names keep each row of the table on few lines.
    const auto L = FlxObject::LEFT;
    const auto R = FlxObject::RIGHT;
    // One row per actor reads as the table it is.
    // clang-format off
    return {
        {&InstructionsState::player, "assets/images/Kolbo.png", 216, 144,
         {{"idle_rocket", {54}, 1}, {"walk_rocket", range(50, 59), 14}, {"run_rocket", range(50, 59), 20}}, true,
         std::nullopt, 50, "idle_rocket", true, Holder::SCREEN, std::nullopt},
        {&InstructionsState::banker, "assets/images/Banker.png", 112, 158,
         {{"run", range(10, 19), 20}, {"captured", {26, 27}, 16}}, true, L, 600, nullptr, false, Holder::PICKUPS,
         std::nullopt},
        {&InstructionsState::superPanther, "assets/images/SuperPanther.png", 152, 144,
         {{"idle", range(20, 24), 10},
          {"attack", range(10, 19), 20},
          {"death", {25, 26, 27, 28, 29, 28, 29, 28, 29}, 10, false}},
         true, L, 750, nullptr, false, Holder::ENTITIES, 4.0},
        {&InstructionsState::bimbo, "assets/images/Bimbo.png", 86, 150,
         {{"idle", {5}, 1}, {"walk", range(0, 9), 10}, {"run", range(0, 9), 20}, {"captured", {11, 12}, 16}}, true,
         L, 650, nullptr, false, Holder::ENTITIES, std::nullopt},
        {&InstructionsState::cleric, "assets/images/Cleric.png", 72, 158,
         {{"idle", {5}, 1}, {"walk", range(0, 9), 10}, {"run", range(0, 9), 20}}, true, L, 800, nullptr, false,
         Holder::ENTITIES, std::nullopt},
        {&InstructionsState::niqabi, "assets/images/Niqabi.png", 72, 122,
         {{"idle", {5}, 1}, {"walk", range(0, 9), 10}, {"attack", range(10, 19), 20}, {"exploding", {20, 21}, 15}},
         true, R, 100, nullptr, false, Holder::ENTITIES, std::nullopt},
        {&InstructionsState::laborer, "assets/images/Laborer.png", 64, 106,
         {{"idle", {9}, 1}, {"walk", range(0, 9), 10}, {"run", range(10, 19), 20}, {"captured", {20, 21}, 16}}, true,
         R, 50, nullptr, false, Holder::ENTITIES, std::nullopt},
        {&InstructionsState::dorsy, "assets/images/Dorsy.png", 218, 152,
         {{"idle", {20}, 1}, {"idle_weapon", {5}, 1}, {"wander", range(15, 24), 14}, {"walk", range(0, 9), 14}},
         true, L, 800, nullptr, false, Holder::ENTITIES, std::nullopt},
        {&InstructionsState::kolboSteak, "assets/images/HealthPickup.png", 42, 80,
         {{"default", {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1}, 16}}, false, std::nullopt, 300, "default", false,
         Holder::ENTITIES, std::nullopt},
        {&InstructionsState::rocketLauncher, "assets/images/RocketLauncherPickup.png", 78, 112,
         {{"default", range(0, 5), 15}}, false, std::nullopt, 100, "default", false, Holder::ENTITIES,
         std::nullopt},
    };
    // clang-format on
}

} // namespace

// castTable builds a fresh vector on each call. pickups and entities must already exist, because
// rows are added to them.
void InstructionsState::buildCast() {
    for (const auto& c : castTable()) {
        auto actor = std::make_shared<Entity>();
        actor->loadGraphic(std::string(c.sheet), true, c.frameWidth, c.frameHeight);
        for (const auto& a : c.animations) actor->animation->add(a.name, a.frames, a.frameRate, a.looped);
        // The flip table is set before facing, so a starting LEFT already draws mirrored.
        if (c.flips) {
            actor->setFacingFlip(FlxObject::LEFT, true, false);
            actor->setFacingFlip(FlxObject::RIGHT, false, false);
        }
        if (c.facing) actor->set_facing(*c.facing);
        if (c.health) actor->health = *c.health;
        actor->setPosition(c.x, kStreetY);
        // Only the player and the two pick-ups have a first animation; the others play nothing
        // until the script plays one.
        if (c.firstAnimation) actor->animation->play(std::string(c.firstAnimation));
        // Only the player starts shown; each phase step shows its own actors.
        actor->set_visible(c.visible);
        this->*c.member = actor;
        switch (c.holder) {
        case Holder::SCREEN:
            add(actor);
            break;
        case Holder::PICKUPS:
            pickups->add(actor);
            break;
        case Holder::ENTITIES:
            entities->add(actor);
            break;
        }
    }
}

} // namespace skorvex
