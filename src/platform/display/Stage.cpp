/*
 * Keeps the stage's content size, window size and layout settings, and maps stage coordinates to
 * window pixels from them. Alignment and scale-mode setters tell the host, when one is attached,
 * that the layout changed. A display-state change reaches the host only when the value differs.
 * windowResized records new window sizes and reports whether anything changed.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Colour keeps only its low 24 bits; sizes below 1 become 1, so the scale divisions in
// stageToWindow never divide by zero.
Stage::Stage(int width, int height, std::uint32_t color, double frameRate)
    : _color(color & 0xFFFFFFu), _contentWidth(std::max(width, 1)), _contentHeight(std::max(height, 1)),
      _windowWidth(std::max(width, 1)), _windowHeight(std::max(height, 1)) {
    set_frameRate(frameRate);
}

void Stage::set_align(StageAlign value) {
    _align = value;
    if (_host) _host->stageLayoutChanged();
}

void Stage::set_scaleMode(StageScaleMode value) {
    _scaleMode = value;
    if (_host) _host->stageLayoutChanged();
}

void Stage::set_frameRate(double value) {
    // NaN leaves the previous rate in place; other values are held to 0.01 … 1000.
    if (std::isnan(value)) return;
    _frameRate = std::clamp(value, 0.01, 1000.0);
}

void Stage::set_displayState(StageDisplayState value) {
    if (value == _displayState) return;
    _displayState = value;
    if (_host) _host->applyDisplayState(value);
}

int Stage::stageWidth() const {
    return _scaleMode == StageScaleMode::NO_SCALE ? _windowWidth : _contentWidth;
}

int Stage::stageHeight() const {
    return _scaleMode == StageScaleMode::NO_SCALE ? _windowHeight : _contentHeight;
}

Matrix Stage::stageToWindow() const {
    const double cw = _contentWidth, ch = _contentHeight;
    const double ww = _windowWidth, wh = _windowHeight;
    double sx = 1.0, sy = 1.0;
    switch (_scaleMode) {
    case StageScaleMode::NO_SCALE:
        // The stage is the window: nothing moves.
        return Matrix();
    case StageScaleMode::SHOW_ALL:
        sx = sy = std::min(ww / cw, wh / ch);
        break;
    case StageScaleMode::NO_BORDER:
        sx = sy = std::max(ww / cw, wh / ch);
        break;
    case StageScaleMode::EXACT_FIT:
        sx = ww / cw;
        sy = wh / ch;
        break;
    }
    // Unused window space is shared out by alignment: content 800 × 600 in a 1000 × 600 window
    // under SHOW_ALL gives scale 1 and spareX 200, and CENTER puts the content at x = 100.
    const double spareX = ww - cw * sx, spareY = wh - ch * sy;
    double fx = 0.5, fy = 0.5;
    switch (_align) {
    case StageAlign::TOP_LEFT:
        fx = 0, fy = 0;
        break;
    case StageAlign::TOP:
        fy = 0;
        break;
    case StageAlign::TOP_RIGHT:
        fx = 1, fy = 0;
        break;
    case StageAlign::LEFT:
        fx = 0;
        break;
    case StageAlign::CENTER:
        break;
    case StageAlign::RIGHT:
        fx = 1;
        break;
    case StageAlign::BOTTOM_LEFT:
        fx = 0, fy = 1;
        break;
    case StageAlign::BOTTOM:
        fy = 1;
        break;
    case StageAlign::BOTTOM_RIGHT:
        fx = 1, fy = 1;
        break;
    }
    // Offsets round to whole window pixels.
    return Matrix(sx, 0, 0, sy, std::round(spareX * fx), std::round(spareY * fy));
}

Point Stage::windowToStage(double wx, double wy) const {
    Matrix m = stageToWindow();
    m.invert();
    return m.transformPoint({wx, wy});
}

bool Stage::windowResized(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Sizes are clamped like the constructor's; false means nothing changed.
    if (width == _windowWidth && height == _windowHeight) return false;
    _windowWidth = width;
    _windowHeight = height;
    return true;
}

} // namespace platform
