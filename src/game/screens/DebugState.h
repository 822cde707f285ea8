#pragma once
// The hidden debug menu: pick the starting wave and switch on the four cheats, then ENTER starts
// the play state directly at that wave, without the newspaper. Every visit starts from wave 1 with
// every cheat off; the menu has no other way out.
#include <array>
#include <cstdint>

#include "flixkit/FlxState.h"
#include "flixkit/text/FlxText.h"

namespace skorvex {

class DebugState : public flixkit::FlxState {
    FLX_CLASS_NAME(DebugState)

public:
    DebugState() = default;

    void create() override;
    void update() override;
    void destroy() override;

    static constexpr std::int32_t ROWS = 5;
    // The zone a wave belongs to: four waves a zone, and the last wave, alone, zone 0.
    static std::int32_t zoneOfWave(std::int32_t wave);

    flixkit::Ref<flixkit::FlxText> titleText;
    flixkit::Ref<flixkit::FlxText> levelSelectText, levelSelectValueText;
    flixkit::Ref<flixkit::FlxText> godModeText, godModeValueText;
    flixkit::Ref<flixkit::FlxText> rocketsText, rocketsValueText;
    flixkit::Ref<flixkit::FlxText> dorsyText, dorsyValueText;
    flixkit::Ref<flixkit::FlxText> maxApprovalText, maxApprovalValueText;
    flixkit::Ref<flixkit::FlxText> gameVersionText;
    flixkit::Ref<flixkit::FlxText> instructionText1, instructionText2, instructionText3;
    std::int32_t selectedTextLine = 1;
    std::int32_t levelNumber = 1;
    bool playerGodMode = false;
    bool unlimitedRockets = false;
    bool dorsyActive = false;
    bool maxApproval = false;

private:
    struct Row {
        flixkit::Ref<flixkit::FlxText>* label;
        flixkit::Ref<flixkit::FlxText>* value;
        bool* flag; // null for the wave row
    };
    std::array<Row, ROWS> rows();
    void startGame();
    void changeValue(std::int32_t step);
};

} // namespace skorvex
