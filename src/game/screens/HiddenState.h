#pragma once
// The hidden screen: the game's title, the credits and a slogan in cycling colours over silence
// and one sound; any key goes back to the title.
#include "flixkit/FlxState.h"
#include "flixkit/text/FlxText.h"

namespace skorvex {

class HiddenState : public flixkit::FlxState {
    FLX_CLASS_NAME(HiddenState)

public:
    HiddenState() = default;

    void create() override;
    void update() override;
    void destroy() override;

    flixkit::Ref<flixkit::FlxText> hiddenText1;
    flixkit::Ref<flixkit::FlxText> hiddenText2;
    flixkit::Ref<flixkit::FlxText> hiddenText3;
};

} // namespace skorvex
