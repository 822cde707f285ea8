/*
 * A speech bubble for one phrase. Its frames come from a table indexed by the phrase. Its height
 * above the speaker comes from the phrase and the speaker's roster entry. Update tints it from a
 * shared colour pulse and keeps it over the parent each frame. Respawn reuses a bubble with its
 * phrase unchanged.
 */
#include "game/effects/Exclaimation.h"

#include <string>
#include <vector>

#include "game/core/ColorCycler.h"
#include "game/core/Roster.h"
#include "game/effects/OneShot.h"

namespace skorvex {

namespace {

struct PhraseRow {
    std::vector<std::int32_t> frames;
    std::int32_t rate;
};

const PhraseRow& phraseRow(Phrase phrase) {
    // The rows follow the Phrase enum's order and are indexed by its value, so a new Phrase needs
    // a row in the same place.
    static const PhraseRow rows[] = {
        {{0, 1}, 4},       {{4, 5}, 3},  {{6, 6}, 4},       {{2, 3}, 3},    {{8, 9}, 3},
        {{10, 11}, 4},     {{7, 7, 7, 7}, 4}, {{14, 14, 14}, 3}, {{12, 13}, 3}, {{0, 1}, 2},
    };
    return rows[static_cast<int>(phrase)];
}

// OVER_HERE sits 15 px up. A kind with a positive phraseLift uses that lift for its liftedPhrase
// only. Everything else sits 36 px up.
double bubbleLift(Phrase phrase, std::string_view speaker) {
    if (phrase == Phrase::OVER_HERE) return 15;
    const roster::Actor& kind = roster::of(speaker);
    if (kind.phraseLift > 0 && phrase == kind.liftedPhrase) return kind.phraseLift;
    return 36;
}

} // namespace

Exclaimation::Exclaimation(double X, double Y, double Z, Phrase Phrase, const flixkit::Ref<Entity>& Parent)
    : Entity(X, Y, Z), parentReference(Parent), _phrase(Phrase) {
    // ALLAHU_AKBAR has its own sheet, with 60 px frames instead of 52.
    if (Phrase == Phrase::ALLAHU_AKBAR)
        loadGraphic(std::string("assets/images/ClericExclaimation.png"), true, 60, 34);
    else
        loadGraphic(std::string("assets/images/Exclaimations.png"), true, 52, 34);
    const PhraseRow& row = phraseRow(Phrase);
    animation->add("default", row.frames, row.rate, false);
    y_offset = bubbleLift(Phrase, Parent ? Parent->className() : std::string_view());
    animation->play("default", true);
}

void Exclaimation::update() {
    set_color(ColorCycler::RedPulse);
    if (const Entity* p = parentReference.get()) {
        // The bubble is centred over the parent: a parent at x 200 with 64 px frames and a 52 px
        // bubble gives 200 + 32 − 26 = 206.
        set_x(p->x + p->frameWidth * 0.5 - frameWidth * 0.5);
        set_y(p->y - y_offset);
    }
    finishAndKill(*this);
    Entity::update();
}

void Exclaimation::respawn(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent) {
    respawnEntity(X, Y, Z);
    parentReference = Parent;
    // The lift is recomputed because the new speaker may be of another class.
    y_offset = bubbleLift(_phrase, Parent ? Parent->className() : std::string_view());
    animation->play("default", true);
}

void Exclaimation::destroy() {
    parentReference = nullptr;
    Entity::destroy();
}

} // namespace skorvex
