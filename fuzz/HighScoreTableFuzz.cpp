// The high-score table as the table screen reads it: bind the slot, load the stored table or else
// put the default one in its place. Whatever the file holds, the screen shows six valid rows, and no
// stored byte is lost: a table that loads leaves the file as it was, a readable file whose table is
// damaged keeps that table (and anything kept aside before) under "damagedScoreData" beside the rest
// of its record, and a file that cannot be read is kept aside byte for byte.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/Globals.h"
#include "game/screens/HighScoreTable.h"
#include "platform/PlatformError.h"
#include "platform/net/Serializer.h"
#include "platform/net/SharedObject.h"
#include "support/FuzzSupport.h"

using platform::Dynamic;
using platform::Serializer;
using fuzzsupport::check;

namespace {

std::string written(const Dynamic& value) {
    try {
        return Serializer::serialize(value);
    } catch (const platform::PlatformError&) {
        return "(unwritable)";
    }
}

// The record the file holds, or null when the store cannot read it as one.
Dynamic storedRecord(std::string_view bytes) {
    if (bytes.size() > Serializer::kMaxTextSize) return Dynamic();
    try {
        Dynamic value = Serializer::unserialize(bytes);
        return value.isRecord() ? value : Dynamic();
    } catch (const platform::PlatformError&) {
        return Dynamic();
    }
}

void checkShownTable() {
    check(skorvex::Globals::highScores.has_value(), "the screen always has a table");
    const auto& rows = *skorvex::Globals::highScores;
    check(rows.size() == skorvex::HighScoreTable::ROWS, "the screen shows six rows");
    for (const auto& row : rows) {
        check(skorvex::HighScoreTable::validInitials(row.PlayerInitials) && row.PlayerInitials.size() == 3,
              "every shown row has three initials of A-Z or space");
        check(row.PlayerScore >= 0 && row.PlayerScore <= skorvex::HighScoreTable::MAX_SCORE,
              "every shown score fits its eight digits");
    }
}

// Everything the readable file held is still in the slot: its other keys as they were, its table
// kept aside after whatever had been kept aside before.
void checkNothingLost(const Dynamic& before, const Dynamic& after) {
    check(after.isRecord(), "the rewritten file is a record");
    for (const auto& [key, value] : *before.recordPtr()) {
        if (key == "scoreData" || key == "damagedScoreData") continue;
        check(written(after.get(key)) == written(value), "the file's other keys are kept");
    }
    const Dynamic oldTable = before.get("scoreData");
    const Dynamic oldAside = before.get("damagedScoreData");
    const Dynamic aside = after.get("damagedScoreData");
    if (oldTable.isNull()) {
        check(written(aside) == written(oldAside), "with no table nothing new is kept aside");
        return;
    }
    check(aside.isArray() && aside.size() >= 1, "a damaged table is kept aside");
    check(written(aside.at(aside.size() - 1)) == written(oldTable), "the damaged table is kept as it was");
    if (oldAside.isArray()) {
        check(aside.size() == oldAside.size() + 1, "what was kept aside before stays");
        for (std::size_t i = 0; i < oldAside.size(); ++i)
            check(written(aside.at(i)) == written(oldAside.at(i)), "what was kept aside before stays as it was");
    } else if (!oldAside.isNull()) {
        check(aside.size() == 2 && written(aside.at(0)) == written(oldAside), "a single kept value stays first");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTrace();
    setenv("SKORVEX_SAVE_DIR", fuzzsupport::tempFolder().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzsupport::text(data, size);
    const auto folder = fuzzsupport::tempFolder();
    const auto file = folder / (std::string(skorvex::HighScoreTable::SLOT_NAME) + ".sol");
    const auto aside = folder / (std::string(skorvex::HighScoreTable::SLOT_NAME) + ".sol.damaged-1");
    fuzzsupport::writeFile(file, bytes);
    platform::SharedObject::resetCache();
    const Dynamic before = storedRecord(bytes);

    skorvex::Globals::highScores = std::vector<skorvex::HighScoreData>();
    skorvex::HighScoreTable table;
    check(table.bind(), "the slot opens");
    const bool loaded = table.loadHighScores();
    if (!loaded) table.initializeHighScores();
    checkShownTable();

    if (loaded) {
        check(fuzzsupport::readFile(file) == bytes, "a table that loads leaves its file as it was");
    } else if (!before.isNull()) {
        checkNothingLost(before, storedRecord(fuzzsupport::readFile(file)));
    } else {
        check(fuzzsupport::readFile(aside) == bytes, "a file that cannot be read is kept aside byte for byte");
    }
    std::filesystem::remove(aside);
    table.destroy();
    platform::SharedObject::resetCache();
    return 0;
}
