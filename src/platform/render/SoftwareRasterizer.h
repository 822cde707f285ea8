#pragma once
// Draws display objects into a BitmapData on the CPU (BitmapData::draw of a display object).
// It covers the same triangles as the GPU renderer — a pixel is drawn when its centre lies
// inside — and blends in straight alpha: NORMAL source-over; ADD, MULTIPLY and SCREEN on the
// colour channels with source-over alpha; other modes draw as NORMAL.
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/render/RenderTarget.h"

namespace platform {

class SoftwareRasterizer : public RenderTarget {
public:
    // clip (may be null) is in target pixels; smoothing forces bilinear sampling of bitmaps.
    SoftwareRasterizer(BitmapData& target, const Rectangle* clip, bool smoothing);
    ~SoftwareRasterizer() override;

    void drawGraphics(const Graphics& graphics, const RenderState& state) override;
    void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, const RenderState& state,
                    bool smoothing) override;
    std::optional<RenderState> beginClip(const Rectangle& rect, const RenderState& state) override;
    void endClip() override;

    struct ClipBox {
        int x0, y0, x1, y1; // pixels x0 … x1−1, y0 … y1−1
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

private:
    struct Layer {
        BitmapData* bitmap = nullptr;
        std::shared_ptr<BitmapData> owned; // a layer for rotated clipping
        ClipBox clip{};
        Matrix toParent; // layer pixels → the parent layer's pixels
        bool touched = false;
    };

    void drawMesh(const GraphicsMesh& mesh, const RenderState& state);
    void drawTiles(const TileBatch& batch, const RenderState& state);
    // Draws the source rectangle of bitmap mapped onto the parallelogram c0 (its top-left), c1
    // (top-right), c3 (bottom-left), tinted and colour-transformed.
    void drawTexturedQuad(const BitmapData& bitmap, const Rectangle& source, const Point& c0, const Point& c1,
                          const Point& c3, const float tint[4], const ColorTransform& ct, BlendMode mode,
                          bool smooth);
    Layer& top() { return _layers.empty() ? _base : _layers.back(); }

    // The target itself; the layers of clips begun on it above it (none for most draws, so that
    // a draw allocates nothing).
    Layer _base;
    std::vector<Layer> _layers;
    bool _smoothing;
};

} // namespace platform
