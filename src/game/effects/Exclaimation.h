#pragma once
// A speech bubble over a civilian or an enemy: one phrase, centred over the speaker, pulsing in
// colour, gone when its animation ends.
#include <string_view>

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

    // Whether a bubble of this phrase over this speaker would be made exactly like this one.
    bool madeLike(Phrase Phrase, const Entity* Parent) const;
    // A finished bubble shown again over Parent at (X, Y) with depth Z, as a new one would be.
    void respawn(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);

private:
    Phrase _phrase;
    std::string_view _speaker;
};

} // namespace skorvex
