#pragma once
// The sheets a wave shows: which image files its set-up loads, decoding them ahead while a screen
// waits, and keeping them from one wave to the next.
//
// Decoding the sheets is most of a wave's set-up, and the graphics cache lets go of everything not
// persistent at every switch of state. So the newspaper before a zone's first wave decodes that
// wave's sheets a few rows a step (prepare, then prepareStep every step); the set-up, bracketed by
// beginSetUp and endSetUp, finds them in the cache and decodes only what is left; the sheets the
// wave took stay for the next wave; the screens that end a game let go of all (releaseAll).
//
// What it holds, it marks persistent so that a switch of state leaves it, and lists it itself: an
// entry made persistent by anyone else is never its to let go.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/core/WaveData.h"

namespace skorvex {

class WaveSheets {
public:
    WaveSheets() = delete;

    // What a map style shows behind and along the street.
    static const char* sky(MapStyle Style);
    static const char* skyline(MapStyle Style);
    static const char* streetLamp(MapStyle Style);

    // The image files the set-up of wave Wave loads, each once, in about the order it loads them:
    // from the wave table (style, civilians, enemies), the wave's map (its tile sheets), its place
    // in the game (no lamps, helicopter or health on the last wave, the bomb on a zone's last) and
    // the street that every wave has (player, HUD, pools, debris, effects). The ally's sheets are
    // among them, for he may come to any wave.
    static std::vector<std::string> of(std::int32_t Wave);
    // The ally's sheets: he comes to a wave by chance (with his arrow, unless he came along), so
    // they are prepared for every wave and kept only when he came.
    static std::span<const char* const> byChance();

    // About 2 ms of decoding (the slowest sheets decode at some 40 million pixels a second), and
    // the first touch of the memory it fills, which costs as much again on some machines: a step of
    // the newspaper stays well inside its frame, and a wave's sheets take under two seconds.
    static constexpr std::size_t STEP_PIXELS = 100'000;
    // Starts decoding wave Wave's sheets ahead. The first step lets go of the kept sheets the wave
    // does not show, so the ones it needs take their memory.
    static void prepare(std::int32_t Wave);
    // Decodes about PixelBudget more pixels of the prepared wave's sheets (opening a file counts as
    // some); true while some are left. An image that cannot be read is left to the set-up, which
    // reports it.
    static bool prepareStep(std::size_t PixelBudget = STEP_PIXELS);

    // Before a wave's set-up: the kept sheets it does not show go (the crowd that ends a zone keeps
    // those the next zone's first wave shows), and an image half decoded for it is finished.
    static void beginSetUp(std::int32_t Wave);
    // After it: the sheets it loaded or took stay for the next wave (and the crowd's), the rest of
    // what was kept or prepared goes.
    static void endSetUp();

    // Lets go of everything kept or prepared: no game goes on.
    static void releaseAll();

    // The keys of the cache entries held, in the order taken (for tests and measurements).
    static std::vector<std::string> held();

    // Forgets everything held and prepared without touching the cache (the engine's statics are
    // made anew beside it).
    static void resetStatics();

private:
    struct Work;
    static Work& work();
};

} // namespace skorvex
