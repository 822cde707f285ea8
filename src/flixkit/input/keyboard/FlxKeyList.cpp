/*
 * Answers a key list's questions by asking whichever keyboard is in FlxG::keys at the time, using
 * the list's own status, and gives false when there is no keyboard.
 */
#include "flixkit/input/keyboard/FlxKeyList.h"

#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"

namespace flixkit {

// Scans downward over only the codes that have a registered key, and stops at the first one in the
// list's state.
bool FlxKeyList::get_ANY() const {
    const Ref<FlxKeyboard>& keys = FlxG::keys;
    if (!keys) return false;
    for (std::int32_t code = FlxKeyboard::TOTAL - 1; code >= 0; --code)
        if (keys->hasKey(code) && keys->checkStatus(code, checkStatus)) return true;
    return false;
}

bool FlxKeyList::check(std::int32_t KeyCode) const {
    const Ref<FlxKeyboard>& keys = FlxG::keys;
    return keys && keys->checkStatus(KeyCode, checkStatus);
}

bool FlxKeyList::check(std::string_view KeyName) const {
    if (KeyName == "ANY") return get_ANY();
    const Ref<FlxKeyboard>& keys = FlxG::keys;
    return keys && keys->checkStatus(keys->getKeyCode(KeyName), checkStatus);
}

} // namespace flixkit
