#pragma once
// The spawn settings of one wave, from the game's 25-wave table: sky style, spawn interval, the
// civilians placed at the start and the most enemies of each type alive at once, with one live
// counter per enemy type that the spawner raises and the enemies lower.
#include <cstdint>
#include <optional>

namespace skorvex {

enum class MapStyle { DAY, DUSK, OVERCAST, SUNSET };

class WaveData {
public:
    explicit WaveData(std::int32_t Wave);
    virtual ~WaveData() = default;

    // None for a wave outside 1 … 25.
    std::optional<MapStyle> mapStyle;
    double spawnFrequency = 0.0;
    std::int32_t Bankers = 0;
    std::int32_t Bimbos = 0;
    std::int32_t Laborers = 0;
    std::int32_t maxBanditos = 0;
    std::int32_t currentBanditos = 0;
    std::int32_t maxIMFGoons = 0;
    std::int32_t currentIMFGoons = 0;
    std::int32_t maxIMFParatroopers = 0;
    std::int32_t currentIMFParatroopers = 0;
    std::int32_t maxClerics = 0;
    std::int32_t currentClerics = 0;
    std::int32_t maxNiqabis = 0;
    std::int32_t currentNiqabis = 0;
    std::int32_t maxPanthers = 0;
    std::int32_t currentPanthers = 0;
    std::int32_t maxSuperPanthers = 0;
    std::int32_t currentSuperPanthers = 0;

    // Fills the record for a wave of 1 … 25 and zeroes the live counters; any other wave number
    // changes nothing.
    virtual void loadData(std::int32_t Wave);
};

} // namespace skorvex
