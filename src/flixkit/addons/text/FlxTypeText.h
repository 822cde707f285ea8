#pragma once
// A text sprite that types a final text out one character at a time behind a fixed prefix, with an
// optional blinking cursor, a sound per character, skip keys, and callbacks (with parameter lists)
// when typing and when erasing complete. Counts FlxG::elapsed.
//
// Characters are counted as code points of the UTF-8 text, so a typed prefix never ends inside one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/text/FlxText.h"
#include "platform/media/Sound.h"

namespace flixkit {

// The default typing sound: a short click compiled into the program.
class TypeSound : public platform::Sound {
public:
    static std::string resourceName;
    // Stream and Context are accepted and not used.
    explicit TypeSound(const void* Stream = nullptr, const void* Context = nullptr, bool ForcePlayingMusic = false);
};

class FlxTypeText : public FlxText {
    FLX_CLASS_NAME(FlxTypeText)

public:
    using Callback = std::function<void(const std::vector<Dynamic>&)>;

    // Scratch text of each update, shared by every instance.
    static std::string helperString;

    // Shows nothing until started.
    FlxTypeText(double X, double Y, std::int32_t Width, const std::string& Text, std::int32_t Size = 8,
                bool EmbeddedFont = true);

    double delay = 0.05;
    double eraseDelay = 0.02;
    bool showCursor = false;
    std::string cursorCharacter = "|";
    double cursorBlinkSpeed = 0.5;
    std::string prefix;
    bool autoErase = false;
    double waitTime = 1.0;
    bool paused = false;
    bool useDefaultSound = false;
    Ref<FlxSound> sound;
    std::vector<std::string> skipKeys;
    std::string _finalText;
    Callback _onComplete;
    std::vector<Dynamic> _onCompleteParams;
    Callback _onErase;
    std::vector<Dynamic> _onEraseParams;
    double _timer = 0;
    double _waitTimer = 0;
    std::int32_t _length = 0;
    bool _typing = false;
    bool _erasing = false;
    bool _waiting = false;
    double _cursorTimer = 0;
    bool _typingVariation = false;
    double _typeVarPercent = 0.5;

    virtual void setCompleteCallback(Callback callback, std::optional<std::vector<Dynamic>> Params = std::nullopt);
    virtual void setEraseCallback(Callback callback, std::optional<std::vector<Dynamic>> Params = std::nullopt);
    // Without ForceRestart typing resumes from the characters already shown.
    virtual void start(std::optional<double> Delay = std::nullopt, bool ForceRestart = false, bool AutoErase = false,
                       Ref<FlxSound> Sound = nullptr, std::optional<std::vector<std::string>> SkipKeys = std::nullopt,
                       Callback callback = nullptr, std::optional<std::vector<Dynamic>> Params = std::nullopt);
    virtual void erase(std::optional<double> Delay = std::nullopt, bool ForceRestart = false,
                       Ref<FlxSound> Sound = nullptr, std::optional<std::vector<std::string>> SkipKeys = std::nullopt,
                       Callback callback = nullptr, std::optional<std::vector<Dynamic>> Params = std::nullopt);
    virtual void resetText(const std::string& Text);
    virtual void setSkipKeys(const std::vector<std::string>& Keys) { skipKeys = Keys; }
    virtual void setSound(Ref<FlxSound> Sound) { sound = std::move(Sound); }
    // Amount outside (0, 1) gives 0.5.
    virtual void setTypingVariation(double Amount = 0.5, bool On = true);
    virtual void onComplete();
    virtual void onErased();
    virtual void skip();

    void update() override;
    void destroy() override;

private:
    // The sound of start / erase when none is given.
    void chooseSound(const Ref<FlxSound>& Sound);
    // The default typing sound, loaded once into one pool slot and reused by every start and erase.
    Ref<FlxSound> _defaultSound;
};

} // namespace flixkit
