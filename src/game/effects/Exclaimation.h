#pragma once
// A speech bubble over a civilian or an enemy: one phrase, centred over the speaker, pulsing in
// colour, gone when its animation ends.
#include <string_view>

#include "game/core/Entity.h"

namespace skorvex {

enum class Phrase { HELP_ME, SAVE_ME, HELP, OVER_HERE, OH_NO, THANK_YOU, GENERAL, SCREAM, MY_HERO, ALLAHU_AKBAR };

class Exclaimation : public Entity {
    FLX_CLASS_NAME(Exclaimation)

public:
    Exclaimation(double X, double Y, double Z, Phrase Phrase, const flixkit::Ref<Entity>& Parent);

    flixkit::Ref<Entity> parentReference;
    // How far above the speaker's y the bubble's top edge sits.
    double y_offset = 36;

    void update() override;
    void destroy() override;

    Phrase phrase() const { return _phrase; }
    // A finished bubble of the same phrase shown again over Parent at (X, Y) with depth Z, as a
    // new one would be; the height above the speaker follows the new speaker's class.
    void respawn(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

private:
    Phrase _phrase;
};

} // namespace skorvex
