#pragma once
// The game-wide settings and counters that travel from screen to screen: score, lives, health,
// rockets, approval, zone and wave, the zone's tallies, pool sizes, cheat flags, the high-score
// mirror and the name entry, the title screen's access codes and the running play state. Never
// instantiated; everything is a class static with its default set once at start-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Ref.h"

namespace skorvex {

class PlayState;

// One row of the high-score table.
struct HighScoreData {
    std::string PlayerInitials;
    std::int32_t PlayerScore = 0;
};

// The running play state, held without owning it: the engine owns its states, and a state left
// behind must not outlive the engine's statics at exit.
class PlayStateRef {
public:
    PlayStateRef& operator=(const flixkit::Ref<PlayState>& state) {
        _state = state;
        return *this;
    }
    PlayStateRef& operator=(std::nullptr_t) {
        _state.reset();
        return *this;
    }
    PlayState* get() const { return _state.lock().get(); }
    PlayState* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const flixkit::Ref<PlayState>& other) const { return _state.lock() == other; }

private:
    std::weak_ptr<PlayState> _state;
};

class Globals {
public:
    Globals() = delete;

    static constexpr double GAME_VERSION = 1.0;
    static constexpr std::int32_t WORLD_WIDTH = 8192;
    static constexpr std::int32_t WORLD_HEIGHT = 768;
    // The last wave has no helicopter: it is played until the player falls.
    static constexpr std::int32_t LAST_WAVE = 25;
    // A zone is four waves; the last of them ends with the bombing run and the zone tally.
    static constexpr std::int32_t WAVES_PER_ZONE = 4;
    static constexpr bool endsZone(std::int32_t wave) { return wave % WAVES_PER_ZONE == 0; }
    // The first zone's waves show arrows over the civilians, for a player who is new to them.
    static constexpr bool marksCivilians(std::int32_t wave) { return wave >= 1 && wave <= WAVES_PER_ZONE; }
    static const std::string TEXT_FONT;
    static const std::string MICRO_FONT;
    static const std::string VALDROME_FONT;
    static const std::string ATTRACT_BGM;
    static const std::string NEWSFLASH_BGM;
    static const std::string HIGHSCORE_BGM;

    static std::string textSet;
    // The play state now running; it stays after the state is left until the next one replaces it.
    static PlayStateRef globalGameState;
    static std::int32_t lastSoundSelection;
    static std::int32_t lastPhraseSelection;
    static double playerFlickerRate;
    static std::int32_t currentZone;
    static std::int32_t currentWave;
    static std::int32_t playerScore;
    static std::int32_t playerLives;
    static double playerHealth;
    static std::int32_t playerRockets;
    static std::int32_t playerApprovalRating;
    static double playerStaminaLevel;
    static std::int32_t horizonLimit;
    static std::int32_t extraLifeInterval;
    static std::int32_t extraLifeThreshold;
    static std::int32_t stampedeCount;
    static std::int32_t maxShrapnelShards;
    static std::int32_t maxEnemyBullets;
    static std::int32_t maxPlayerBullets;
    static std::int32_t maxPlayerRockets;
    static std::int32_t nextWantedProfile;
    static std::int32_t maxWantedProfiles;
    static std::int32_t killsCount;
    static std::int32_t capturedLaborCount;
    static std::int32_t savedBimboCount;
    static std::int32_t savedBankerCount;
    static bool pauseGame;
    // Null until the high-score screen first fills it.
    static std::optional<std::vector<HighScoreData>> highScores;
    static std::vector<std::string> playerInitials;
    // Null until the first new game.
    static std::optional<std::vector<std::int32_t>> kolboismsUsed;
    static std::string debugModeCode;
    static std::string easterEggCode;
    static std::string enteredCode;
    static std::int32_t lastHighScoreEntryNumber;
    static bool validatePlayerScore;
    static bool playerGodMode;
    static bool unlimitedRockets;
    static bool dorsyAlwaysActive;
    static bool dorsyActive;
    static double dorsyHealth;
    static bool maxApproval;
    static bool lostScreenFocus;
    static double analogMovementThreshold;
    static double analogStickDelay;

    // A new game: counters, lives, rockets, approval and health back to their starting values;
    // cheat flags, pause flags, the high-score mirror and the code entry are kept.
    static void resetGameGlobals();
    // After the zone tally: the four per-zone tallies back to 0.
    static void resetZoneCounts();
    // Leaving a game: the four cheat flags off.
    static void resetCheatValues();

    // Every static back to its start-up default (for tests).
    static void resetStatics();
};

} // namespace skorvex
