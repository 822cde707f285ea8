#pragma once
// Moves a colour channel by channel, and an alpha value, and applies both to a sprite every step
// (during the delay too, so the sprite takes the start colour in the first update). Channels are not
// clamped: an overshooting ease can spill into the neighbouring channel.
#include <cstdint>
#include <memory>

#include "flixkit/tweens/FlxTween.h"

namespace flixkit {

class ColorTween : public FlxTween {
    FLX_CLASS_NAME(ColorTween)

public:
    explicit ColorTween(const TweenOptions& Options = {}) : FlxTween(Options) {}

    // The current colour, 0xRRGGBB.
    std::uint32_t color = 0;
    double alpha = 1;
    // Held weakly; null runs the tween without applying it.
    std::weak_ptr<FlxSprite> sprite;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    double _startA = 0;
    double _startR = 0;
    double _startG = 0;
    double _startB = 0;
    double _rangeA = 0;
    double _rangeR = 0;
    double _rangeG = 0;
    double _rangeB = 0;

    // What a new ColorTween(Options) is, in every field.
    virtual void renew(const TweenOptions& Options) { *this = ColorTween(Options); }

    void destroy() override;
    void update() override;
    // The alpha bytes of the colours are ignored.
    virtual Ref<ColorTween> tween(double Duration, std::uint32_t FromColor, std::uint32_t ToColor,
                                  double FromAlpha = 1, double ToAlpha = 1,
                                  const Ref<FlxSprite>& Sprite = nullptr);
};

} // namespace flixkit
