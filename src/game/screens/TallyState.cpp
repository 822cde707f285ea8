/*
 * Runs the end-of-zone bonus count as a chain of steps. create drops the heading in with a tween,
 * and each tween or timer callback shows one line and schedules the next through then or after.
 * Two flags, laborTallyOK and innocentTallyOK, hand control to update, which counts figures frame
 * by frame: labourers first, then bankers, then bimbos, passing on through the doneCounting flags
 * and sharing elapsedTime as a pace clock. Every figure pays its bonus into totalBonusPoints and
 * the score at once. When both tallies end, update waits kLeaveDelay seconds, fades out, and
 * onFinalFade moves to the next zone.
 */
#include "game/screens/TallyState.h"

#include <algorithm>
#include <memory>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/util/FlxRandom.h"
#include "game/core/ColorCycler.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Sounds.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxText;
using flixkit::FlxTimer;
using flixkit::FlxTween;
using flixkit::Ref;

namespace {
// Least time between two figures. countOne zeroes elapsedTime, so the next figure waits until more
// than 0.07 s have gathered again.
constexpr double kCountPace = 0.07;
// Pause after the headings drop, after a finished count and after a "NO BONUS" line, before the
// next line shows.
constexpr double kLineGap = 0.25;
// Pause between a tally's heading showing and its count starting.
constexpr double kHeadingGap = 0.5;
// delayTimer gathers only once both tallies are done. The total line shows kLineGap later, so it
// stays up for about 3.75 s before the fade.
constexpr double kLeaveDelay = 4;

// Centred lines span the screen width with centre alignment and are then placed from their own
// width. The others start at x 718 with no alignment, which is right of every figure row: the
// widest row, the bankers, ends at 58 + 125 × 4 + 112 = 670.
Ref<FlxText> tallyText(double y, const std::string& text, int size, bool centred = true) {
    auto field = std::make_shared<FlxText>(centred ? 0 : 718, y, FlxG::width, text, size);
    field->setFormat(Globals::TEXT_FONT, size, 0xFFFFFFFF, centred ? std::optional<std::string>("center") : std::nullopt,
                     FlxText::BORDER_SHADOW, 0x404040);
    field->set_borderSize(4);
    if (!centred) field->set_borderQuality(1);
    field->antialiasing = false;
    if (centred) field->x = FlxG::width / 2.0 - field->width / 2.0;
    return field;
}

// Yields null when there is no sound front end. countOne plays a click only when it gets a
// non-null sound.
Ref<flixkit::FlxSound> click(const char* path) {
    return FlxG::sound ? FlxG::sound->load(std::string(path), 1, false) : nullptr;
}
} // namespace

// Keeps the timer in textDelayTimer so destroy can stop the pending step. Each call replaces the
// last timer; this is enough because every step that calls after runs only once the previous timer
// has fired, so one step waits at a time.
Ref<FlxTimer> TallyState::after(double seconds, void (TallyState::*step)(FlxTimer*)) {
    textDelayTimer =
        FlxTimer::create(seconds, weakly(this, [step](TallyState& s, FlxTimer& timer) { (s.*step)(&timer); }));
    return textDelayTimer;
}

// The tween counterpart of after, used for the two heading drops. No handle is kept.
flixkit::TweenCallback TallyState::then(void (TallyState::*step)(FlxTween*)) {
    return weakly(this, [step](TallyState& s, FlxTween& tween) { (s.*step)(&tween); });
}

void TallyState::create() {
    if (FlxG::camera) FlxG::camera->bgColor = 0xFF08105A;
    // Lines that wait their turn are added hidden. The chain's steps and the counters make them
    // visible.
    const auto hidden = [this](Ref<FlxText> text) {
        text->set_visible(false);
        add(text);
        return text;
    };

    // Starts above the screen at y -100 and falls to 30 in 0.2 s. The end of that tween starts the
    // chain.
    levelCompletedText = tallyText(-100, "CONGRATULATIONS", 96);
    add(levelCompletedText);
    FlxTween::tween(levelCompletedText, {{"y", 30.0}}, 0.2,
                    {.complete = then(&TallyState::firstLineDone), .ease = flixkit::FlxEase::quadIn});
    // Also starts at -100 and stays there until firstLineDone drops it. The zone number is read
    // here, before onFinalFade raises it.
    titleText = tallyText(-100, "EXCLUSION ZONE " + std::to_string(Globals::currentZone) + " CLEARED", 72);
    add(titleText);
    laborText = hidden(tallyText(215, "SLAVE LABOR BONUS:", 48));
    laborerMultiplierText = hidden(tallyText(295, "0 X 500", 60, false));
    noLaborerBonusText = hidden(tallyText(299, "NO BONUS", 72));
    innocentText = hidden(tallyText(405, "SAVED INNOCENT BONUS:", 48));
    innocentMultiplierText = hidden(tallyText(505, "0 X 750", 60, false));
    noInnocentBonusText = hidden(tallyText(489, "NO BONUS", 72));
    // totalBonusPoints is still 0 here. colourTexts rewrites this line each frame once it is
    // shown.
    totalBonusText = hidden(tallyText(650, "TOTAL BONUS: " + std::to_string(totalBonusPoints), 72));

    // The groups are added after the texts, so the walking figures are drawn over them.
    laborers = std::make_shared<flixkit::FlxGroup>();
    bankers = std::make_shared<flixkit::FlxGroup>();
    bimbos = std::make_shared<flixkit::FlxGroup>();
    add(laborers);
    add(bankers);
    add(bimbos);

    laborerTallySound = click("assets/sounds/Pickup.wav");
    bankerTallySound = click("assets/sounds/CashIn.wav");
    bimboTallySound = click("assets/sounds/Oooh.wav");
    flixkit::FlxState::create();
}

// titleText is null once destroy has run, so a late tween end starts nothing.
void TallyState::firstLineDone(FlxTween*) {
    if (titleText)
        FlxTween::tween(titleText, {{"y", 120.0}}, 0.2,
                        {.complete = then(&TallyState::secondLineDone), .ease = flixkit::FlxEase::quadIn});
    playSound("Thud");
}

void TallyState::secondLineDone(FlxTween*) {
    after(kLineGap, &TallyState::showThirdLine);
    playSound("Thud");
}

void TallyState::showThirdLine(FlxTimer*) {
    after(kHeadingGap, &TallyState::showLaborTally);
    if (laborText) laborText->set_visible(true);
    playSound("TallyText");
}

// From the next update on, countLaborers may add figures.
void TallyState::showLaborTally(FlxTimer*) { laborTallyOK = true; }

// Reached only when no labourers were captured. It leads to the innocent heading just as a
// finished count does.
void TallyState::showNoBonusLine1(FlxTimer*) {
    if (noLaborerBonusText) noLaborerBonusText->set_visible(true);
    playSound("None");
    after(kLineGap, &TallyState::showForthLine);
}

void TallyState::showForthLine(FlxTimer*) {
    after(kHeadingGap, &TallyState::showInnocentTally);
    if (innocentText) innocentText->set_visible(true);
    playSound("TallyText");
}

void TallyState::showInnocentTally(FlxTimer*) { innocentTallyOK = true; }

void TallyState::showNoBonusLine2(FlxTimer*) {
    if (noInnocentBonusText) noInnocentBonusText->set_visible(true);
    playSound("None");
    after(kLineGap, &TallyState::showTotalBonusLine);
}

// A zero total gets the tilt and disappointment sounds. Otherwise one of two cheers is picked at
// even odds, followed by the bonus jingle.
void TallyState::showTotalBonusLine(FlxTimer*) {
    if (totalBonusText) totalBonusText->set_visible(true);
    if (totalBonusPoints == 0) {
        playSound("Tilt");
        playSound("Disappointed");
    } else {
        playSound(flixkit::FlxRandom::floatRanged(0, 100) < 50 ? "YeeHaa" : "WoooHaaa");
        playSound("TallyBonus");
    }
}

// Called once per figure, so one figure can give at most one life. For example, with a threshold
// of 20000 and an interval of 20000, a score going from 19800 to 20300 gives one life and a new
// threshold of 40000.
void TallyState::updatePlayerScore(std::int32_t points) {
    Globals::playerScore += points;
    if (Globals::playerScore >= Globals::extraLifeThreshold) {
        playSound("ExtraLife");
        Globals::playerLives = std::min(Globals::playerLives + 1, 99);
        Globals::extraLifeThreshold += Globals::extraLifeInterval;
    }
}

// Wave and zone rise and the zone's counts are reset before NewsFlashState is created.
void TallyState::onFinalFade() {
    Globals::currentWave += 1;
    Globals::currentZone += 1;
    Globals::resetZoneCounts();
    FlxG::switchState(std::make_shared<NewsFlashState>());
}

Ref<flixkit::FlxSprite> TallyState::countOne(const Row& row, const Ref<flixkit::FlxGroup>& group,
                                             std::int32_t& count, std::int32_t& displayCount, std::int32_t total,
                                             std::int32_t points, const Ref<flixkit::FlxSound>& sound) {
    // x comes from the figure's slot. The fourth labourer (displayCount 3) stands at 68 + 75 × 3 =
    // 293, y 275.
    auto figure = std::make_shared<flixkit::FlxSprite>(row.left + row.step * displayCount, row.y);
    figure->loadGraphic(std::string(row.image), true, row.frameWidth, row.frameHeight);
    figure->animation->add("walk", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true);
    figure->animation->play(std::string("walk"), true, -1);
    group->add(figure);
    ++count;
    ++displayCount;
    totalBonusPoints += points;
    updatePlayerScore(points);
    if (sound) sound->play(true);
    // A full row is cleared at once when more are to come, so the next figure starts a fresh row.
    if (count % row.slots == 0 && total > row.slots && count != total) {
        // With 10 labourers and 8 slots, the 8th figure clears the row and the 9th starts again at
        // slot 0. With exactly 8, or with 16 at the 16th, count equals total, so the last row
        // stays on screen.
        group->forEach([](const Ref<flixkit::FlxBasic>& member) {
            if (member) member->kill();
        });
        group->clear();
        displayCount = 0;
    }
    // Restarts the shared pace clock, whichever counter added the figure.
    elapsedTime = 0;
    return figure;
}

// Runs every frame but does nothing until laborTallyOK. With captures, it adds one figure per pace
// tick; once count reaches total, it marks itself done and schedules the innocent heading. The
// done flag makes that happen only once.
void TallyState::countLaborers() {
    static const Row row{"assets/images/Laborer.png", 64, 106, 68, 75, 275, 8};
    const std::int32_t total = Globals::capturedLaborCount;
    if (total > 0 && laborTallyOK) {
        laborerMultiplierText->set_visible(true);
        if (laborerCount < total && !doneCountingLaborers && elapsedTime > kCountPace) {
            laborer = countOne(row, laborers, laborerCount, laborerDisplayCount, total, LABORER_BONUS,
                               laborerTallySound);
        } else if (laborerCount == total && !doneCountingLaborers) {
            doneCountingLaborers = true;
            after(kLineGap, &TallyState::showForthLine);
        }
    }
    // With no captures it skips counting and schedules the "NO BONUS" line, once.
    if (total <= 0 && laborTallyOK && !doneCountingLaborers) {
        doneCountingLaborers = true;
        after(kLineGap, &TallyState::showNoBonusLine1);
    }
}

// Waits for the labour count and the innocent heading. Finishing schedules nothing here: update
// watches doneCountingBankers and doneCountingBimbos.
void TallyState::countBankers() {
    static const Row row{"assets/images/Banker.png", 112, 158, 58, 125, 450, 5};
    const std::int32_t total = Globals::savedBankerCount;
    if (total > 0 && doneCountingLaborers && innocentTallyOK) {
        innocentMultiplierText->set_visible(true);
        if (bankerCount < total && !doneCountingBankers && elapsedTime > kCountPace)
            banker = countOne(row, bankers, bankerCount, bankerDisplayCount, total, INNOCENT_BONUS, bankerTallySound);
        else if (bankerCount == total)
            doneCountingBankers = true;
    }
    // With no bankers, done follows the labourers' flag at once, so bimbos can start as soon as
    // innocentTallyOK is set.
    if (total <= 0 && doneCountingLaborers) doneCountingBankers = true;
}

void TallyState::countBimbos() {
    static const Row row{"assets/images/Bimbo.png", 86, 150, 75, 96, 470, 6};
    const std::int32_t total = Globals::savedBimboCount;
    if (total > 0 && doneCountingBankers && innocentTallyOK) {
        innocentMultiplierText->set_visible(true);
        // The banker row makes way for the bimbos.
        if (bankers->length > 0) {
            bankers->forEach([](const Ref<flixkit::FlxBasic>& member) {
                if (member) member->kill();
            });
        }
        // Same pace and end rule as the other counters. The bimbo count adds to the same innocent
        // counter line as the bankers.
        if (bimboCount < total && !doneCountingBimbos && elapsedTime > kCountPace)
            bimbo = countOne(row, bimbos, bimboCount, bimboDisplayCount, total, INNOCENT_BONUS, bimboTallySound);
        else if (bimboCount == total)
            doneCountingBimbos = true;
    }
    // With no bimbos, done follows the bankers' flag, which lets update close the innocent tally.
    if (total <= 0 && doneCountingBankers) doneCountingBimbos = true;
}

// Runs before the counters in update. A figure added in a frame therefore shows in its counter
// line from the next frame.
void TallyState::colourTexts() {
    tint(titleText, ColorCycler::BlasterText);
    tint(levelCompletedText, ColorCycler::ValdromeUltraFlash);
    if (laborerMultiplierText->visible) {
        tint(laborerMultiplierText, ColorCycler::RedPulse);
        laborerMultiplierText->set_text(std::to_string(laborerCount) + " X " + std::to_string(LABORER_BONUS));
    }
    if (innocentMultiplierText->visible) {
        tint(innocentMultiplierText, ColorCycler::RedPulse);
        // Bankers and bimbos share one counter line and one bonus rate.
        innocentMultiplierText->set_text(std::to_string(bankerCount + bimboCount) + " X " +
                                         std::to_string(INNOCENT_BONUS));
    }
    if (totalBonusText->visible) {
        tint(totalBonusText, ColorCycler::RGB);
        totalBonusText->set_text("TOTAL BONUS: " + std::to_string(totalBonusPoints));
        totalBonusText->x = FlxG::width / 2.0 - totalBonusText->width / 2.0;
        totalBonusText->y = 650;
    }
    if (noLaborerBonusText->visible) tint(noLaborerBonusText, ColorCycler::RedPulse);
    if (noInnocentBonusText->visible) tint(noInnocentBonusText, ColorCycler::RedPulse);
}

// Counters run in the order labourers, bankers, bimbos. A done flag set earlier in a frame lets
// the next counter start in the same frame.
void TallyState::update() {
    if (!titleText) return; // destroyed
    elapsedTime += FlxG::elapsed;
    ColorCycler::Update();
    colourTexts();
    countLaborers();
    countBankers();
    countBimbos();

    // Closes the innocent tally once. With no bankers and no bimbos it schedules "NO BONUS", which
    // then leads to the total; otherwise it waits for both counts and schedules the total
    // directly.
    if (innocentTallyOK && !doneCountingInnocents) {
        if (Globals::savedBankerCount == 0 && Globals::savedBimboCount == 0) {
            doneCountingInnocents = true;
            after(kLineGap, &TallyState::showNoBonusLine2);
        } else if (doneCountingBankers && doneCountingBimbos) {
            doneCountingInnocents = true;
            after(kLineGap, &TallyState::showTotalBonusLine);
        }
    }

    // Once past kLeaveDelay, delayTimer is zeroed and the fade starts. The fade ends in
    // onFinalFade.
    if (doneCountingLaborers && doneCountingInnocents) {
        delayTimer += FlxG::elapsed;
        if (delayTimer > kLeaveDelay) {
            delayTimer = 0;
            screenflow::fadeOut(*this, &TallyState::onFinalFade);
        }
    }
    flixkit::FlxState::update();
}

// Nulling titleText makes any later update return at once. Destroying textDelayTimer stops the
// pending step of the chain.
void TallyState::destroy() {
    laborers = bankers = bimbos = nullptr;
    bimbo = banker = laborer = nullptr;
    titleText = innocentText = noInnocentBonusText = laborText = noLaborerBonusText = nullptr;
    levelCompletedText = totalBonusText = laborerMultiplierText = innocentMultiplierText = nullptr;
    laborerTallySound = bankerTallySound = bimboTallySound = nullptr;
    if (textDelayTimer) textDelayTimer->destroy();
    textDelayTimer = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
