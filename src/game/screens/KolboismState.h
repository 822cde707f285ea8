#pragma once
// Between two waves of a zone: the hero's portrait and one of his sayings, none repeated in a
// game; then the next wave.
#include <cstdint>
#include <string>

#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"

namespace flixkit {
class FlxSprite;
class FlxText;
class FlxGamepad;
} // namespace flixkit

namespace skorvex {

class KolboismState : public flixkit::FlxState {
    FLX_CLASS_NAME(KolboismState)

public:
    static constexpr std::int32_t SAYINGS = 18;

    KolboismState();

    flixkit::Ref<flixkit::FlxSprite> kolboHead;
    flixkit::Ref<flixkit::FlxText> quoteText;
    flixkit::Ref<flixkit::FlxText> quoteSourceText;
    std::int32_t kolboismNumber = 1;
    double delayTimer = 6.0;

    virtual flixkit::Ref<flixkit::FlxGamepad> get_gamepad();
    virtual std::string getNextQuote() const;
    virtual std::string getNextQuoteSource() const;
    virtual void onFinalFade();

    void create() override;
    void update() override;
    void destroy() override;

    // A saying not yet in the used list; when every one has been shown, any of them.
    static std::int32_t drawSaying();
    // The saying and its source by number; empty outside 1..18.
    static std::string saying(std::int32_t Number);
    static std::string source(std::int32_t Number);
};

} // namespace skorvex
