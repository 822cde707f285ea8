#pragma once
// The cut-scene that closes a zone: the helicopter flies over the clouds with the hero in its
// door, pilot and hero trade their lines, the bomb falls away and a huge blast rises from below
// and sinks back; then the zone tally. ENTER or pad button 7 skips to the fade once the opening
// fade-in is over. Timers and tween completions drive the whole sequence.
#include <cstdint>

#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/addons/display/FlxBackdrop.h"
#include "flixkit/input/gamepad/FlxGamepad.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxTimer.h"
#include "game/actors/Chopper.h"
#include "game/actors/DaisyCutter.h"

namespace skorvex {

class BombingRunState : public flixkit::FlxState {
    FLX_CLASS_NAME(BombingRunState)

public:
    BombingRunState() = default;

    flixkit::Ref<flixkit::FlxText> skipText;
    flixkit::Ref<Chopper> chopper;
    flixkit::Ref<flixkit::FlxSprite> chopperFloor;
    flixkit::Ref<flixkit::FlxBackdrop> cloudLayer1, cloudLayer2, cloudLayer3;
    flixkit::Ref<DaisyCutter> daisyCutter;
    flixkit::Ref<flixkit::FlxSprite> player;
    flixkit::Ref<flixkit::FlxSprite> explosion;
    flixkit::Ref<flixkit::FlxSound> attackSiren;
    flixkit::Ref<flixkit::FlxSound> chopperBlades;
    flixkit::Ref<flixkit::FlxTimer> pilotTimer, playerTimer, chopperTimer, explosionTimer;
    std::int32_t nextPilotPhrase = 1;
    std::int32_t nextPlayerPhrase = 1;
    double phraseDelay = 0;
    bool bombDrop = false;

    // The sky behind the clouds after a wave: the zone's day, dusk or overcast colour; none for
    // waves outside the table.
    static bool skyColour(std::int32_t wave, std::uint32_t& colour);

    void create() override;
    void update() override;
    void destroy() override;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad() const;
    virtual void adjustChopperPosition(flixkit::FlxTimer* timer);
    virtual void pilotSpeak(flixkit::FlxTimer* timer);
    virtual void playerSpeak(flixkit::FlxTimer* timer);
    virtual void dropBomb(flixkit::FlxTimer* timer);
    virtual void impactDelay(flixkit::FlxTween* tween);
    virtual void showExplosion(flixkit::FlxTimer* timer);
    virtual void explosionRecede(flixkit::FlxTween* tween);
    virtual void fadeOut(flixkit::FlxTween* tween);
    virtual void onFadeOutComplete();

private:
    flixkit::Ref<flixkit::FlxTimer> after(double seconds, void (BombingRunState::*step)(flixkit::FlxTimer*),
                                          std::int32_t loops = 1);
    flixkit::TweenCallback then(void (BombingRunState::*step)(flixkit::FlxTween*));
    void placeRiders();
};

} // namespace skorvex
