#pragma once
// Game over: a flashing "GAME OVER" over the street, which keeps running beneath; "Tilt" at once,
// "Fired" after a second, and after six seconds the cheats are cleared and the high-score screen
// ranks the score. Nothing skips it.
#include <cstdint>

#include "flixkit/FlxSubState.h"
#include "flixkit/text/FlxText.h"

namespace skorvex {

class GameOverState : public flixkit::FlxSubState {
    FLX_CLASS_NAME(GameOverState)

public:
    explicit GameOverState(std::uint32_t BGColor = 0);

    void update() override;
    void close() override;
    void destroy() override;

    flixkit::Ref<flixkit::FlxText> gameOverText;
    double resetTimer = 0;
    bool firedPlayed = false;

private:
    bool _closed = false;
};

} // namespace skorvex
