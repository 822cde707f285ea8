#pragma once
// The high-score screen. In display mode an attract screen: the six best scores for 10 s with an
// alternating start prompt, then on along the attract loop. In entry mode, after a game that
// ranked, the new row waits for three initials chosen letter by letter with the keyboard or the
// pad; confirming stores them and writes the save slot, and the screen goes on in display mode.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/addons/text/FlxBitmapFont.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/util/FlxTimer.h"
#include "game/screens/HighScoreTable.h"

namespace skorvex {

class HighScoresState : public flixkit::FlxState {
    FLX_CLASS_NAME(HighScoresState)

public:
    // A `notice` for the player takes the heading's place for a few seconds.
    explicit HighScoresState(std::string notice = {}) : _notice(std::move(notice)) {}

    void create() override;
    void update() override;
    void destroy() override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad() const;
    virtual void onTextFlash();
    virtual void onCloseDialog() { exitDialogActive = false; }
    virtual bool loadHighScores() { return table.loadHighScores(); }
    virtual std::int32_t checkPlayerRanking() { return table.checkPlayerRanking(); }
    virtual void initializeHighScores() { table.initializeHighScores(); }

    static constexpr int ROWS = HighScoreTable::ROWS;
    using GridText = flixkit::Ref<flixkit::FlxBitmapFont>;

    flixkit::Ref<flixkit::FlxTimer> textTimer;
    flixkit::Ref<flixkit::FlxSprite> background, titleLogo1, titleLogo2;
    std::array<GridText, ROWS> initialsLines, initialsShadows, scoreLines, scoreShadows;
    flixkit::Ref<flixkit::FlxText> startText, copyrightText;
    std::array<flixkit::Ref<flixkit::FlxText>, 3> instructionLines;
    // up, down, left, right, enter
    std::array<flixkit::Ref<flixkit::FlxText>, 5> highlights;
    HighScoreTable table; // holds the save slot, scoresSave
    double attractTimer = 10.0;
    std::int32_t messageNum = 1;
    std::array<GridText, 3> playerInitials, playerInitialShadows;
    std::array<std::int32_t, 3> playerInitialsIndex{1, 1, 1};
    std::vector<std::string> validInitials;
    std::int32_t currentSelectInitial = 0;
    std::int32_t scoreIndex = 0;
    double initialsYPos = 0;
    bool playerNameEntryMode = false;
    bool exitDialogActive = false;
    bool showStartText = true;

    // The row's text: "3.ABC", and the score padded to eight digits.
    static std::string rowLabel(int row, const std::string& initials);
    static std::string scoreLabel(std::int32_t score);

private:
    bool noticeShown() const { return _noticeText && _noticeText->visible; }
    void updateDisplayMode();
    void updateEntryMode();
    void colourRows();
    void confirmInitials();
    void moveSlot(int step);
    void moveLetter(int step);

    std::string _notice;
    flixkit::Ref<flixkit::FlxText> _noticeText;
};

} // namespace skorvex
