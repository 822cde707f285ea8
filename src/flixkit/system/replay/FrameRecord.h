#pragma once
// One recorded step: its number, the keys whose state was not "released" and the mouse sample, as
// one line of the replay text: <frame> "k" <code>:<value>,… "m" [<x>,<y>,<button>,<wheel>].
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/system/replay/CodeValuePair.h"
#include "flixkit/system/replay/MouseRecord.h"

namespace flixkit {

class FrameRecord {
public:
    using KeyList = std::shared_ptr<std::vector<CodeValuePair>>;

    FrameRecord() = default;
    virtual ~FrameRecord() = default;

    std::int32_t frame = 0;
    // Null when the step has no keys.
    KeyList keys;
    // Null when the step has no mouse sample.
    Ref<MouseRecord> mouse;

    // Frame is stored as its floor.
    virtual FrameRecord& create(double Frame, KeyList Keys = nullptr, Ref<MouseRecord> Mouse = nullptr);
    virtual void destroy();
    // The record's line, without line feed.
    virtual std::string save() const;
    // Reads one line. Anything that is not a well-formed record is refused with FlxError, and the
    // record is left as it was: key codes 0..255 (all the keyboard records), key states −1, 1 or 2, mouse
    // buttons −2..2, integers within 32 bits, exactly four mouse fields (the pointer's fractions are cut
    // off).
    virtual FrameRecord& load(std::string_view Data);

    // A whole decimal integer within 32 bits (optional sign, digits, nothing else); FlxError naming
    // `what` otherwise.
    static std::int32_t readInteger(std::string_view text, const char* what);
};

} // namespace flixkit
