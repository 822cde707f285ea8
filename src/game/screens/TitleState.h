#pragma once
// The title screen, head of the attract loop. Two tag lines are typed on black; then the flag, the
// hero's picture, the shining logo and three star fountains appear at once with a jingle, the
// attract music, a shake and a voice clip. After 10 s the high-score table follows; ENTER or the
// pad starts a game, SPACE shows how to play, ESC asks before leaving. Typing one of the two
// access codes opens the debug menu or the hidden screen.
#include <cstdint>
#include <string>
#include <utility>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/addons/text/FlxTypeText.h"
#include "flixkit/effects/particles/FlxEmitterExt.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/util/FlxTimer.h"

namespace skorvex {

class TitleState : public flixkit::FlxState {
    FLX_CLASS_NAME(TitleState)

public:
    // A `notice` for the player shows alone on the black screen for a few seconds, and then the
    // tag lines begin.
    explicit TitleState(std::string notice = {}) : _notice(std::move(notice)) {}

    void create() override;
    void update() override;
    void destroy() override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad() const;
    virtual void onTextFlash(flixkit::FlxTimer& timer);
    virtual void shineLogo(flixkit::FlxTimer& timer);
    virtual void onTagLine1Complete();
    virtual void startTagLine2(flixkit::FlxTimer& timer);
    virtual void onTagLineComplete();
    virtual void kolboVoice();
    virtual void onCloseDialog() { exitDialogActive = false; }

    // The voice clips, in the order of their numbers 1 to 5.
    static constexpr const char* VOICE_CLIPS[5] = {"KolboShoot", "BuildWall", "Grapefruits", "AmericanDream",
                                                   "Politicians"};
    static constexpr double ATTRACT_TIME = 10.0;

    flixkit::Ref<flixkit::FlxTimer> shineTimer;
    flixkit::Ref<flixkit::FlxTimer> delayTimer;
    flixkit::Ref<flixkit::FlxTimer> textTimer;
    flixkit::Ref<flixkit::FlxSprite> background;
    flixkit::Ref<flixkit::FlxSprite> titleLogo;
    flixkit::Ref<flixkit::FlxSprite> kolbo;
    flixkit::Ref<flixkit::FlxText> startText;
    flixkit::Ref<flixkit::FlxText> presentsText;
    flixkit::Ref<flixkit::FlxTypeText> tagLineText1;
    flixkit::Ref<flixkit::FlxTypeText> tagLineText2;
    flixkit::Ref<flixkit::FlxSound> typingSound;
    flixkit::Ref<flixkit::FlxEmitterExt> whiteStarExplosion;
    flixkit::Ref<flixkit::FlxEmitterExt> blueStarExplosion;
    flixkit::Ref<flixkit::FlxEmitterExt> redStarExplosion;
    double attractTimer = ATTRACT_TIME;
    std::int32_t messageNum = 1;
    bool tagLineComplete = false;
    bool exitDialogActive = false;
    bool showStartText = true;

private:
    // Where the screen goes at the end of this step; the last request of a step wins.
    enum class Exit { None, HighScores, NewGame, Instructions, DebugMenu, Hidden };
    void startTagLine1();
    Exit readAccessCode();
    void openExitDialog();
    void leave(Exit exit);
    // Set once a move away is under way (a fade may still run); the screen then reads nothing.
    bool _leaving = false;
    std::string _notice;
};

} // namespace skorvex
