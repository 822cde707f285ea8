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
    // Reads one line leniently, as the recording text is written by hand too: a number that does not
    // start a field reads as 0, a key piece that is not code:state is skipped, a mouse part with
    // fewer than four fields gives no sample, and a line without "k" has its step number only. What
    // the line says is kept as it is (the input managers' playback ignores states they cannot
    // hold); only a number beyond 32 bits is refused with FlxError, leaving the record as it was.
    virtual FrameRecord& load(std::string_view Data);

    // An integer read as C's strtol does (leading white space, a sign, "0x" for hexadecimal, stop
    // at the first other character); 0 when the text does not start with one, FlxError naming
    // `what` when it does not fit 32 bits.
    static std::int32_t readInteger(std::string_view text, const char* what);
};

} // namespace flixkit
