#pragma once
// The "EXIT GAME?" dialog opened by ESC over any screen: a black box grows from the centre, the
// question and the Y / N answers show, and the box shrinks away before the dialog closes. Yes over
// the play state abandons the game for the high-score table (unranked); yes elsewhere ends the
// program.
#include <cstdint>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/tweens/FlxTween.h"

namespace skorvex {

class GameExitState : public flixkit::FlxSubState {
    FLX_CLASS_NAME(GameExitState)

public:
    explicit GameExitState(std::uint32_t BGColor = 0);

    void create() override;
    void update() override;
    void close() override;
    void destroy() override;

    virtual void promptPlayer(flixkit::FlxTween* tween);
    virtual void closePrompt();
    virtual void onPromptClose(flixkit::FlxTween* tween);

    flixkit::Ref<flixkit::FlxSprite> blackBox;
    bool exitGame = false;
    bool playerPrompt = false;
    flixkit::Ref<flixkit::FlxText> promptText;
    flixkit::Ref<flixkit::FlxText> yesText;
    flixkit::Ref<flixkit::FlxText> noText;
    flixkit::Ref<flixkit::FlxSprite> noKey;
    flixkit::Ref<flixkit::FlxSprite> yesKey;

private:
    void showPrompt(bool visible);
    bool _closed = false;
};

} // namespace skorvex
