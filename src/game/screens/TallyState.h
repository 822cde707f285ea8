#pragma once
// The bonus screen at the end of a zone: the cleared zone is announced, then the zone's captured
// labourers and rescued innocents (bankers, then bimbos) are counted one by one with little
// walking figures, each paid straight into the score (extra lives at the usual thresholds); the
// total shows, and after a pause the screen fades out, opens the next zone and shows its
// newspaper. No key skips it.
#include <cstdint>
#include <string>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxTimer.h"

namespace skorvex {

class TallyState : public flixkit::FlxState {
    FLX_CLASS_NAME(TallyState)

public:
    static constexpr std::int32_t LABORER_BONUS = 500;
    static constexpr std::int32_t INNOCENT_BONUS = 750;

    TallyState() = default;

    flixkit::Ref<flixkit::FlxSound> laborerTallySound, bankerTallySound, bimboTallySound;
    flixkit::Ref<flixkit::FlxGroup> laborers, bankers, bimbos;
    flixkit::Ref<flixkit::FlxSprite> bimbo, banker, laborer;
    flixkit::Ref<flixkit::FlxText> titleText;
    flixkit::Ref<flixkit::FlxText> innocentText;
    flixkit::Ref<flixkit::FlxText> noInnocentBonusText;
    flixkit::Ref<flixkit::FlxText> laborText;
    flixkit::Ref<flixkit::FlxText> noLaborerBonusText;
    flixkit::Ref<flixkit::FlxText> levelCompletedText;
    flixkit::Ref<flixkit::FlxText> totalBonusText;
    flixkit::Ref<flixkit::FlxText> laborerMultiplierText;
    flixkit::Ref<flixkit::FlxText> innocentMultiplierText;
    double elapsedTime = 0;
    bool doneCountingLaborers = false, doneCountingBankers = false, doneCountingBimbos = false,
         doneCountingInnocents = false;
    bool laborTallyOK = false, innocentTallyOK = false;
    std::int32_t laborerDisplayCount = 0;
    std::int32_t laborerCount = 0;
    std::int32_t bankerCount = 0;
    std::int32_t bankerDisplayCount = 0;
    std::int32_t bimboCount = 0;
    std::int32_t bimboDisplayCount = 0;
    std::int32_t totalBonusPoints = 0;
    double delayTimer = 0;
    flixkit::Ref<flixkit::FlxTimer> textDelayTimer;

    void create() override;
    void update() override;
    void destroy() override;

    virtual void firstLineDone(flixkit::FlxTween* tween);
    virtual void secondLineDone(flixkit::FlxTween* tween);
    virtual void showThirdLine(flixkit::FlxTimer* timer);
    virtual void showLaborTally(flixkit::FlxTimer* timer);
    virtual void showForthLine(flixkit::FlxTimer* timer);
    virtual void showInnocentTally(flixkit::FlxTimer* timer);
    virtual void showNoBonusLine1(flixkit::FlxTimer* timer);
    virtual void showNoBonusLine2(flixkit::FlxTimer* timer);
    virtual void showTotalBonusLine(flixkit::FlxTimer* timer);
    virtual void onFinalFade();
    // Pays points into the score; reaching the extra-life threshold gives one life (at most 99)
    // and raises the threshold by one interval, however far past it the points go.
    virtual void updatePlayerScore(std::int32_t points);

private:
    // One kind of figure counted in rows: its sheet, frame size, slots and pay.
    struct Row {
        const char* image;
        int frameWidth, frameHeight;
        double left, step, y;
        std::int32_t slots;
    };
    flixkit::Ref<flixkit::FlxTimer> after(double seconds, void (TallyState::*step)(flixkit::FlxTimer*));
    flixkit::TweenCallback then(void (TallyState::*step)(flixkit::FlxTween*));
    // Adds the next figure of a row, pays for it and empties the row when it is full and more
    // are still to come. Returns the figure.
    flixkit::Ref<flixkit::FlxSprite> countOne(const Row& row, const flixkit::Ref<flixkit::FlxGroup>& group,
                                              std::int32_t& count, std::int32_t& displayCount, std::int32_t total,
                                              std::int32_t points, const flixkit::Ref<flixkit::FlxSound>& click);
    void colourTexts();
    void countLaborers();
    void countBankers();
    void countBimbos();
};

} // namespace skorvex
