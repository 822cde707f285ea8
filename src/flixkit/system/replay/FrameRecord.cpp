#include "flixkit/system/replay/FrameRecord.h"

#include <cmath>
#include <limits>
#include <optional>

#include "flixkit/FlxError.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "platform/Std.h"

namespace flixkit {

namespace {

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The keyboard records codes below its TOTAL only.
constexpr std::int32_t maxKeyCode() {
    return FlxKeyboard::TOTAL - 1;
}

[[noreturn]] void refuse(const std::string& what, std::string_view piece) {
    std::string shown(piece.substr(0, 40));
    if (piece.size() > 40) shown += "…";
    throw FlxError("Bad replay record: " + what + " in \"" + shown + "\"");
}

// A whole decimal integer within 32 bits (an optional sign, then digits, nothing else); with
// allowFraction, a fraction of digits after a point may follow and is cut off.
std::int32_t integer(std::string_view text, const char* what, bool allowFraction = false) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            refuse(std::string(what) + " out of range", text);
    }
    if (i == digitsStart) refuse(std::string(what) + " is not a number", text);
    if (allowFraction && i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == fractionStart) refuse(std::string(what) + " is not a number", text);
    }
    if (i != text.size()) refuse(std::string(what) + " is not a number", text);
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        refuse(std::string(what) + " out of range", text);
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t FrameRecord::readInteger(std::string_view text, const char* what) {
    return integer(text, what);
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
    const std::size_t k = Data.find('k');
    if (k == std::string_view::npos) refuse("no key part (\"k\")", Data);
    const std::size_t m = Data.find('m', k + 1);
    if (m == std::string_view::npos) refuse("no mouse part (\"m\")", Data);
    if (Data.find('k', k + 1) != std::string_view::npos || Data.find('m', m + 1) != std::string_view::npos)
        refuse("more than one key or mouse part", Data);

    const std::int32_t number = integer(Data.substr(0, k), "step number");
    if (number < 0) refuse("negative step number", Data);

    KeyList keyList;
    const std::string_view keyPart = Data.substr(k + 1, m - k - 1);
    if (!keyPart.empty()) {
        keyList = std::make_shared<std::vector<CodeValuePair>>();
        for (const std::string_view piece : split(keyPart, ',')) {
            const auto fields = split(piece, ':');
            if (fields.size() != 2) refuse("a key is not code:state", piece);
            const std::int32_t code = integer(fields[0], "key code");
            const std::int32_t value = integer(fields[1], "key state");
            if (code < 0 || code > maxKeyCode()) refuse("key code outside 0 to 255", piece);
            if (value != -1 && value != 1 && value != 2) refuse("key state not -1, 1 or 2", piece);
            keyList->emplace_back(code, value);
        }
    }

    Ref<MouseRecord> sample;
    const std::string_view mousePart = Data.substr(m + 1);
    if (!mousePart.empty()) {
        const auto fields = split(mousePart, ',');
        if (fields.size() != 4) refuse("a mouse sample needs x,y,button,wheel", mousePart);
        const std::int32_t mx = integer(fields[0], "mouse x", true);
        const std::int32_t my = integer(fields[1], "mouse y", true);
        const std::int32_t button = integer(fields[2], "mouse button");
        const std::int32_t wheel = integer(fields[3], "mouse wheel");
        if (button < -2 || button > 2) refuse("mouse button state outside -2 to 2", mousePart);
        sample = std::make_shared<MouseRecord>(mx, my, button, wheel);
    }

    frame = number;
    keys = std::move(keyList);
    mouse = std::move(sample);
    return *this;
}

} // namespace flixkit
