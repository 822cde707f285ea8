#pragma once
// The base of the debugger's windows: a panel of platform display objects with a dark title bar to
// drag it by, an optional resize grip in the lower-right corner, an optional close button, a size
// kept within [minSize, maxSize], optional bounds it stays inside, and (for windows that cannot be
// closed) a visibility remembered in the engine's save slot under "windowSettings".
//
// Windows are not game objects: their owner places them in the display list, and platform mouse
// events move and size them. Nothing in the game's start-up opens one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace flixkit {

class FlxSystemButton;

class Window : public platform::Sprite {
public:
    static constexpr std::uint32_t BG_COLOR = 0xDD5F5F5F;
    static constexpr std::uint32_t HEADER_COLOR = 0xBB000000;
    static constexpr double HEADER_ALPHA = 0.8;
    static constexpr std::int32_t HEADER_HEIGHT = 15;
    // Saved-setting identifiers handed out so far.
    static std::int32_t WINDOW_AMOUNT;

    Window(const std::string& Title, const std::shared_ptr<platform::BitmapData>& Icon = nullptr,
           double Width = 0, double Height = 0, bool Resizable = true,
           const std::optional<platform::Rectangle>& Bounds = std::nullopt, bool Closable = false);
    ~Window() override;

    std::string_view className() const override { return "Window"; }

    std::optional<platform::Point> minSize;
    std::optional<platform::Point> maxSize;
    // A button elsewhere showing this window's visibility.
    std::shared_ptr<FlxSystemButton> toggleButton;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    std::optional<platform::Rectangle> _bounds;
    std::shared_ptr<platform::Bitmap> _background;
    std::shared_ptr<platform::Bitmap> _header;
    std::shared_ptr<platform::Bitmap> _shadow;
    std::shared_ptr<platform::TextField> _title;
    std::shared_ptr<platform::Bitmap> _handle;
    std::shared_ptr<FlxSystemButton> _closeButton;
    bool _overHeader = false;
    bool _overHandle = false;
    std::optional<platform::Point> _drag;
    bool _dragging = false;
    bool _resizing = false;
    bool _resizable = false;
    std::int32_t _id = 0;

    virtual void destroy();
    virtual void resize(double Width, double Height);
    virtual void reposition(double X, double Y);
    virtual void updateBounds(const std::optional<platform::Rectangle>& Bounds);
    virtual void setVisible(bool Value);
    virtual void toggleVisible();
    virtual void putOnTop();
    virtual void loadSaveData();
    virtual void initSaveData();
    virtual void update();
    virtual void init(platform::Event& e);
    virtual void onMouseMove(platform::MouseEvent& e);
    virtual void onMouseDown(platform::MouseEvent& e);
    virtual void onMouseUp(platform::MouseEvent& e);
    virtual void bound();
    virtual void updateSize();
    virtual void close();

    static void resetStatics() { WINDOW_AMOUNT = 0; }

private:
    // The stage whose mouse events reach this window (kept to let go of them).
    std::weak_ptr<platform::Stage> _stage;
    platform::Point pointerIn(const platform::MouseEvent& e) const;
    void stopListeningToStage();
};

} // namespace flixkit
