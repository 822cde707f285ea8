#pragma once
// The full-screen backdrop of a sub-state: a private 1 × 1 graphic whose single pixel is the
// sub-state's background colour (the sub-state writes it), drawn stretched over the whole view of
// every camera, whatever the cameras' scroll, position and zoom.
#include "flixkit/FlxSprite.h"

namespace flixkit {

class FlxBGSprite : public FlxSprite {
    FLX_CLASS_NAME(FlxBGSprite)

public:
    // A transparent pixel of its own, under a unique cache key; no scrolling.
    FlxBGSprite();

    // One quad per visible camera covering its view. The sprite's own visibility, position and
    // on-screen test play no part: the owning sub-state decides whether it is drawn.
    void draw() override;
};

} // namespace flixkit
