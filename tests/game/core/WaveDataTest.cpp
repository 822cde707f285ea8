// The wave table: a few rows that differ from their neighbours, and out-of-range waves.
#include <gtest/gtest.h>

#include "game/core/WaveData.h"

using skorvex::MapStyle;
using skorvex::WaveData;

TEST(WaveData, RowsOfTheTable) {
    // The expected values of one wave, in the order of the fields checked below.
    struct Row {
        int wave;
        MapStyle style;
        double frequency;
        int bankers, bimbos, laborers, banditos, niqabis, panthers, superPanthers, clerics, goons, paratroopers;
    };
    // Waves 18 and 19 differ only in frequency (1.0 against 2.0) and in Bankers (10 against 12),
    // so a row read from the wrong place shows up.
    const Row rows[] = {
        {1, MapStyle::DAY, 4.0, 8, 0, 8, 0, 0, 4, 4, 0, 0, 0},
        {4, MapStyle::DAY, 4.0, 0, 24, 0, 0, 0, 0, 0, 18, 0, 0},
        {18, MapStyle::DUSK, 1.0, 10, 0, 10, 4, 8, 10, 12, 0, 0, 0},
        {19, MapStyle::DUSK, 2.0, 12, 0, 10, 4, 8, 10, 12, 0, 0, 0},
        {20, MapStyle::DUSK, 1.0, 0, 30, 0, 0, 0, 0, 0, 28, 0, 0},
        {22, MapStyle::OVERCAST, 1.0, 12, 0, 12, 4, 8, 12, 14, 0, 0, 0},
        {25, MapStyle::SUNSET, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wave);
        // Each WaveData is built straight from its wave number, with no other set-up.
        const WaveData w(r.wave);
        EXPECT_EQ(w.mapStyle, r.style);
        EXPECT_EQ(w.spawnFrequency, r.frequency);
        EXPECT_EQ(w.Bankers, r.bankers);
        EXPECT_EQ(w.Bimbos, r.bimbos);
        EXPECT_EQ(w.Laborers, r.laborers);
        EXPECT_EQ(w.maxBanditos, r.banditos);
        EXPECT_EQ(w.maxNiqabis, r.niqabis);
        EXPECT_EQ(w.maxPanthers, r.panthers);
        EXPECT_EQ(w.maxSuperPanthers, r.superPanthers);
        EXPECT_EQ(w.maxClerics, r.clerics);
        EXPECT_EQ(w.maxIMFGoons, r.goons);
        EXPECT_EQ(w.maxIMFParatroopers, r.paratroopers);
    }
}

TEST(WaveData, WavesOutsideTheTableChangeNothingAndValidOnesZeroTheCounters) {
    // Wave 26 is past the table: the style stays empty and every number stays at zero.
    const WaveData none(26);
    EXPECT_FALSE(none.mapStyle.has_value());
    EXPECT_EQ(none.spawnFrequency, 0.0);
    EXPECT_EQ(none.maxPanthers + none.Bankers, 0);

    WaveData w(7);
    w.currentPanthers = 3;
    w.currentIMFParatroopers = 2;
    // Loading 0 or 26 leaves wave 7's data alone: still DUSK with six super panthers, and the live
    // counter still at 3.
    w.loadData(0);
    w.loadData(26);
    EXPECT_EQ(w.mapStyle, MapStyle::DUSK);
    EXPECT_EQ(w.maxSuperPanthers, 6);
    EXPECT_EQ(w.currentPanthers, 3);
    // A valid load resets the live counters to zero, here panthers and paratroopers alike.
    w.loadData(7);
    EXPECT_EQ(w.currentPanthers, 0);
    EXPECT_EQ(w.currentIMFParatroopers, 0);
}
