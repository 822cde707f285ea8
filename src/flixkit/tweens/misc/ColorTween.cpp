/*
 * Splits both colours into 0..1 channel fractions with per-channel ranges when the tween starts.
 * Each update rebuilds the channels as bytes from the eased scale and packs them into one colour.
 * It then passes colour and alpha to the sprite if the sprite still exists.
 */
#include "flixkit/tweens/misc/ColorTween.h"

#include "flixkit/FlxSprite.h"
#include "platform/Std.h"

namespace flixkit {

void ColorTween::destroy() {
    FlxTween::destroy();
    sprite.reset();
}

Ref<ColorTween> ColorTween::tween(double Duration, std::uint32_t FromColor, std::uint32_t ToColor,
                                  double FromAlpha, double ToAlpha, const Ref<FlxSprite>& Sprite) {
    FromColor &= 0xFFFFFF;
    ToColor &= 0xFFFFFF;
    color = FromColor;
    red = static_cast<std::int32_t>((FromColor >> 16) & 0xFF);
    green = static_cast<std::int32_t>((FromColor >> 8) & 0xFF);
    blue = static_cast<std::int32_t>(FromColor & 0xFF);
    _startR = red / 255.0;
    _startG = green / 255.0;
    _startB = blue / 255.0;
    // Red from 0x00 to 0xFF gives _startR 0 and _rangeR 1, so at scale 0.5 red is toInt of 127.5.
    _rangeR = ((ToColor >> 16) & 0xFF) / 255.0 - _startR;
    _rangeG = ((ToColor >> 8) & 0xFF) / 255.0 - _startG;
    _rangeB = (ToColor & 0xFF) / 255.0 - _startB;
    alpha = _startA = FromAlpha;
    _rangeA = ToAlpha - FromAlpha;
    duration = Duration;
    sprite = Sprite;
    start();
    return sharedFromThis<ColorTween>();
}

void ColorTween::update() {
    FlxTween::update();
    alpha = _startA + _rangeA * scale;
    // A scale past 1 can push a channel above 255 or below 0; the value is kept as it is.
    red = platform::Std::toInt((_startR + _rangeR * scale) * 255);
    green = platform::Std::toInt((_startG + _rangeG * scale) * 255);
    blue = platform::Std::toInt((_startB + _rangeB * scale) * 255);
    // Combined in 32-bit arithmetic without masking, as the channels come.
    color = (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) |
            static_cast<std::uint32_t>(blue);
    // A sprite freed elsewhere just stops receiving values; the tween still runs.
    if (const Ref<FlxSprite> target = sprite.lock()) {
        target->set_color(color);
        target->set_alpha(alpha);
    }
}

} // namespace flixkit
