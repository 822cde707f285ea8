#pragma once
// The small icon button of the debug windows: a click (mouse down, then up, on the button) calls its
// handler; in toggle mode it also shows its toggled state by a lower alpha. Hovering dims it.
#include <functional>
#include <memory>

#include "flixkit/interfaces/IFlxDestroyable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

namespace flixkit {

class FlxSystemButton : public platform::Sprite, public IFlxDestroyable {
public:
    FlxSystemButton(const std::shared_ptr<platform::BitmapData>& Icon = nullptr,
                    std::function<void()> UpHandler = nullptr, bool ToggleMode = false);
    ~FlxSystemButton() override;

    std::string_view className() const override { return "FlxSystemButton"; }

    std::function<void()> upHandler;
    bool enabled = true;
    bool toggleMode = false;
    // Write through set_toggled.
    bool toggled = false;
    std::shared_ptr<platform::Bitmap> _icon;
    bool _mouseDown = false;

    virtual void changeIcon(const std::shared_ptr<platform::BitmapData>& Icon);
    void destroy() override;
    virtual void onMouseUp(platform::MouseEvent& e);
    virtual void onMouseDown(platform::MouseEvent& e);
    virtual void onMouseOver(platform::MouseEvent& e);
    virtual void onMouseOut(platform::MouseEvent& e);
    virtual bool set_toggled(bool Value);

private:
    void listen(bool on);
};

} // namespace flixkit
