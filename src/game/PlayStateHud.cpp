// The play state's heads-up display: its elements, the banners, the per-step counters and stamina,
// and the radar redrawn every frame by stamping small brushes into one bitmap.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/util/FlxTimer.h"
#include "game/PlayState.h"
#include "game/actors/Dorsy.h"
#include "game/actors/Player.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "platform/Std.h"
#include "platform/display/BitmapData.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::Ref;

namespace {

// A counter's digits padded on the left with "0" to a minimum width; a longer number shows whole.
// Written into a reused buffer so a step builds no new strings.
[[maybe_unused]] const std::string& padded(std::int32_t value, std::size_t width) {
    // The buffer is shared by every call, so the returned reference holds only the latest result,
    // and the next call overwrites it. Each caller in this file uses it at once, either in setText
    // or in the FlxText constructor that hudText runs.
    static std::string out;
    // Sixteen characters hold any 32-bit value. The longest is eleven characters, so std::to_chars
    // cannot run out of room here, and its error code is not checked.
    std::array<char, 16> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ec;
    const auto length = static_cast<std::size_t>(end - digits.data());
    // For value 7 at width 3, length is 1, so two '0' characters go first and the result is "007".
    // For 1234 at width 2, length 4 is not less than width, so no padding is added and the result
    // is "1234".
    out.assign(length < width ? width - length : 0, '0');
    out.append(digits.data(), length);
    return out;
}

// A HUD piece is a sprite loaded from an image path at a fixed screen position.
Ref<flixkit::FlxSprite> sprite(double x, double y, const char* image) {
    return std::make_shared<flixkit::FlxSprite>(x, y, std::string(image));
}

} // namespace

namespace {
// Sets a text only when it changed, so an unchanged counter is not re-rendered every step.
void setText(const Ref<flixkit::FlxText>& field, const std::string& value) {
    // A null field is skipped.
    if (field && field->get_text() != value) field->set_text(value);
}

// Draws now the glyphs a text will show, so that the wave's redraws of it make none.
void warmGlyphs(const Ref<flixkit::FlxText>& field, std::string_view characters) {
    // Either a null field or a field with no _textField is skipped.
    if (field && field->_textField) field->_textField->warmUpGlyphs(characters);
}

// What the counters print: padded numbers.
constexpr std::string_view kCounterGlyphs = "0123456789-";
// The longest number a counter can print: a 32-bit count, sign included ("-2147483648").
constexpr std::size_t kCounterLength = 11;

// Makes room now for texts up to `length` long, so that a text growing (the score gaining a digit)
// allocates nothing in the wave. The text is drawn first, so that its box has the size it is
// drawn at.
void reserveText(const Ref<flixkit::FlxText>& field, std::size_t length) {
    if (!field || !field->_textField) return;
    field->calcFrame();
    field->_textField->reserveText(length);
}

// Every HUD text has antialiasing off. Alignment is "left" unless a caller passes another value.
Ref<flixkit::FlxText> hudText(double x, double y, double width, const std::string& text, const std::string& font,
                              std::int32_t size, std::uint32_t colour, const std::string& align = "left") {
    auto field = std::make_shared<flixkit::FlxText>(x, y, width, text, size);
    field->setFormat(font, size, colour, align);
    field->antialiasing = false;
    return field;
}
} // namespace

void PlayState::createHud() {
    hudGraphic = sprite(0, 0, "assets/images/HUD.png");
    hudGroup->add(hudGraphic);
    radarLine = sprite(257, 10, "assets/images/RadarLine.png");
    // The line moves down 32 pixels a second. drawRadar sends it back to y 10 once it reaches 87,
    // so one sweep of 77 pixels takes about 2.4 seconds.
    radarLine->velocity->y = 32;
    hudGroup->add(radarLine);
    radarFrame = sprite(247, 0, "assets/images/RadarFrame.png");
    hudGroup->add(radarFrame);
    percentSign = sprite(230, 69, "assets/images/PercentSign.png");
    hudGroup->add(percentSign);
    radarScreen = std::make_shared<flixkit::FlxSprite>(257, 26);
    // A transparent 512 by 63 bitmap that drawRadar clears and stamps every frame. With
    // stampBlip's scales it spans 8192 units of x (512 × 16) and 252 units of depth below the
    // horizon (63 × 4).
    radarScreen->makeGraphic(512, 63, 0x00000000, true);
    hudGroup->add(radarScreen);
    objectiveMarker = sprite(715, 46, "assets/images/MapObjectiveMarker.png");
    hudGroup->add(objectiveMarker);
    // The score shows at least two digits, for example "05".
    scoreText = hudText(32, 12, 214, padded(Globals::playerScore, 2), Globals::VALDROME_FONT, 32, 0xFFFFFF, "right");
    hudGroup->add(scoreText);
    healthBar.clear();
    // All five blocks are made and then killed, and only the first ones are revived to match
    // health clamped to 0–5. With health 3, blocks 0, 1 and 2 show, at x 18, 63 and 108.
    for (int i = 0; i < 5; ++i) {
        auto block = sprite(18 + 45 * i, 43, "assets/images/LifeBlock.png");
        block->set_color(0x00FF00);
        hudGroup->add(block);
        healthBar.push_back(block);
        block->kill();
    }
    const std::int32_t blocks = player ? std::clamp(platform::Std::toInt(player->health), 0, 5) : 0;
    for (std::int32_t i = 0; i < blocks; ++i) healthBar[static_cast<std::size_t>(i)]->revive();
    // The bar is 223 by 6 and filled from the left, with the same 0–100 range that stepStamina
    // keeps the level in.
    staminaBar = std::make_shared<flixkit::FlxBar>(17, 57, flixkit::FlxBar::FILL_LEFT_TO_RIGHT, 223, 6);
    staminaBar->setRange(0, 100);
    staminaBar->createFilledBar(0xFF404040, 0xFFFF0000, false);
    hudGroup->add(staminaBar);
    // White, tinted red (or flashing) when drawn.
    approvalRatingText = hudText(193, 65, 60, "000", Globals::MICRO_FONT, 24, 0xFFFFFF);
    tint(approvalRatingText, 0xFF0000);
    hudGroup->add(approvalRatingText);
    extraLifeText = hudText(955, 18, 70, padded(Globals::playerLives, 2), Globals::VALDROME_FONT, 32, 0xFFFFFF);
    hudGroup->add(extraLifeText);
    rocketCountText = hudText(955, 50, 70, padded(Globals::playerRockets, 2), Globals::VALDROME_FONT, 32, 0xFF0000);
    hudGroup->add(rocketCountText);
    laborTallyText = hudText(855, 18, 60, "000", Globals::MICRO_FONT, 24, 0xFF0000);
    hudGroup->add(laborTallyText);
    killsTallyText = hudText(855, 39, 60, "000", Globals::MICRO_FONT, 24, 0xFF0000);
    hudGroup->add(killsTallyText);
    savedTallyText = hudText(855, 60, 60, "000", Globals::MICRO_FONT, 24, 0xFF0000);
    hudGroup->add(savedTallyText);
    // Pointers to the members let one loop warm and reserve all seven counters. Each gets the
    // digits and minus sign, and room for eleven characters.
    for (const auto* counter : {&scoreText, &approvalRatingText, &extraLifeText, &rocketCountText,
                                &laborTallyText, &killsTallyText, &savedTallyText}) {
        warmGlyphs(*counter, kCounterGlyphs);
        reserveText(*counter, kCounterLength);
    }
}

void PlayState::createBanners() {
    // Each banner spans the whole screen width, is centred and hidden, and is added to the HUD
    // group. Only the glyphs of its own starting text are warmed.
    auto banner = [this](const std::string& text, std::int32_t size) {
        auto field = std::make_shared<flixkit::FlxText>(0, 0, FlxG::width, text, size);
        field->setFormat(Globals::TEXT_FONT, size, 0xFFFFFF, "center", flixkit::FlxText::BORDER_SHADOW, 0x00000000);
        field->set_borderSize(4);
        field->antialiasing = false;
        field->set_visible(false);
        hudGroup->add(field);
        warmGlyphs(field, text);
        // Its bitmap is made now at its size rather than the first time it shows in the wave.
        field->calcFrame();
        return field;
    };
    pauseText = banner("GAME PAUSED", 72);
    // It starts empty. The glyphs of both attack texts are warmed below.
    specialAttackText = banner("", 72);
    startText = banner(Globals::currentWave == Globals::LAST_WAVE
                           ? std::string("KOLBO PLAZA")
                           : "EXCLUSION ZONE " + std::to_string(Globals::currentZone),
                       72);
    // Centred across the screen by taking half its drawn width from the midpoint, and 60 pixels
    // above the vertical middle. startSubText sits right at the middle beneath it.
    startText->setPosition(FlxG::width / 2.0 - startText->get_width() / 2, FlxG::height / 2.0 - 60);
    startSubText = banner("WAVE " + std::to_string(Globals::currentWave), 72);
    startSubText->setPosition(FlxG::width / 2.0 - startSubText->get_width() / 2, FlxG::height / 2.0);
    maxApprovalText = banner("APPROVAL RATING AT 100%\nSPECIAL ATTACK READY", 36);
    // Its text has two lines, so it is centred across the screen but pinned at y 125 rather than
    // at the middle.
    maxApprovalText->setPosition(FlxG::width / 2.0 - maxApprovalText->get_width() / 2, 125);
    // The texts a special attack puts up.
    constexpr std::string_view kAttackTexts[] = {"KOLBO SUPPORTERS!", "DRONE ATTACK!"};
    std::size_t longest = 0;
    for (const std::string_view text : kAttackTexts) {
        warmGlyphs(specialAttackText, text);
        longest = std::max(longest, text.size());
    }
    // Both are one line of the same height: a bitmap made for one now serves either later.
    specialAttackText->set_text(std::string(kAttackTexts[1]));
    // Here longest is 17 ("KOLBO SUPPORTERS!") against 13 for the text just drawn, so the reserve
    // covers both.
    reserveText(specialAttackText, longest);
    // Cleared so that the banner holds no text until specialAttack sets one.
    specialAttackText->set_text("");
}

void PlayState::createRadarBrushes() {
    // Each actor brush is a single 4 by 4 frame loaded from its image.
    auto blip = [](const char* image) {
        auto brush = std::make_shared<flixkit::FlxSprite>();
        brush->loadGraphic(std::string(image), false, 4, 4);
        return brush;
    };
    bimboBlip = blip("assets/images/BimboBlip.png");
    clericBlip = blip("assets/images/ClericBlip.png");
    laborerBlip = blip("assets/images/LaborerBlip.png");
    bankerBlip = blip("assets/images/BankerBlip.png");
    niqabiBlip = blip("assets/images/NiqabiBlip.png");
    convertBlip = blip("assets/images/ConvertBlip.png");
    banditoBlip = blip("assets/images/BanditoBlip.png");
    pantherBlip = blip("assets/images/PantherBlip.png");
    // These three are plain white squares because drawRadar tints them each frame: panic
    // RedYellowFlash, Kolbo BluePulse and Dorsy RedPulse.
    for (auto* plain : {&panicBlip, &kolboBlip, &dorsyBlip}) {
        *plain = std::make_shared<flixkit::FlxSprite>();
        (*plain)->makeGraphic(4, 4, 0xFFFFFFFF);
    }
    // Each brush's frame bitmap, which its first stamp would make in the middle of the wave, is made
    // now; later stamps paint over it in place.
    for (const auto* brush : {&bimboBlip, &clericBlip, &laborerBlip, &bankerBlip, &niqabiBlip, &convertBlip,
                              &banditoBlip, &pantherBlip, &panicBlip, &kolboBlip, &dorsyBlip})
        (*brush)->calcFrame(true);
}

void PlayState::stepBanners() {
    // The start title shows while startTimer is between 0 and 3 and the wave number while it is
    // between 0 and 2. Both are hidden during a pause.
    if (startTimer > 0 && startTimer < 3 && startText) startText->set_visible(!Globals::pauseGame);
    if (startTimer > 0 && startTimer < 2) {
        if (startSubText) startSubText->set_visible(!Globals::pauseGame);
    } else if (startTimer <= 0) {
        if (startText && startText->alive) startText->kill();
        if (startSubText && startSubText->alive) startSubText->kill();
        startTimer = 0;
    }
    if (specialAttackActive && specialAttackText) {
        // Centred again every step, because its width depends on which attack text it holds.
        specialAttackText->setPosition(FlxG::width / 2.0 - specialAttackText->get_width() / 2, FlxG::height / 2.0 - 60);
        tint(specialAttackText, ColorCycler::ValdromeUltraFlash);
    }
    if (!specialAttackActive) return;
    // A pause hides the attack text, stops its timer and stops camera effects. Unpausing restarts
    // the timer and shows the text again unless the game is over.
    if (Globals::pauseGame) {
        if (specialAttackText) specialAttackText->set_visible(false);
        if (specialAttackTimer) specialAttackTimer->active = false;
        FlxG::camera->stopFX();
    } else {
        if (specialAttackText) specialAttackText->set_visible(!gameOver);
        if (specialAttackTimer && !specialAttackTimer->active) specialAttackTimer->active = true;
    }
}

void PlayState::updateHUD() {
    if (objectiveMarker) objectiveMarker->set_color(ColorCycler::RedPulse);
    if (scoreText) tint(scoreText, ColorCycler::ValdromeFlash4);
    if (extraLifeText) tint(extraLifeText, ColorCycler::BluePulse);
    // Below 100, the rating is red, the banner is hidden and its clock is reset.
    if (Globals::playerApprovalRating < 100) {
        if (approvalRatingText) tint(approvalRatingText, 0xFFFF0000);
        if (maxApprovalText) maxApprovalText->set_visible(false);
        if (percentSign) percentSign->set_color(0xFFFF0000);
        maxApprovalTimer = 0;
    } else {
        if (approvalRatingText) tint(approvalRatingText, ColorCycler::ValdromeUltraFlash);
        if (percentSign) percentSign->set_color(ColorCycler::ValdromeUltraFlash);
        // At 100, the clock adds up frame time. The banner appears at 3 seconds, and at 6 seconds
        // it hides and the clock resets, so it shows 3 seconds out of every 6.
        maxApprovalTimer += FlxG::elapsed;
        if (maxApprovalText) {
            if (maxApprovalTimer >= 3) maxApprovalText->set_visible(true);
            if (maxApprovalTimer >= 6) {
                maxApprovalText->set_visible(false);
                maxApprovalTimer = 0;
            }
            tint(maxApprovalText, ColorCycler::ValdromeUltraFlash);
        }
    }
    // Lives and rockets pad to two digits and the tallies to three. setText leaves unchanged ones
    // alone.
    setText(extraLifeText, padded(Globals::playerLives, 2));
    setText(rocketCountText, padded(Globals::playerRockets, 2));
    // On the last point of health, the first block flashes.
    if (player && player->health == 1 && !healthBar.empty() && healthBar[0])
        healthBar[0]->set_color(ColorCycler::RedYellowFlash);
    stepStamina();
    setText(laborTallyText, padded(Globals::capturedLaborCount, 3));
    setText(killsTallyText, padded(Globals::killsCount, 3));
    // The saved tally is rescued bimbos plus rescued bankers.
    setText(savedTallyText, padded(Globals::savedBimboCount + Globals::savedBankerCount, 3));
    setText(approvalRatingText, padded(Globals::playerApprovalRating, 3));
}

// The change is per call, not per second. Sprinting drains 0.25, so a full bar empties in 400
// steps. Resting while alive and not sprinting adds 0.1, so a refill from empty takes 1000 steps.
void PlayState::stepStamina() {
    if (!player) return;
    double s = Globals::playerStaminaLevel;
    if (s > 0 && player->isSprintActive) {
        s -= 0.25;
        // Running dry clamps the level to 0 and ends the sprint, so the next steps regain stamina.
        if (s <= 0) {
            s = 0;
            player->isSprintActive = false;
        }
    } else if (s < 100 && !player->isSprintActive && player->alive) {
        s += 0.1;
    }
    Globals::playerStaminaLevel = s;
    if (staminaBar) staminaBar->set_currentValue(s);
}

// World x is scaled by 1/16 and depth below the horizon by 1/4. An actor at x 4000 and 100 below
// horizonLimit lands at pixel (250, 25).
void PlayState::stampBlip(const Ref<flixkit::FlxSprite>& Brush, const Entity& Actor) {
    if (!Brush || !radarScreen) return;
    const std::int32_t bx = platform::Std::toInt(Actor.x * 0.0625);
    const std::int32_t by = platform::Std::toInt((Actor.z - Globals::horizonLimit) * 0.25);
    radarScreen->stamp(Brush, bx, by);
}

void PlayState::drawRadar() {
    if (!radarScreen || !entities) return;
    if (const auto pixels = radarScreen->get_pixels()) {
        // Wiped to transparent each frame and flagged dirty, so the blips of the last frame do not
        // linger.
        pixels->fillRect(platform::Rectangle(0, 0, pixels->width(), pixels->height()), 0x00000000);
        radarScreen->dirty = true;
    }
    if (panicBlip) panicBlip->set_color(ColorCycler::RedYellowFlash);
    const std::int32_t count = entities->length;
    // The loop is bounded by both the group's length and its members' size, and it skips null and
    // dead members.
    for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(entities->members.size()); ++i) {
        const Entity* e = entities->members[static_cast<std::size_t>(i)].get();
        if (!e || !e->alive) continue;
        // The roster entry for an actor's class names its radar brush as a member of PlayState.
        // Kinds without one never appear on the radar.
        const roster::Actor& kind = roster::of(e->className());
        if (!kind.radarBrush) continue;
        // Kinds marked to panic show the flashing panic brush while they are evading.
        const bool panics = kind.panicsOnRadar && e->currentState == State::EVADING;
        stampBlip(panics ? panicBlip : this->*kind.radarBrush, *e);
    }
    // Kolbo and Dorsy are stamped after the crowd so their blips paint over any beneath them.
    // Kolbo is left off while in the chopper.
    if (player && !player->isInChopper && kolboBlip) {
        kolboBlip->set_color(ColorCycler::BluePulse);
        stampBlip(kolboBlip, *player);
    }
    if (dorsy && dorsy->alive && dorsyBlip) {
        dorsyBlip->set_color(ColorCycler::RedPulse);
        stampBlip(dorsyBlip, *dorsy);
    }
    if (radarLine && radarLine->y >= 87) radarLine->y = 10;
}

} // namespace skorvex
