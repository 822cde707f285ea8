#pragma once
// The engine's default scale mode: the game area as large as the stage allows at its own aspect
// ratio, centred.
#include "flixkit/system/scaleModes/BaseScaleMode.h"

namespace flixkit {

class RatioScaleMode : public BaseScaleMode {
public:
    RatioScaleMode() = default;

    std::string_view className() const override { return "RatioScaleMode"; }

    void updateGameSize(std::int32_t Width, std::int32_t Height) override;
};

} // namespace flixkit
