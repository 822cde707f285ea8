#pragma once
// Input replay: the keyboard and mouse records of every step, kept in order, written as text with
// the random seed (first line) and read back for playback through the input managers.
//
// Reading is lenient (see FrameRecord::load; a seed that is not a number reads as 0). Only a number
// beyond 32 bits refuses the text, with a FlxError naming the line, and a refused text leaves the
// replay as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/system/replay/FrameRecord.h"

namespace flixkit {

class FlxReplay {
public:
    FlxReplay() = default;
    virtual ~FlxReplay() = default;

    std::int32_t seed = 0;
    std::int32_t frame = 0;
    std::int32_t frameCount = 0;
    bool finished = false;
    // Null until init (after create or load) and after destroy.
    std::optional<std::vector<std::shared_ptr<FrameRecord>>> _frames;
    std::int32_t _capacity = 0;
    std::int32_t _marker = 0;

    virtual void destroy();
    // A new, empty recording with this seed.
    virtual void create(std::int32_t Seed);
    virtual void load(std::string_view FileContents);
    // Null when nothing has been stored.
    virtual std::optional<std::string> save() const;
    // Called once per step while recording: a step with keys or a mouse sample is stored.
    virtual void recordFrame();
    // Called once per step while playing.
    virtual void playNextFrame();
    virtual void rewind();
    virtual void init();

private:
    void store(std::shared_ptr<FrameRecord> record);
};

} // namespace flixkit
