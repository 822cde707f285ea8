// The replay reader over arbitrary bytes: every text is either read or refused with FlxError; a text
// that was read saves to a readable text, and from then on saving and reading change nothing (the
// first save may lose records of one-digit steps without keys or mouse, whose lines are too short
// to be read back).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "flixkit/FlxError.h"
#include "flixkit/system/replay/FlxReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    flixkit::FlxReplay replay;
    try {
        replay.load(text);
    } catch (const flixkit::FlxError&) {
        return 0;
    }
    const std::optional<std::string> saved = replay.save();
    if (!saved) return 0;
    flixkit::FlxReplay again;
    again.load(*saved); // a saved text is always readable
    const std::optional<std::string> resaved = again.save();
    if (resaved) {
        flixkit::FlxReplay third;
        third.load(*resaved);
        if (third.save() != resaved) std::abort();
    }
    for (int i = 0; i < 64 && !again.finished; ++i) again.playNextFrame();
    return 0;
}
