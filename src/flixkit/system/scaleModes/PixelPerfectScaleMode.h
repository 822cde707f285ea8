#pragma once
// The game area at a whole-number zoom of at least 1, as large as fits the stage, centred: pixels stay
// square and sharp. On a stage smaller than the game the game is cropped equally on both sides.
#include "flixkit/system/scaleModes/BaseScaleMode.h"

namespace flixkit {

class PixelPerfectScaleMode : public BaseScaleMode {
public:
    PixelPerfectScaleMode() = default;

    std::string_view className() const override { return "PixelPerfectScaleMode"; }

    void updateGameSize(std::int32_t Width, std::int32_t Height) override;
};

} // namespace flixkit
