/*
 * Writes one step's record as "<step>k<code>:<value>,...m<x>,<y>,<button>,<wheel>" and reads such
 * a line back. Every number goes through readInteger: non-numeric text reads as 0, and only a
 * value outside 32 bits throws FlxError. load works on locals and assigns only at the end, so a
 * throw leaves the record unchanged.
 */
#include "flixkit/system/replay/FrameRecord.h"

#include <limits>
#include <optional>

#include "flixkit/FlxError.h"
#include "platform/Std.h"

namespace flixkit {

namespace {

// Always returns at least one piece: "a,,b" gives "a", "", "b", and an empty text gives one empty
// piece.
std::vector<std::string_view> splitReplayText(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

[[noreturn]] void refuseReplayNumber(const char* what, std::string_view text) {
    throw FlxError("Bad replay record: " + std::string(what) +
                   " beyond 32 bits: " + platform::Std::quoteToken(text, 40));
}

} // namespace

std::int32_t FrameRecord::readInteger(std::string_view text, const char* what) {
    const std::optional<std::int64_t> value = platform::Std::parseLong(text);
    if (!value) return 0;
    // 3000000000 parses as a 64-bit value but exceeds 2147483647, so it is refused rather than
    // wrapped.
    if (*value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        refuseReplayNumber(what, text);
    return static_cast<std::int32_t>(*value);
}

FrameRecord& FrameRecord::create(double Frame, KeyList Keys, Ref<MouseRecord> Mouse) {
    frame = platform::Std::floorInt(Frame);
    keys = std::move(Keys);
    mouse = std::move(Mouse);
    return *this;
}

void FrameRecord::destroy() {
    keys = nullptr;
    mouse = nullptr;
}

std::string FrameRecord::save() const {
    // The 'k' and 'm' markers are written even with no keys or mouse, e.g. "12km", so the line
    // always splits back into the same pieces.
    std::string line = std::to_string(frame) + "k";
    if (keys) {
        for (std::size_t i = 0; i < keys->size(); ++i) {
            if (i > 0) line += ",";
            line += std::to_string((*keys)[i].code) + ":" + std::to_string((*keys)[i].value);
        }
    }
    line += "m";
    if (mouse) {
        line += platform::Std::string(mouse->x) + "," + platform::Std::string(mouse->y) + "," +
                std::to_string(mouse->button) + "," + std::to_string(mouse->wheel);
    }
    return line;
}

FrameRecord& FrameRecord::load(std::string_view Data) {
    // A line without 'k' gives one piece: only the step number is read, and keys and mouse stay
    // null.
    const auto pieces = splitReplayText(Data, 'k');
    const std::int32_t number = readInteger(pieces[0], "step number");

    KeyList keyList;
    Ref<MouseRecord> sample;
    if (pieces.size() > 1) {
        const auto parts = splitReplayText(pieces[1], 'm');
        if (!parts[0].empty()) {
            for (const std::string_view piece : splitReplayText(parts[0], ',')) {
                const auto fields = splitReplayText(piece, ':');
                // Pieces that are not exactly code:value, such as "7" or "1:2:3", are skipped
                // without error.
                if (fields.size() != 2) continue;
                const std::int32_t code = readInteger(fields[0], "key code");
                const std::int32_t value = readInteger(fields[1], "key state");
                // The list is made only on the first valid pair, so a record with none keeps keys
                // null.
                if (!keyList) keyList = std::make_shared<std::vector<CodeValuePair>>();
                keyList->emplace_back(code, value);
            }
        }
        if (parts.size() > 1 && !parts[1].empty()) {
            const auto fields = splitReplayText(parts[1], ',');
            // Fewer than four fields leaves the mouse null; any fields past the fourth are
            // ignored.
            if (fields.size() >= 4) {
                // Reading stops at the pointer's decimal point, which cuts its fraction off.
                const std::int32_t mx = readInteger(fields[0], "mouse x");
                const std::int32_t my = readInteger(fields[1], "mouse y");
                const std::int32_t button = readInteger(fields[2], "mouse button");
                const std::int32_t wheel = readInteger(fields[3], "mouse wheel");
                sample = std::make_shared<MouseRecord>(mx, my, button, wheel);
            }
        }
    }

    frame = number;
    keys = std::move(keyList);
    mouse = std::move(sample);
    return *this;
}

} // namespace flixkit
