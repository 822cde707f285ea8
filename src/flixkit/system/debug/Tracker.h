#pragma once
// The debugger's object tracker window: a watch window in every respect.
#include "flixkit/system/debug/Watch.h"

namespace flixkit {

class Tracker : public Watch {
public:
    Tracker(const std::string& Title, const std::shared_ptr<platform::BitmapData>& Icon = nullptr,
            double Width = 0, double Height = 0, bool Resizable = true,
            const std::optional<platform::Rectangle>& Bounds = std::nullopt, bool Closable = false)
        : Watch(Title, Icon, Width, Height, Resizable, Bounds, Closable) {}

    std::string_view className() const override { return "Tracker"; }
};

} // namespace flixkit
