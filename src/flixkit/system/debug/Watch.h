#pragma once
// The debugger's watch window: a debug window in every respect (it shows no entries of its own).
#include "flixkit/system/debug/Window.h"

namespace flixkit {

class Watch : public Window {
public:
    Watch(const std::string& Title, const std::shared_ptr<platform::BitmapData>& Icon = nullptr,
          double Width = 0, double Height = 0, bool Resizable = true,
          const std::optional<platform::Rectangle>& Bounds = std::nullopt, bool Closable = false)
        : Window(Title, Icon, Width, Height, Resizable, Bounds, Closable) {}

    std::string_view className() const override { return "Watch"; }
};

} // namespace flixkit
