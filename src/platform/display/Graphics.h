#pragma once
// A recorded list of vector drawing and tile batches, drawn in the order recorded.
//
// Fills: the outlines drawn between beginFill (or beginGradientFill) and the next endFill,
// beginFill, clear or drawTiles form one fill; where outlines overlap, the even-odd rule decides
// (two overlapping rectangles in one fill leave a hole). Open outlines are closed for filling.
// Lines: after lineStyle, every segment drawn (lineTo, curveTo, the shape operations) is also
// stroked with the current style, above the fill it belongs to. lineStyle() without a thickness
// turns lines off; a thickness of 0 is a one-pixel hairline.
// Linear gradients follow the usual box convention: the gradient runs from −819.2 to 819.2 along
// x of the matrix's space (see Matrix::createGradientBox), ratios 0 … 255 place the colours, and
// the end colours extend beyond the ends. Radial gradients are shaded per vertex (coarse).
//
// Each fill or stroke is turned into triangles with straight (non-premultiplied) vertex colours
// when it is recorded; renderers only transform and draw them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "platform/display/Tilesheet.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

enum class GradientType { LINEAR, RADIAL };
enum class SpreadMethod { PAD, REFLECT, REPEAT };
enum class InterpolationMethod { RGB, LINEAR_RGB };
enum class LineScaleMode { NORMAL, NONE, VERTICAL, HORIZONTAL };
enum class CapsStyle { NONE, ROUND, SQUARE };
enum class JointStyle { BEVEL, MITER, ROUND };

// Triangles with per-vertex colour: r, g, b, a straight, 0 … 1.
struct MeshVertex {
    float x, y;
    float r, g, b, a;
};

struct GraphicsMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct TileBatch {
    std::shared_ptr<const TileTable> table;
    std::vector<double> data;
    int flags = 0;
    bool smooth = false;
};

using GraphicsItem = std::variant<GraphicsMesh, TileBatch>;

class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();

    void beginFill(std::uint32_t color = 0, double alpha = 1.0);
    void beginGradientFill(GradientType type, std::vector<std::uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix* matrix = nullptr,
                           SpreadMethod spreadMethod = SpreadMethod::PAD,
                           InterpolationMethod interpolationMethod = InterpolationMethod::RGB,
                           double focalPointRatio = 0.0);
    void endFill();

    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1.0, bool pixelHinting = false,
                   LineScaleMode scaleMode = LineScaleMode::NORMAL, CapsStyle caps = CapsStyle::ROUND,
                   JointStyle joints = JointStyle::ROUND, double miterLimit = 3.0);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);

    void drawRect(double x, double y, double width, double height);
    // Corners are quarter ellipses ellipseWidth × ellipseHeight (ellipseHeight defaults to
    // ellipseWidth), limited to the rectangle's size.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    // The ellipse inside the box (x, y, width, height).
    void drawEllipse(double x, double y, double width, double height);

    // --- used by Tilesheet::drawTiles and the renderers -----------------------------------------
    void appendTiles(std::shared_ptr<const TileTable> table, std::span<const double> data, bool smooth,
                     int flags);
    // appendTiles with the first `count` doubles of data, swapped in rather than copied: data gets
    // back a spare buffer (from an earlier clear) grown to at least its former size.
    void exchangeTiles(std::shared_ptr<const TileTable> table, std::vector<double>& data, std::size_t count,
                       bool smooth, int flags);

    // What has been drawn, in order: the finished items, then the fill and lines still open.
    const std::vector<GraphicsItem>& items() const { return _items; }
    const std::vector<GraphicsItem>& pendingItems() const;
    // Calls onMesh or onTiles for each item drawn, in that order (finished items, then open ones).
    template <class OnMesh, class OnTiles>
    void forEachItem(OnMesh&& onMesh, OnTiles&& onTiles) const {
        for (const std::vector<GraphicsItem>* list : {&_items, &pendingItems()}) {
            for (const auto& item : *list) {
                if (const auto* mesh = std::get_if<GraphicsMesh>(&item))
                    onMesh(*mesh);
                else if (const auto* batch = std::get_if<TileBatch>(&item))
                    onTiles(*batch);
            }
        }
    }

    // Bounds of everything drawn, in the graphics' own coordinates (empty when nothing is).
    Rectangle bounds() const;
    // True when (x, y) lies on a filled area, a line or a tile quad.
    bool hitTest(double x, double y) const;
    bool empty() const;

private:
    struct FillState {
        enum Kind { NONE, SOLID, GRADIENT } kind = NONE;
        std::uint32_t color = 0;
        double alpha = 1.0;
        GradientType gradientType = GradientType::LINEAR;
        std::vector<std::uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;
        Matrix matrix;
    };
    struct LineState {
        bool enabled = false;
        double thickness = 1.0;
        std::uint32_t color = 0;
        double alpha = 1.0;
        CapsStyle caps = CapsStyle::ROUND;
    };
    struct Stroke {
        std::vector<Point> points;
        bool closed = false;
        LineState style;
    };

    friend class GraphicsTessellator;

    // The outlines of the last plain solid fill and their triangles.
    struct SolidFillMemo {
        bool valid = false;
        std::vector<std::vector<Point>> subpaths;
        std::vector<Point> triangles;
    };

    void flush();
    void changed();
    void clearSubpaths();
    void addShape(const std::vector<Point>& outline);
    void penTo(const Point& p, bool fillPoint);
    void startFill();

    std::vector<GraphicsItem> _items;
    FillState _fill;
    LineState _line;
    std::vector<std::vector<Point>> _subpaths;
    std::vector<Stroke> _strokes;
    Point _pen;
    bool _penDown = false; // the current subpath/stroke continues from _pen

    mutable std::vector<GraphicsItem> _pending;
    mutable bool _pendingValid = true;
    mutable Rectangle _bounds;
    mutable bool _boundsValid = true;
    // Memory of cleared items and outlines, reused by the next ones.
    std::vector<std::vector<double>> _spareTileData;
    std::vector<GraphicsMesh> _spareMeshes;
    std::vector<std::vector<Point>> _sparePaths;
    std::vector<Point> _rectOutline;
    SolidFillMemo _solidMemo;
};

} // namespace platform
