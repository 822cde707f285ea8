/*
 * Holds the 25-row wave table and copies one row into a WaveData record. Each row gives the sky
 * style, the spawn frequency, the civilians placed at the start and the per-type enemy maxima.
 * loadData picks the row at wave minus one and zeroes the live counters, so a new wave starts with
 * none on the street.
 */
#include "game/core/WaveData.h"

#include <array>

#include "game/core/Globals.h"

namespace skorvex {

namespace {

// Columns after style and frequency run from bankers to paratroopers, and the table's initializers
// must follow that order.
struct WaveRow {
    MapStyle style;
    double frequency;
    std::int32_t bankers, bimbos, laborers, banditos, niqabis, panthers, superPanthers, clerics, imfGoons,
        paratroopers;
};

// The one-letter aliases keep each table row on one line.
constexpr MapStyle D = MapStyle::DAY, K = MapStyle::DUSK, O = MapStyle::OVERCAST, S = MapStyle::SUNSET;

constexpr std::array<WaveRow, 25> waveTable{{
    {D, 4.0, 8, 0, 8, 0, 0, 4, 4, 0, 0, 0},       // 1
    {D, 4.0, 8, 0, 8, 2, 2, 2, 4, 0, 0, 0},       // 2
    {D, 4.0, 8, 0, 8, 4, 2, 2, 4, 0, 0, 0},       // 3
    {D, 4.0, 0, 24, 0, 0, 0, 0, 0, 18, 0, 0},     // 4
    {K, 3.0, 10, 0, 8, 4, 2, 4, 6, 0, 0, 0},      // 5
    {K, 3.0, 10, 0, 10, 4, 4, 4, 6, 0, 0, 0},     // 6
    {K, 3.0, 8, 0, 8, 4, 4, 4, 6, 0, 0, 0},       // 7
    {K, 3.0, 0, 24, 0, 0, 0, 0, 0, 20, 0, 0},     // 8
    {O, 2.0, 10, 0, 10, 2, 4, 6, 8, 0, 0, 0},     // 9
    {O, 2.0, 12, 0, 8, 4, 6, 6, 8, 0, 0, 0},      // 10
    {O, 2.0, 10, 0, 10, 4, 6, 6, 8, 0, 0, 0},     // 11
    {O, 2.0, 0, 26, 0, 0, 0, 0, 0, 24, 0, 0},     // 12
    {D, 2.0, 8, 0, 8, 4, 6, 8, 10, 0, 0, 0},      // 13
    {D, 2.0, 10, 0, 10, 2, 8, 8, 10, 0, 0, 0},    // 14
    {D, 2.0, 8, 0, 8, 4, 8, 8, 10, 0, 0, 0},      // 15
    {D, 2.0, 0, 28, 0, 0, 0, 0, 0, 26, 0, 0},     // 16
    {K, 1.0, 8, 0, 10, 4, 8, 10, 12, 0, 0, 0},    // 17
    {K, 1.0, 10, 0, 10, 4, 8, 10, 12, 0, 0, 0},   // 18
    {K, 2.0, 12, 0, 10, 4, 8, 10, 12, 0, 0, 0},   // 19
    {K, 1.0, 0, 30, 0, 0, 0, 0, 0, 28, 0, 0},     // 20
    {O, 1.0, 12, 0, 12, 4, 8, 10, 12, 0, 0, 0},   // 21
    {O, 1.0, 12, 0, 12, 4, 8, 12, 14, 0, 0, 0},   // 22
    {O, 1.0, 12, 0, 12, 4, 8, 12, 14, 0, 0, 0},   // 23
    {O, 1.0, 0, 30, 0, 0, 0, 0, 0, 30, 0, 0},     // 24
    {S, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 8},      // 25
}};

} // namespace

// The qualified call runs WaveData's own loadData with no virtual dispatch.
WaveData::WaveData(std::int32_t Wave) { WaveData::loadData(Wave); }

void WaveData::loadData(std::int32_t Wave) {
    // An out-of-range wave returns before any field is written, so the counters and mapStyle keep
    // their values.
    if (Wave < 1 || Wave > Globals::LAST_WAVE) return;
    // For example, wave 4 reads index 3: no bankers or laborers, 24 bimbos and at most 18 clerics.
    const WaveRow& row = waveTable[static_cast<std::size_t>(Wave - 1)];
    mapStyle = row.style;
    spawnFrequency = row.frequency;
    Bankers = row.bankers;
    Bimbos = row.bimbos;
    Laborers = row.laborers;
    maxBanditos = row.banditos;
    maxNiqabis = row.niqabis;
    maxPanthers = row.panthers;
    maxSuperPanthers = row.superPanthers;
    maxClerics = row.clerics;
    maxIMFGoons = row.imfGoons;
    maxIMFParatroopers = row.paratroopers;
    currentBanditos = currentIMFGoons = currentIMFParatroopers = currentClerics = currentNiqabis =
        currentPanthers = currentSuperPanthers = 0;
}

} // namespace skorvex
