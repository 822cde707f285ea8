/*
 * Reads, defaults, ranks and writes the six-row table kept in a save slot. bind opens the slot.
 * loadHighScores accepts the stored list only when each of its first ROWS records passes readRow;
 * otherwise the caller uses initializeHighScores, which writes the defaults and moves any
 * unreadable list aside. checkPlayerRanking inserts a blank row into Globals::highScores and
 * remembers its index, which confirmInitials consumes to fill the initials and insert the same row
 * into the stored list.
 */
#include "game/screens/HighScoreTable.h"

#include <algorithm>

#include "platform/Trace.h"

namespace skorvex {

using flixkit::Dynamic;

const std::array<std::int32_t, HighScoreTable::ROWS> HighScoreTable::DEFAULT_SCORES = {325000, 280105, 195450,
                                                                                      115750, 64200,  12500};
const std::array<const char*, HighScoreTable::ROWS> HighScoreTable::DEFAULT_INITIALS = {"ZAP", "KIT", "VEX",
                                                                                        "ROX", "JAM", "BOB"};
const char* const HighScoreTable::SLOT_NAME = "highscores";

namespace {
constexpr const char* kClassName = "HighScoreData";
constexpr const char* kListKey = "scoreData";
constexpr const char* kDamagedKey = "damagedScoreData";
} // namespace

bool HighScoreTable::validInitials(const std::string& initials) {
    // An empty string passes the length test and all_of over no characters is true, so "" is valid
    // for a pending row; "AB" fails, "A Z" passes.
    if (!initials.empty() && initials.size() != 3) return false;
    return std::all_of(initials.begin(), initials.end(), [](char c) { return c == ' ' || (c >= 'A' && c <= 'Z'); });
}

std::optional<HighScoreData> HighScoreTable::readRow(const Dynamic& record) {
    const auto rec = record.recordPtr();
    if (!rec || rec->className != kClassName) return std::nullopt;
    const Dynamic initials = rec->get("PlayerInitials");
    const Dynamic score = rec->get("PlayerScore");
    // Types are checked before asString and asInt, so a record with a string score or numeric
    // initials is rejected rather than read.
    if (!initials.isString() || !score.isInt()) return std::nullopt;
    HighScoreData row{initials.asString(), score.asInt()};
    // A score of -1 or 100000000 (nine digits) makes the row unusable.
    if (!validInitials(row.PlayerInitials) || row.PlayerScore < 0 || row.PlayerScore > MAX_SCORE) return std::nullopt;
    return row;
}

Dynamic HighScoreTable::toRecord(const HighScoreData& row) {
    Dynamic record = Dynamic::record(kClassName);
    record.set("PlayerInitials", row.PlayerInitials);
    record.set("PlayerScore", row.PlayerScore);
    return record;
}

bool HighScoreTable::bind() {
    if (scoresSave.bind(SLOT_NAME)) return true;
    platform::trace("The high-score table cannot be opened; it is shown but not saved this time.");
    return false;
}

bool HighScoreTable::loadHighScores() {
    if (!scoresSave.isBound()) return false;
    const Dynamic list = scoresSave.data.get(kListKey);
    if (list.isNull()) return false;
    // Fewer than six records counts as no table; longer lists pass and records after the sixth are
    // not read.
    if (list.size() < ROWS) return false;
    std::vector<HighScoreData> rows;
    for (int i = 0; i < ROWS; ++i) {
        auto row = readRow(list.at(static_cast<std::size_t>(i)));
        // One bad row rejects the whole table, and Globals::highScores is assigned only after all
        // six are read, so a failure leaves it untouched.
        if (!row) return false;
        rows.push_back(std::move(*row));
    }
    Globals::highScores = std::move(rows);
    return true;
}

void HighScoreTable::initializeHighScores() {
    std::vector<HighScoreData> rows;
    for (int i = 0; i < ROWS; ++i) rows.push_back({DEFAULT_INITIALS[static_cast<std::size_t>(i)],
                                                   DEFAULT_SCORES[static_cast<std::size_t>(i)]});
    Globals::highScores = rows;
    // Without an open slot or a record-shaped data root, the defaults stay in memory only.
    if (!scoresSave.isBound() || !scoresSave.data.isRecord()) return;

    Dynamic& data = scoresSave.data;
    const Dynamic old = data.get(kListKey);
    if (!old.isNull()) {
        // Whatever was there is kept beside the new table rather than written over.
        Dynamic damaged = data.get(kDamagedKey);
        // damagedScoreData becomes an array: absent gives an empty one and a lone non-array value
        // is wrapped, so each failed load appends one more entry.
        if (!damaged.isArray()) damaged = damaged.isNull() ? Dynamic::array() : Dynamic::array({damaged});
        damaged.push(old);
        data.set(kDamagedKey, damaged);
        platform::trace("The saved high-score table could not be read; it is kept aside and the default table used.");
    }
    Dynamic list = Dynamic::array();
    for (const auto& row : rows) list.push(toRecord(row));
    data.set(kListKey, list);
    if (!scoresSave.flush()) platform::trace("The high-score table could not be written.");
}

int HighScoreTable::checkPlayerRanking() {
    if (!Globals::highScores) return -1;
    auto& rows = *Globals::highScores;
    // Comparison stops at ROWS even though the list grows with inserts. With the default scores
    // and playerScore 200000, index 2 is the first with 200000 > 195450, so the row goes in at 2.
    // A tie does not rank above the stored row.
    const int shown = std::min<int>(ROWS, static_cast<int>(rows.size()));
    for (int i = 0; i < shown; ++i) {
        if (Globals::playerScore > rows[static_cast<std::size_t>(i)].PlayerScore) {
            rows.insert(rows.begin() + i, HighScoreData{"", Globals::playerScore});
            // One-based: index 2 gives entry number 3.
            Globals::lastHighScoreEntryNumber = i + 1;
            _rankedIndex = i;
            return i;
        }
    }
    return -1;
}

bool HighScoreTable::confirmInitials(const std::string& initials) {
    if (_rankedIndex < 0 || !Globals::highScores ||
        _rankedIndex >= static_cast<int>(Globals::highScores->size()))
        return false;
    HighScoreData& row = (*Globals::highScores)[static_cast<std::size_t>(_rankedIndex)];
    row.PlayerInitials = initials;
    const int index = _rankedIndex;
    // Cleared before the slot checks, so a second confirm without a new ranking returns false and
    // changes nothing.
    _rankedIndex = -1;
    if (!scoresSave.isBound() || !scoresSave.data.isRecord()) return false;

    // The stored list gains the row at its rank; records past the sixth stay as they were.
    Dynamic list = scoresSave.data.get(kListKey);
    Dynamic::Array items = list.isArray() ? *list.arrayPtr() : Dynamic::Array();
    // The position is clamped to the stored list's length, so a shorter or non-array stored list
    // gets the row appended rather than placed past its end.
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(index), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), toRecord(row));
    scoresSave.data.set(kListKey, Dynamic::array(std::move(items)));
    if (scoresSave.flush()) return true;
    platform::trace("The high-score table could not be written.");
    return false;
}

} // namespace skorvex
