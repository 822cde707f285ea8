#pragma once
// A speech bubble over a civilian or an enemy: one phrase, centred over the speaker, pulsing in
// colour, gone when its animation ends.
#include "game/actors/Entity.h"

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
};

} // namespace skorvex
