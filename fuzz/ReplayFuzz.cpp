// The replay reader over arbitrary bytes: every text is read, or refused with FlxError for a number
// beyond 32 bits; a text that was read saves to a readable text, and from then on saving and reading
// change nothing (the first save may lose records of one-digit steps without keys or mouse, whose
// lines are too short to be read back). Playing it never leaves a key or the mouse button in a
// state the input managers do not have.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/input/mouse/FlxMouseButton.h"
#include "flixkit/system/replay/FlxReplay.h"
#include "support/FuzzSupport.h"

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    flixkit::FlxG::keys = std::make_shared<flixkit::FlxKeyboard>();
    flixkit::FlxG::mouse = std::make_shared<flixkit::FlxMouse>(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    flixkit::FlxReplay replay;
    try {
        replay.load(fuzzsupport::text(data, size));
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
        check(third.save() == resaved, "a saved replay reads back to the same text");
    }
    auto& keys = *flixkit::FlxG::keys;
    auto& mouse = *flixkit::FlxG::mouse;
    keys.reset();
    mouse._leftButton->reset();
    for (int i = 0; i < 64 && !again.finished; ++i) {
        again.playNextFrame();
        for (const auto& key : keys._keyList)
            check(!key || (key->current >= flixkit::FlxKey::JUST_RELEASED &&
                           key->current <= flixkit::FlxKey::JUST_PRESSED),
                  "playback leaves every key in a key state");
        check(mouse._leftButton->current >= flixkit::FlxMouseButton::FAST_PRESS_RELEASE &&
                  mouse._leftButton->current <= flixkit::FlxMouseButton::JUST_PRESSED,
              "playback leaves the mouse button in a button state");
    }
    return 0;
}
