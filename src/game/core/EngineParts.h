#pragma once
// The engine's text, widget, particle and pixel-test pieces the play state's files share.
#include "flixkit/text/FlxText.h"
#include "flixkit/ui/FlxBar.h"
#include "flixkit/addons/display/FlxBackdrop.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/effects/particles/FlxParticle.h"
#include "flixkit/util/FlxCollision.h"

namespace skorvex {

// Flashing texts are rendered once in white and tinted when drawn: changing a text's own colour
// renders it again, which the banners' colour cycles would do every few steps. The sprite tint
// marks the sprite dirty, which a text takes for "render again"; its picture does not depend on
// the tint, so the flag is put back.
inline void tint(const flixkit::Ref<flixkit::FlxText>& text, std::uint32_t colour) {
    if (!text || text->color == (colour & 0xFFFFFFu)) return;
    const bool dirty = text->dirty;
    text->flixkit::FlxSprite::set_color(colour);
    text->dirty = dirty;
}

} // namespace skorvex
