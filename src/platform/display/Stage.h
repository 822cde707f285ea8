#pragma once
// The root of the display list: the window's content. Keyboard, joystick and window events
// ("enterFrame", "activate", "deactivate", "focusIn", "focusOut", "resize", "mouseLeave") are
// dispatched to it; pointer events go to the object under the pointer and bubble up to it.
#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageDisplayState.h"
#include "platform/display/StageScaleMode.h"

namespace platform {

// What the stage asks of the window that shows it.
class StageHost {
public:
    virtual ~StageHost() = default;
    virtual void applyDisplayState(StageDisplayState state) = 0;
    virtual void stageLayoutChanged() = 0;

protected:
    StageHost() = default;
    StageHost(const StageHost&) = default;
    StageHost& operator=(const StageHost&) = default;
};

class Stage : public DisplayObjectContainer {
public:
    // width × height is the content size (stageWidth/stageHeight until the window changes).
    Stage(int width, int height, std::uint32_t color = 0xFFFFFF, double frameRate = 60.0);

    std::string_view className() const override { return "Stage"; }

    StageAlign get_align() const { return _align; }
    void set_align(StageAlign value);
    StageScaleMode get_scaleMode() const { return _scaleMode; }
    void set_scaleMode(StageScaleMode value);
    // Frames per second of the main loop; limited to 0.01 … 1000.
    double get_frameRate() const { return _frameRate; }
    void set_frameRate(double value);
    StageDisplayState get_displayState() const { return _displayState; }
    void set_displayState(StageDisplayState value);
    std::uint32_t get_color() const { return _color; }
    void set_color(std::uint32_t value) { _color = value & 0xFFFFFFu; }

    // The stage size in stage pixels: the window size under NO_SCALE, else the content size.
    int stageWidth() const;
    int stageHeight() const;
    int windowWidth() const { return _windowWidth; }
    int windowHeight() const { return _windowHeight; }
    int contentWidth() const { return _contentWidth; }
    int contentHeight() const { return _contentHeight; }

    // From stage coordinates to window pixels (scale mode and alignment).
    Matrix stageToWindow() const;
    Point windowToStage(double windowX, double windowY) const;

    // The pointer position in stage coordinates, as last reported.
    double pointerX() const { return _pointerX; }
    double pointerY() const { return _pointerY; }
    void setPointer(double stageX, double stageY) {
        _pointerX = stageX;
        _pointerY = stageY;
    }

    // --- window side -------------------------------------------------------------------------
    // Records a new window size; true when it changed (the caller then sends "resize").
    bool windowResized(int width, int height);
    // Records a display state the window took by itself (the user left full screen).
    void displayStateChanged(StageDisplayState state) { _displayState = state; }
    void setHost(StageHost* host) { _host = host; }

    Stage* asStage() override { return this; }
    const Stage* asStage() const override { return this; }

private:
    StageHost* _host = nullptr;
    StageAlign _align = StageAlign::TOP_LEFT;
    StageScaleMode _scaleMode = StageScaleMode::NO_SCALE;
    StageDisplayState _displayState = StageDisplayState::NORMAL;
    double _frameRate = 60.0;
    std::uint32_t _color = 0xFFFFFF;
    int _contentWidth, _contentHeight;
    int _windowWidth, _windowHeight;
    double _pointerX = 0.0, _pointerY = 0.0;
};

} // namespace platform
