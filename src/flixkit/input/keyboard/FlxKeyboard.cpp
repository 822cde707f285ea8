/*
 * Keeps the state of every keyboard key. Stage KEY_DOWN and KEY_UP events pass through
 * resolveKeyCode, which swaps in a corrected code for listed native charCode/keyCode pairs, and
 * then change that key's state in _keyList. update() ages JUST_PRESSED and JUST_RELEASED into
 * PRESSED and RELEASED one step later. Names reach codes through _keyLookup, which addKey fills
 * from FlxKey::TABLE, and code lookups go through keyAt. record and playback carry the keys that
 * are not RELEASED into and out of replays.
 */
#include "flixkit/input/keyboard/FlxKeyboard.h"

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/system/ui/FlxSoundTray.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"

namespace flixkit {

namespace {

struct Correction {
    const char* key;
    std::int32_t code;
};

// The constructor copies this table into _nativeCorrection. An event with charCode 7 and keyCode 9
// would be looked up as "7_9", and any pair that is not listed keeps its own keyCode.
constexpr Correction kNativeCorrections[] = {
    {"0_64", 45},     {"0_65", 35},     {"0_67", 34},     {"0_69", -1},   {"0_73", 33},   {"0_266", 46},
    {"123_222", 219}, {"125_187", 221}, {"126_233", 192}, {"0_80", 112},  {"0_81", 113},  {"0_82", 114},
    {"0_83", 115},    {"0_84", 116},    {"0_85", 117},    {"0_86", 118},  {"0_87", 119},  {"0_88", 120},
    {"0_89", 121},    {"0_90", 122},    {"48_224", 48},   {"49_38", 49},  {"50_233", 50}, {"51_34", 51},
    {"52_222", 52},   {"53_40", 53},    {"54_189", 54},   {"55_232", 55}, {"56_95", 56},  {"57_231", 57},
    {"48_64", 96},    {"49_65", 97},    {"50_66", 98},    {"51_67", 99},  {"52_68", 100}, {"53_69", 101},
    {"54_70", 102},   {"55_71", 103},   {"56_72", 104},   {"57_73", 105}, {"43_75", 107}, {"45_77", 109},
    {"47_79", 191},   {"46_78", 110},   {"42_74", 106},
};
static_assert(std::size(kNativeCorrections) == 45);

} // namespace

// Keys are registered before the stage listeners are added, so the first event already finds its
// key. The three lists are built last, and they query FlxG::keys at call time rather than this
// object.
FlxKeyboard::FlxKeyboard() {
    for (const FlxKey::Entry& entry : FlxKey::TABLE) addKey(std::string(entry.name), entry.code);
    for (const Correction& c : kNativeCorrections) _nativeCorrection.emplace(c.key, c.code);

    _listeners.bind(FlxG::get_stage());
    _listeners.add(platform::KeyboardEvent::KEY_DOWN,
                   platform::EventListener::method(this, &FlxKeyboard::onKeyDown));
    _listeners.add(platform::KeyboardEvent::KEY_UP,
                   platform::EventListener::method(this, &FlxKeyboard::onKeyUp));

    pressed = std::make_shared<FlxKeyList>(FlxKey::PRESSED);
    justPressed = std::make_shared<FlxKeyList>(FlxKey::JUST_PRESSED);
    justReleased = std::make_shared<FlxKeyList>(FlxKey::JUST_RELEASED);
}

FlxKeyboard::~FlxKeyboard() = default;

FlxKey* FlxKeyboard::keyAt(std::int32_t KeyCode) const {
    if (KeyCode < 0 || static_cast<std::size_t>(KeyCode) >= _keyList.size()) return nullptr;
    return _keyList[static_cast<std::size_t>(KeyCode)].get();
}

bool FlxKeyboard::anyPressed(const std::vector<std::string>& KeyArray) {
    return checkKeyStatus(KeyArray, FlxKey::PRESSED);
}
bool FlxKeyboard::anyJustPressed(const std::vector<std::string>& KeyArray) {
    return checkKeyStatus(KeyArray, FlxKey::JUST_PRESSED);
}
bool FlxKeyboard::anyJustReleased(const std::vector<std::string>& KeyArray) {
    return checkKeyStatus(KeyArray, FlxKey::JUST_RELEASED);
}

std::string FlxKeyboard::firstWithState(std::int32_t State) const {
    for (const Ref<FlxKey>& key : _keyList)
        if (key && key->current == State) return key->name;
    return "";
}
std::string FlxKeyboard::firstPressed() {
    return firstWithState(FlxKey::PRESSED);
}
std::string FlxKeyboard::firstJustPressed() {
    return firstWithState(FlxKey::JUST_PRESSED);
}
std::string FlxKeyboard::firstJustReleased() {
    return firstWithState(FlxKey::JUST_RELEASED);
}

// Example: a key hit in this step is JUST_PRESSED, so both Status PRESSED and Status JUST_PRESSED
// return true. JUST_RELEASED gets no such widening and matches only itself.
bool FlxKeyboard::checkStatus(std::int32_t KeyCode, std::int32_t Status) {
    const FlxKey* key = keyAt(KeyCode);
    if (!key) return false;
    if (key->current == Status) return true;
    if (Status == FlxKey::PRESSED && key->current == FlxKey::JUST_PRESSED) return true;
    if (Status == FlxKey::RELEASED && key->current == FlxKey::JUST_RELEASED) return true;
    return false;
}

std::int32_t FlxKeyboard::getKeyCode(std::string_view KeyName) {
    const auto found = _keyLookup.find(KeyName);
    return found == _keyLookup.end() ? 0 : found->second;
}

std::vector<Ref<FlxKey>> FlxKeyboard::getIsDown() {
    std::vector<Ref<FlxKey>> down;
    for (const Ref<FlxKey>& key : _keyList)
        if (key && key->current > 0) down.push_back(key);
    return down;
}

// Leaves the three lists and _nativeCorrection in place. Afterwards every code-based query is
// false and every name maps to 0.
void FlxKeyboard::destroy() {
    _listeners.removeAll();
    _keyList.clear();
    _keyLookup.clear();
}

// Also sets last, so the next update() sees no transition, and a key cleared this way never
// reports JUST_RELEASED.
void FlxKeyboard::reset() {
    for (const Ref<FlxKey>& key : _keyList)
        if (key) key->current = key->last = FlxKey::RELEASED;
}

// The name is recorded even for a negative code, so getKeyCode can return that code while keyAt
// still refuses it. A second key on an existing code replaces the FlxKey object but leaves the
// earlier name mapped to that code.
void FlxKeyboard::addKey(const std::string& KeyName, std::int32_t KeyCode) {
    _keyLookup[KeyName] = KeyCode;
    if (KeyCode < 0) return;
    const auto slot = static_cast<std::size_t>(KeyCode);
    if (slot >= _keyList.size()) _keyList.resize(slot + 1);
    _keyList[slot] = std::make_shared<FlxKey>(KeyName);
}

// A state advances only when last already equals it, so each JUST_ state survives exactly one
// update(): the first call stores it in last, and the second turns it into PRESSED or RELEASED.
void FlxKeyboard::update() {
    for (const Ref<FlxKey>& key : _keyList) {
        if (!key) continue;
        if (key->last == FlxKey::JUST_RELEASED && key->current == FlxKey::JUST_RELEASED)
            key->current = FlxKey::RELEASED;
        else if (key->last == FlxKey::JUST_PRESSED && key->current == FlxKey::JUST_PRESSED)
            key->current = FlxKey::PRESSED;
        key->last = key->current;
    }
}

bool FlxKeyboard::checkKeyStatus(const std::vector<std::string>& KeyArray, std::int32_t Status) {
    for (const std::string& name : KeyArray)
        if (checkStatus(getKeyCode(name), Status)) return true;
    return false;
}

void FlxKeyboard::onKeyUp(platform::KeyboardEvent& FlashEvent) {
    const std::int32_t code = resolveKeyCode(FlashEvent);
    if (!enabled) return;
    handleVolumeKeys(code);
    updateKeyStates(code, false);
}

void FlxKeyboard::onKeyDown(platform::KeyboardEvent& FlashEvent) {
    const std::int32_t code = resolveKeyCode(FlashEvent);
    if (enabled) updateKeyStates(code, true);
}

void FlxKeyboard::handleVolumeKeys(std::int32_t KeyCode) {
    const Ref<SoundFrontEnd> sound = FlxG::sound;
    if (!sound) return;
    bool matched = true;
    if (inKeyArray(sound->muteKeys, KeyCode)) {
        sound->muted = !sound->muted;
        if (sound->volumeHandler) sound->volumeHandler(sound->muted ? 0.0 : sound->volume);
    } else if (inKeyArray(sound->volumeDownKeys, KeyCode)) {
        sound->muted = false;
        sound->set_volume(sound->volume - 0.1);
    } else if (inKeyArray(sound->volumeUpKeys, KeyCode)) {
        sound->muted = false;
        sound->set_volume(sound->volume + 0.1);
    } else {
        matched = false;
    }
    if (matched && FlxG::game && FlxG::game->soundTray && sound->soundTrayEnabled)
        FlxG::game->soundTray->show();
}

bool FlxKeyboard::inKeyArray(const std::vector<std::string>& KeyArray, std::int32_t KeyCode) {
    for (const std::string& name : KeyArray)
        if (name == "ANY" || getKeyCode(name) == KeyCode) return true;
    return false;
}

// A listed -1 reaches updateKeyStates, where keyAt rejects it, so that key changes no key state.
std::int32_t FlxKeyboard::resolveKeyCode(const platform::KeyboardEvent& e) {
    const std::string text = std::to_string(e.charCode) + "_" + std::to_string(e.keyCode);
    const auto found = _nativeCorrection.find(text);
    return found == _nativeCorrection.end() ? e.keyCode : found->second;
}

// A down event on a key whose state is above RELEASED gives PRESSED, so a second down before
// update() cuts JUST_PRESSED short. An up event yields JUST_RELEASED only from such a state and
// RELEASED otherwise.
void FlxKeyboard::updateKeyStates(std::int32_t KeyCode, bool Down) {
    FlxKey* key = keyAt(KeyCode);
    if (!key) return;
    if (Down)
        key->current = key->current > FlxKey::RELEASED ? FlxKey::PRESSED : FlxKey::JUST_PRESSED;
    else
        key->current = key->current > FlxKey::RELEASED ? FlxKey::JUST_RELEASED : FlxKey::RELEASED;
}

void FlxKeyboard::onFocus() {}

// Clears every key so that keys held when focus goes do not stay down.
void FlxKeyboard::onFocusLost() {
    reset();
}

// The vector is allocated only when the first such key is found, so a step with every key RELEASED
// records null rather than an empty list.
std::shared_ptr<std::vector<CodeValuePair>> FlxKeyboard::record() {
    std::shared_ptr<std::vector<CodeValuePair>> data;
    for (std::int32_t code = 0; code < TOTAL; ++code) {
        const FlxKey* key = keyAt(code);
        if (!key || key->current == FlxKey::RELEASED) continue;
        if (!data) data = std::make_shared<std::vector<CodeValuePair>>();
        data->emplace_back(code, key->current);
    }
    return data;
}

void FlxKeyboard::playback(const std::vector<CodeValuePair>& Record) {
    // A replay text may carry any pair; only the codes record() scans and the key states are set.
    for (const CodeValuePair& pair : Record) {
        if (pair.code >= TOTAL || pair.value < FlxKey::JUST_RELEASED || pair.value > FlxKey::JUST_PRESSED)
            continue;
        if (FlxKey* key = keyAt(pair.code)) key->current = pair.value;
    }
}

} // namespace flixkit
