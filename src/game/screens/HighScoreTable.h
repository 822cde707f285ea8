#pragma once
// The six best scores and the "highscores" save slot that keeps them between runs.
//
// The slot holds under "scoreData" a list of "HighScoreData" records (PlayerInitials,
// PlayerScore), best first. Only the first six are read; a confirmed ranked score inserts one
// record and nothing is ever trimmed, so records past the sixth stay in the file unread.
//
// The file is outside input: a table that is missing, short, of the wrong shape or holding values
// no row could have is treated as absent, so the screen shows the default table. Before the
// defaults are written over it, the damaged table is kept under "damagedScoreData" so that no
// stored score is lost. A slot that cannot be opened at all (an unreadable file, no save folder)
// gives the default table shown from memory and nothing written over whatever is there.
// The pending ranked row lives in memory only until its initials are confirmed: quitting during
// the entry leaves the stored table as it was.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/util/FlxSave.h"
#include "game/core/Globals.h"

namespace skorvex {

class HighScoreTable {
public:
    static constexpr int ROWS = 6;
    static constexpr std::int32_t MAX_SCORE = 99999999; // what the eight-digit row can show
    static const std::array<std::int32_t, ROWS> DEFAULT_SCORES;
    static const std::array<const char*, ROWS> DEFAULT_INITIALS;
    static const char* const SLOT_NAME;

    // The row a stored record stands for, or nothing when it is not one a game could have saved.
    static std::optional<HighScoreData> readRow(const flixkit::Dynamic& record);
    static flixkit::Dynamic toRecord(const HighScoreData& row);
    // Three characters, each a space or A-Z (or empty while a ranked row waits for them).
    static bool validInitials(const std::string& initials);

    // Binds the slot; false (and a trace) when the store cannot open it.
    bool bind();
    // Fills Globals::highScores with the first six stored rows; false when the slot has no
    // usable table (nothing changes then).
    bool loadHighScores();
    // The default table into Globals::highScores and, when the slot is open, into the slot,
    // which is then written.
    void initializeHighScores();
    // Ranks Globals::playerScore: the index of its new row (inserted with empty initials), or -1.
    int checkPlayerRanking();
    // Stores the initials on the ranked row and writes the slot; false when it could not be
    // written (the row still shows them).
    bool confirmInitials(const std::string& initials);
    // Drops the binding without writing.
    void destroy() { scoresSave.destroy(); }

    flixkit::FlxSave scoresSave;

private:
    int _rankedIndex = -1;
};

} // namespace skorvex
