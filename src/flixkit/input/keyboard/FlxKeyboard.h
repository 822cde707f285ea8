#pragma once
// The keyboard manager, FlxG::keys. Platform key events move each key's state at once; update()
// advances the states once per step (see FlxKey for the scheme). Game code asks checkStatus, the
// key lists (pressed, justPressed, justReleased) or the any*/first* questions by key name.
//
// Releasing one of the sound front end's volume keys toggles mute or moves the master volume and
// shows the volume tray.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/input/StageListeners.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyList.h"
#include "flixkit/interfaces/IFlxInput.h"
#include "flixkit/system/replay/CodeValuePair.h"

namespace platform {
class KeyboardEvent;
} // namespace platform

namespace flixkit {

class FlxKeyboard : public Reflectable, public IFlxInput {
    FLX_CLASS_NAME(FlxKeyboard)

public:
    // The codes the per-code scans cover: 0 … 255.
    static constexpr std::int32_t TOTAL = 256;

    FlxKeyboard();
    ~FlxKeyboard() override;
    FlxKeyboard(const FlxKeyboard&) = delete;
    FlxKeyboard& operator=(const FlxKeyboard&) = delete;

    // When false, key events change no state and the volume keys do nothing.
    bool enabled = true;
    Ref<FlxKeyList> pressed;
    Ref<FlxKeyList> justPressed;
    Ref<FlxKeyList> justReleased;

    // Indexed by key code; empty slots for codes without a key.
    std::vector<Ref<FlxKey>> _keyList;
    std::map<std::string, std::int32_t, std::less<>> _keyLookup;
    // charCode + "_" + keyCode of a native event -> the code to use instead (-1: ignore the key).
    std::map<std::string, std::int32_t, std::less<>> _nativeCorrection;

    virtual bool anyPressed(const std::vector<std::string>& KeyArray);
    virtual bool anyJustPressed(const std::vector<std::string>& KeyArray);
    virtual bool anyJustReleased(const std::vector<std::string>& KeyArray);
    // The first key in code order whose state is exactly PRESSED / JUST_PRESSED / JUST_RELEASED;
    // "" when there is none.
    virtual std::string firstPressed();
    virtual std::string firstJustPressed();
    virtual std::string firstJustReleased();
    // Whether the key of that code is in the state (PRESSED also accepts JUST_PRESSED, RELEASED also
    // JUST_RELEASED); false for a code without a key.
    virtual bool checkStatus(std::int32_t KeyCode, std::int32_t Status);
    // The code registered for the name; 0 when none is.
    virtual std::int32_t getKeyCode(std::string_view KeyName);
    // Every key that is down, in code order.
    virtual std::vector<Ref<FlxKey>> getIsDown();
    void destroy() override;
    void reset() override;
    virtual void addKey(const std::string& KeyName, std::int32_t KeyCode);
    void update() override;
    // True when one of the named keys passes checkStatus.
    virtual bool checkKeyStatus(const std::vector<std::string>& KeyArray, std::int32_t Status);
    virtual void onKeyUp(platform::KeyboardEvent& FlashEvent);
    virtual void onKeyDown(platform::KeyboardEvent& FlashEvent);
    // True when a name is "ANY" or registered for the code.
    virtual bool inKeyArray(const std::vector<std::string>& KeyArray, std::int32_t KeyCode);
    virtual std::int32_t resolveKeyCode(const platform::KeyboardEvent& e);
    // The event-time transition for one code.
    virtual void updateKeyStates(std::int32_t KeyCode, bool Down);
    void onFocus() override;
    void onFocusLost() override;
    // The keys not RELEASED (codes 0 … 255); null when there are none.
    virtual std::shared_ptr<std::vector<CodeValuePair>> record();
    // Sets each pair's key to the pair's state; a pair outside the codes record() scans, without a
    // key, or with a state that is none of the four is skipped.
    virtual void playback(const std::vector<CodeValuePair>& Record);

    // Whether a key is registered at the code.
    bool hasKey(std::int32_t KeyCode) const { return keyAt(KeyCode) != nullptr; }
    FlxKey* keyAt(std::int32_t KeyCode) const;

private:
    std::string firstWithState(std::int32_t State) const;
    // Mute / volume down / volume up on release of one of the sound front end's keys.
    void handleVolumeKeys(std::int32_t KeyCode);

    StageListeners _listeners;
};

} // namespace flixkit
