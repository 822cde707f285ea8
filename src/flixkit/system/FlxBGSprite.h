#pragma once
// STAND-IN until sprite drawing is built: the full-screen backdrop of a sub-state. It holds the
// one-pixel bitmap whose colour the sub-state writes; drawing it over every camera comes with the
// sprite's own drawing.
#include <memory>

#include "flixkit/FlxSprite.h"
#include "platform/display/BitmapData.h"

namespace flixkit {

class FlxBGSprite : public FlxSprite {
    FLX_CLASS_NAME(FlxBGSprite)

public:
    FlxBGSprite()
        : FlxSprite(0, 0), _pixels(std::make_shared<platform::BitmapData>(1, 1, true, 0x00000000u)) {
        if (scrollFactor) scrollFactor->set(0, 0);
    }

    // The one pixel; its colour is the sub-state's background colour.
    std::shared_ptr<platform::BitmapData> get_pixels() const { return _pixels; }

    void draw() override {}

    void destroy() override {
        FlxSprite::destroy();
        _pixels = nullptr;
    }

private:
    std::shared_ptr<platform::BitmapData> _pixels;
};

} // namespace flixkit
