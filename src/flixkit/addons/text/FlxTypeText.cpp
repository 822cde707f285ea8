/*
 * Drives a text sprite that shows _finalText one code point at a time after each delay, and hides
 * it again one code point after each eraseDelay, behind prefix and an optional blinking cursor.
 * start and erase only set flags, timers, the sound, skip keys and callbacks. update does all the
 * stepping each frame: it checks the skip keys, counts down the wait before an automatic erase,
 * advances _timer, moves _length by one, rebuilds the shown string, and fires onComplete or
 * onErased when that string changes at an end. _length counts code points, so the two UTF-8
 * helpers keep every cut on a character boundary.
 */
#include "flixkit/addons/text/FlxTypeText.h"

#include "flixkit/FlxG.h"
#include "flixkit/input/keyboard/FlxKey.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "platform/EmbeddedResources.h"
#include "platform/utils/ByteArray.h"

namespace flixkit {

namespace {

// Code points in a UTF-8 text (continuation bytes do not count).
std::int32_t codePoints(const std::string& text) {
    // Counts every byte that is not a continuation byte (10xxxxxx), so "aé" (0x61 0xC3 0xA9) gives
    // 2, because 0xA9 & 0xC0 is 0x80.
    std::int32_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++n;
    return n;
}

// The first `count` code points.
std::string firstCodePoints(const std::string& text, std::int32_t count) {
    if (count <= 0) return {};
    std::int32_t seen = 0;
    // Stops at the lead byte of code point number count+1. For "aé!" and count 2, '!' at byte 3 is
    // reached with seen == 2, giving "aé". A count past the end returns the whole text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

} // namespace

std::string TypeSound::resourceName = "__ASSET__:sound_flixkit_addons_text_TypeSound";

// Stream and Context are ignored; the sound is decoded from the embedded bytes stored under
// resourceName.
TypeSound::TypeSound(const void*, const void*, bool ForcePlayingMusic) {
    const auto bytes = platform::EmbeddedResources::get(resourceName);
    platform::ByteArray data(bytes);
    loadCompressedDataFromByteArray(data, bytes.size(), ForcePlayingMusic);
}

std::string FlxTypeText::helperString;

FlxTypeText::FlxTypeText(double X, double Y, std::int32_t Width, const std::string& Text, std::int32_t Size,
                         bool EmbeddedFont)
    : FlxText(X, Y, Width, "", Size, EmbeddedFont) {
    _finalText = Text;
}

void FlxTypeText::setCompleteCallback(Callback callback, std::optional<std::vector<Dynamic>> Params) {
    _onComplete = std::move(callback);
    // An absent Params replaces any earlier list with an empty one.
    _onCompleteParams = Params ? std::move(*Params) : std::vector<Dynamic>();
}

void FlxTypeText::setEraseCallback(Callback callback, std::optional<std::vector<Dynamic>> Params) {
    _onErase = std::move(callback);
    _onEraseParams = Params ? std::move(*Params) : std::vector<Dynamic>();
}

// An explicit Sound wins. Otherwise the default is used only with useDefaultSound and a sound
// front end, and it is reloaded only when missing or no longer existing. With neither, the earlier
// sound stays.
void FlxTypeText::chooseSound(const Ref<FlxSound>& Sound) {
    if (Sound) {
        sound = Sound;
    } else if (useDefaultSound && FlxG::sound) {
        if (!_defaultSound || !_defaultSound->exists)
            _defaultSound = FlxG::sound->load(std::make_shared<TypeSound>());
        sound = _defaultSound;
    }
}

void FlxTypeText::start(std::optional<double> Delay, bool ForceRestart, bool AutoErase, Ref<FlxSound> Sound,
                        std::optional<std::vector<std::string>> SkipKeys, Callback callback,
                        std::optional<std::vector<Dynamic>> Params) {
    if (Delay) delay = *Delay;
    _typing = true;
    _erasing = false;
    paused = false;
    _waiting = false;
    // Without ForceRestart, _length and the shown text are kept, so typing continues from there.
    if (ForceRestart) {
        set_text("");
        _length = 0;
    }
    autoErase = AutoErase;
    chooseSound(Sound);
    if (SkipKeys) skipKeys = std::move(*SkipKeys);
    // A null callback or absent Params leaves the earlier completion callback and its list in
    // place.
    if (callback) _onComplete = std::move(callback);
    if (Params) _onCompleteParams = std::move(*Params);
}

void FlxTypeText::erase(std::optional<double> Delay, bool ForceRestart, Ref<FlxSound> Sound,
                        std::optional<std::vector<std::string>> SkipKeys, Callback callback,
                        std::optional<std::vector<Dynamic>> Params) {
    _erasing = true;
    _typing = false;
    paused = false;
    _waiting = false;
    if (Delay) eraseDelay = *Delay;
    // Shows the whole text and sets _length to its code-point count, so erasing starts from the
    // end.
    if (ForceRestart) {
        _length = codePoints(_finalText);
        set_text(_finalText);
    }
    chooseSound(Sound);
    if (SkipKeys) skipKeys = std::move(*SkipKeys);
    if (callback) _onErase = std::move(callback);
    if (Params) _onEraseParams = std::move(*Params);
}

void FlxTypeText::resetText(const std::string& Text) {
    set_text("");
    _finalText = Text;
    // Clears every mode flag, so update neither steps nor fires a callback until start or erase is
    // called again.
    _typing = _erasing = paused = _waiting = false;
}

void FlxTypeText::setTypingVariation(double Amount, bool On) {
    _typingVariation = On;
    // Amount 0, 1, a negative value or anything above 1 gives 0.5.
    _typeVarPercent = (Amount > 0 && Amount < 1) ? Amount : 0.5;
}

void FlxTypeText::skip() {
    // A pending automatic erase, or an erase in progress, jumps straight to empty. Typing jumps to
    // the full length. The callbacks fire in the next update, once the shown text changes.
    if (_erasing || _waiting) {
        _waiting = false;
        _length = 0;
    } else if (_typing) {
        _length = codePoints(_finalText);
    }
}

void FlxTypeText::onComplete() {
    _timer = 0;
    _typing = false;
    if (_onComplete) {
        // The callback runs from a copy, so it can replace _onComplete or restart typing safely.
        const Callback callback = _onComplete;
        callback(_onCompleteParams);
    }
    // Either erasing begins at once, or update counts waitTime seconds in _waitTimer before
    // setting _erasing.
    if (autoErase) {
        if (waitTime <= 0) {
            _erasing = true;
        } else {
            _waiting = true;
            _waitTimer = waitTime;
        }
    }
}

void FlxTypeText::onErased() {
    _timer = 0;
    _erasing = false;
    if (_onErase) {
        // The callback runs from a copy so it may replace _onErase while it runs.
        const Callback callback = _onErase;
        callback(_onEraseParams);
    }
}

void FlxTypeText::update() {
    if (!_textField) return;
    const double el = FlxG::elapsed;
    // Recomputed every frame, because _finalText can change through resetText.
    const std::int32_t finalLength = codePoints(_finalText);

    if (!skipKeys.empty() && FlxG::keys && FlxG::keys->checkKeyStatus(skipKeys, FlxKey::JUST_PRESSED)) skip();

    // Pausing freezes the wait countdown as well as the step timer.
    if (_waiting && !paused) {
        _waitTimer -= el;
        if (_waitTimer <= 0) {
            _erasing = true;
            _waiting = false;
        }
    }
    if (!_waiting && !paused) {
        // _timer only grows while a step is still possible, so it stops once typing is full or
        // erasing is empty.
        if ((_typing && _length < finalLength) || (_erasing && _length > 0)) _timer += el;
    }
    if (_typing || _erasing) {
        bool stepped = false;
        // At most one step per frame: with delay 0.05 and 0.1 s frames, one character appears each
        // frame.
        if (_typing && _timer >= delay) {
            ++_length;
            stepped = true;
        }
        if (_erasing && _timer >= eraseDelay) {
            --_length;
            stepped = true;
        }
        if (stepped) {
            if (_typingVariation) {
                const double d = _typing ? delay : eraseDelay;
                // With delay 0.05 and _typeVarPercent 0.5, the timer restarts in [-0.0125,
                // 0.0125], so the next step comes after 0.0375 to 0.0625 s.
                _timer = FlxRandom::floatRanged(-d * _typeVarPercent / 2, d * _typeVarPercent / 2);
            } else {
                _timer = 0;
            }
            // play(true) restarts the sound on every step.
            if (sound) sound->play(true);
        }
    }

    helperString = prefix + firstCodePoints(_finalText, _length);
    if (showCursor) {
        _cursorTimer += el;
        // The cursor shows in the second half of each blink period. With speed 0.5 it is hidden
        // for 0.25 s, then shown until 0.5 s, when the timer wraps. Only its first code point is
        // used.
        if (_cursorTimer > cursorBlinkSpeed / 2) helperString += firstCodePoints(cursorCharacter, 1);
        if (_cursorTimer > cursorBlinkSpeed) _cursorTimer = 0;
    }
    // Completion is detected only on a frame when the shown string differs from the current text.
    // onComplete clears _typing and onErased clears _erasing, so each fires once.
    if (helperString != get_text()) {
        set_text(helperString);
        if (_length >= finalLength && _typing && !_waiting && !_erasing) onComplete();
        if (_length == 0 && _erasing && !_typing && !_waiting) onErased();
    }
    FlxText::update();
}

void FlxTypeText::destroy() {
    // Drops the sound, the callbacks and their parameter lists before the base destroy.
    sound = nullptr;
    _defaultSound = nullptr;
    _onComplete = nullptr;
    _onErase = nullptr;
    _onCompleteParams.clear();
    _onEraseParams.clear();
    FlxText::destroy();
}

} // namespace flixkit
