/*
 * Defines the storage for Globals and the values they start from. A namespace-scope constant runs
 * resetStatics during static initialisation, and that also resets Bandito's and WaveSheets'
 * statics. resetGameGlobals, resetZoneCounts and resetCheatValues reset narrower groups: at a new
 * game, after a zone tally, and when leaving a game.
 */
#include "game/core/Globals.h"

#include "game/PlayState.h"
#include "game/actors/Bandito.h"
#include "game/core/WaveSheets.h"

namespace skorvex {

const std::string Globals::TEXT_FONT = "assets/fonts/TextFont.ttf";
const std::string Globals::MICRO_FONT = "assets/fonts/MicroFont.ttf";
const std::string Globals::VALDROME_FONT = "assets/fonts/ValdromeFont.ttf";
const std::string Globals::ATTRACT_BGM = "assets/music/Hail.wav";
const std::string Globals::NEWSFLASH_BGM = "assets/music/NewsFlash.wav";
const std::string Globals::HIGHSCORE_BGM = "assets/music/HighScore.wav";

std::string Globals::textSet;
PlayStateRef Globals::globalGameState;
std::int32_t Globals::lastSoundSelection;
std::int32_t Globals::lastPhraseSelection;
double Globals::playerFlickerRate;
std::int32_t Globals::currentZone;
std::int32_t Globals::currentWave;
std::int32_t Globals::playerScore;
std::int32_t Globals::playerLives;
double Globals::playerHealth;
std::int32_t Globals::playerRockets;
std::int32_t Globals::playerApprovalRating;
double Globals::playerStaminaLevel;
std::int32_t Globals::horizonLimit;
std::int32_t Globals::extraLifeInterval;
std::int32_t Globals::extraLifeThreshold;
std::int32_t Globals::stampedeCount;
std::int32_t Globals::maxShrapnelShards;
std::int32_t Globals::maxEnemyBullets;
std::int32_t Globals::maxPlayerBullets;
std::int32_t Globals::maxPlayerRockets;
std::int32_t Globals::nextWantedProfile;
std::int32_t Globals::maxWantedProfiles;
std::int32_t Globals::killsCount;
std::int32_t Globals::capturedLaborCount;
std::int32_t Globals::savedBimboCount;
std::int32_t Globals::savedBankerCount;
bool Globals::pauseGame;
std::optional<std::vector<HighScoreData>> Globals::highScores;
std::vector<std::string> Globals::playerInitials;
std::optional<std::vector<std::int32_t>> Globals::kolboismsUsed;
std::string Globals::debugModeCode;
std::string Globals::easterEggCode;
std::string Globals::enteredCode;
std::int32_t Globals::lastHighScoreEntryNumber;
bool Globals::validatePlayerScore;
bool Globals::playerGodMode;
bool Globals::unlimitedRockets;
bool Globals::dorsyAlwaysActive;
bool Globals::dorsyActive;
double Globals::dorsyHealth;
bool Globals::maxApproval;
bool Globals::lostScreenFocus;
double Globals::analogMovementThreshold;
double Globals::analogStickDelay;

namespace {
// Runs the defaults when the program's statics are initialised.
const bool globalsInitialised = (Globals::resetStatics(), true);
} // namespace

// The start-up flag is defined after every member, so within this file the strings, vectors and
// optionals are already constructed when this first assigns them.
void Globals::resetStatics() {
    textSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.";
    globalGameState = nullptr;
    lastSoundSelection = 0;
    lastPhraseSelection = 0;
    playerFlickerRate = 0.07;
    currentZone = 1;
    currentWave = 1;
    playerScore = 0;
    playerLives = 5;
    playerHealth = 5.0;
    playerRockets = 10;
    playerApprovalRating = 0;
    playerStaminaLevel = 100.0;
    horizonLimit = 530;
    extraLifeInterval = 25000;
    extraLifeThreshold = 25000;
    stampedeCount = 50;
    maxShrapnelShards = 125;
    maxEnemyBullets = 75;
    maxPlayerBullets = 50;
    maxPlayerRockets = 10;
    nextWantedProfile = 1;
    maxWantedProfiles = 5;
    killsCount = 0;
    capturedLaborCount = 0;
    savedBimboCount = 0;
    savedBankerCount = 0;
    pauseGame = false;
    highScores.reset();
    // Three one-letter initials, each starting at A.
    playerInitials = {"A", "A", "A"};
    kolboismsUsed.reset();
    // Only the digit keys 1 to 9 type on the title screen, so the code holds no 0.
    debugModeCode = "5191431";
    easterEggCode = "PLUMBEX";
    enteredCode.clear();
    lastHighScoreEntryNumber = 0;
    validatePlayerScore = false;
    playerGodMode = false;
    unlimitedRockets = false;
    dorsyAlwaysActive = false;
    dorsyActive = false;
    dorsyHealth = 15.0;
    maxApproval = false;
    lostScreenFocus = false;
    analogMovementThreshold = 0.2;
    analogStickDelay = 0.0;
    // Bandito's and WaveSheets' statics are reset with everything else, so one call puts the whole
    // game back to its start-up state.
    Bandito::resetStatics();
    WaveSheets::resetStatics();
    (void)globalsInitialised;
}

// dorsyActive is cleared here even when dorsyAlwaysActive is set; horizonLimit, the pool sizes and
// extraLifeInterval are left unchanged.
void Globals::resetGameGlobals() {
    playerStaminaLevel = 100.0;
    // The cheat flags take effect only here: god mode starts with 99 lives, unlimited rockets with
    // 99 rockets, and maxApproval with approval 100.
    playerLives = playerGodMode ? 99 : 5;
    playerRockets = unlimitedRockets ? 99 : 10;
    currentZone = 1;
    currentWave = 1;
    playerScore = 0;
    playerApprovalRating = maxApproval ? 100 : 0;
    nextWantedProfile = 1;
    killsCount = 0;
    capturedLaborCount = 0;
    savedBimboCount = 0;
    savedBankerCount = 0;
    lastSoundSelection = 0;
    lastPhraseSelection = 0;
    validatePlayerScore = false;
    // From the first new game on, this list is empty rather than null.
    kolboismsUsed = std::vector<std::int32_t>();
    playerHealth = 5.0;
    dorsyHealth = 15.0;
    dorsyActive = false;
    // The threshold restarts at one interval, which is 25000 by default.
    extraLifeThreshold = extraLifeInterval;
}

void Globals::resetZoneCounts() {
    capturedLaborCount = 0;
    savedBimboCount = 0;
    savedBankerCount = 0;
    killsCount = 0;
}

// Only the flags change; lives, rockets and approval already raised by them stay until the next
// resetGameGlobals.
void Globals::resetCheatValues() {
    maxApproval = false;
    unlimitedRockets = false;
    dorsyAlwaysActive = false;
    playerGodMode = false;
}

} // namespace skorvex
