#pragma once
// Walks every sprite and tile map a state holds (its sub-state and the play state's spares
// included) and names those whose sheet is no longer a live entry of the graphics cache: let go
// of, destroyed, or replaced under its key.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/tile/FlxTilemap.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "game/PlayState.h"

namespace playtest {

struct SheetWalk {
    // "<class> drawing from '<key>'" for each stale one.
    std::vector<std::string> stale;
    // Sprites and tile maps seen.
    std::size_t seen = 0;

    void visit(const flixkit::Ref<flixkit::FlxBasic>& basic) {
        if (!basic) return;
        if (const auto* sprite = dynamic_cast<const flixkit::FlxSprite*>(basic.get()))
            check(sprite->cachedGraphics, sprite->className());
        if (const auto* tiles = dynamic_cast<const flixkit::FlxTilemap*>(basic.get()))
            check(tiles->cachedGraphics, "tile map");
        if (const auto* group = dynamic_cast<const flixkit::FlxTypedGroupBase*>(basic.get()))
            for (std::int32_t i = 0; i < group->length; ++i) visit(group->memberAt(i));
        if (const auto* state = dynamic_cast<const flixkit::FlxState*>(basic.get())) visit(state->subState);
        if (const auto* play = dynamic_cast<const skorvex::PlayState*>(basic.get()))
            for (const auto& spare : play->spareActors()) visit(spare);
    }

private:
    void check(const flixkit::Ref<flixkit::CachedGraphics>& entry, std::string_view what) {
        ++seen;
        if (!entry) return;
        const bool live = !entry->key.empty() && entry->bitmap && !entry->bitmap->disposed() &&
                          flixkit::FlxG::bitmap && flixkit::FlxG::bitmap->get(entry->key) == entry;
        if (!live) stale.push_back(std::string(what) + " drawing from '" + entry->key + "'");
    }
};

} // namespace playtest
