#include "game/screens/ExitState.h"

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "game/PlayState.h"
#include "game/actors/Chopper.h"
#include "game/actors/Player.h"
#include "game/core/Globals.h"
#include "game/screens/BombingRunState.h"
#include "game/screens/KolboismState.h"
#include "game/screens/ScreenFlow.h"

namespace skorvex {

using flixkit::FlxG;

ExitState::ExitState(std::uint32_t BGColor) : flixkit::FlxSubState(BGColor) {
    if (FlxG::sound) FlxG::sound->play("PilotReadyToRollOut");
}

void ExitState::update() {
    if (Globals::pauseGame) return;
    elapsedTime += FlxG::elapsed;
    PlayState* state = Globals::globalGameState.get();
    if (state && state->chopper) {
        Chopper& c = *state->chopper;
        c.velocity->y = c.velocity->y - (elapsedTime + 1) * 4;
        if (c.y + c.frameHeight <= 0) fadeOut();
        if (state->player) state->player->setPosition(c.x + 305, c.y + 56);
    } else {
        fadeOut(); // no helicopter to ride: the chain goes on
    }
    flixkit::FlxSubState::update();
}

void ExitState::fadeOut() { screenflow::fadeOut(*this, &ExitState::close, 2); }

void ExitState::close() {
    flixkit::FlxSubState::close();
    // A zone's last wave ends with the bombing run and the tally, which opens the next zone.
    if (Globals::endsZone(Globals::currentWave))
        FlxG::switchState(std::make_shared<BombingRunState>());
    else
        FlxG::switchState(std::make_shared<KolboismState>());
}

} // namespace skorvex
