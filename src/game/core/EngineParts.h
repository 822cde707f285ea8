#pragma once
// Which of the engine's text, widget, particle, tile-map and pixel-test pieces this build has. The
// play state builds the parts of a wave that need a piece only where the piece exists, so the game
// runs (with fewer parts on screen) while the engine is still growing.
// (A piece that arrives must change this file, so compiler caches see the new include.)
#include "flixkit/text/FlxText.h"
#include "flixkit/ui/FlxBar.h"
#define SKORVEX_HAS_TEXT 1
#define SKORVEX_HAS_BAR 1
#include "flixkit/addons/display/FlxBackdrop.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/effects/particles/FlxParticle.h"
#define SKORVEX_HAS_BACKDROP 1
#define SKORVEX_HAS_TILEMAP 1
#define SKORVEX_HAS_EMITTER 1
// Pixel-exact hit tests once the engine has them; box tests until then.
#if __has_include("flixkit/util/FlxCollision.h")
#include "flixkit/util/FlxCollision.h"
#define SKORVEX_HAS_PIXEL_CHECK 1
#endif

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
