#pragma once
// A sprite that shows a number between a minimum and a maximum as the filled share of a bar: a
// back graphic drawn whole and a front graphic of which only the part standing for the current
// percent is drawn over it. The front is cut once, for every percent from 1 to 100, into tile
// frames; drawing picks the frame of the current percent, so a value change redraws no bitmap.
//
// The bar may mirror a numeric variable of a parent object (read by name every update) and follow
// the parent's position. Writes of percent, currentValue and killOnEmpty by name run their setters,
// so tweens may drive them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/util/loaders/GraphicSource.h"

namespace flixkit {

class FlxBar : public FlxSprite {
    FLX_CLASS_NAME(FlxBar)

public:
    using Callback = std::function<void()>;

    static constexpr std::int32_t FILL_LEFT_TO_RIGHT = 1;
    static constexpr std::int32_t FILL_RIGHT_TO_LEFT = 2;
    static constexpr std::int32_t FILL_TOP_TO_BOTTOM = 3;
    static constexpr std::int32_t FILL_BOTTOM_TO_TOP = 4;
    static constexpr std::int32_t FILL_HORIZONTAL_INSIDE_OUT = 5;
    static constexpr std::int32_t FILL_HORIZONTAL_OUTSIDE_IN = 6;
    static constexpr std::int32_t FILL_VERTICAL_INSIDE_OUT = 7;
    static constexpr std::int32_t FILL_VERTICAL_OUTSIDE_IN = 8;
    static constexpr const char* FRAMES_POSITION_HORIZONTAL = "horizontal";
    static constexpr const char* FRAMES_POSITION_VERTICAL = "vertical";
    static constexpr std::int32_t BAR_FILLED = 1;
    static constexpr std::int32_t BAR_GRADIENT = 2;
    static constexpr std::int32_t BAR_IMAGE = 3;

    // Throws "FlxBar: max cannot be less than or equal to min" when min >= max.
    explicit FlxBar(double x = 0, double y = 0, std::int32_t direction = FILL_LEFT_TO_RIGHT,
                    std::int32_t width = 100, std::int32_t height = 10, Ref<Reflectable> parentRef = nullptr,
                    const std::string& variable = "", double min = 0, double max = 100, bool showBorder = false);

    std::int32_t barType = 0;
    std::int32_t barWidth = 0;
    std::int32_t barHeight = 0;
    // The object whose variable the bar mirrors; null for none.
    Ref<Reflectable> parent;
    std::string parentVariable;
    // True while the bar does not follow its parent's position.
    bool fixedPosition = true;
    Ref<FlxPoint> positionOffset;
    double min = 0;
    double max = 0;
    double range = 0;
    double pct = 0;
    double value = 0;
    double pxPerPercent = 0;
    Callback emptyCallback;
    std::shared_ptr<platform::BitmapData> emptyBar;
    std::optional<platform::Rectangle> emptyBarRect;
    Ref<FlxPoint> emptyBarPoint;
    bool emptyKill = false;
    Ref<FlxPoint> zeroOffset;
    Callback filledCallback;
    std::shared_ptr<platform::BitmapData> filledBar;
    std::optional<platform::Rectangle> filledBarRect;
    Ref<FlxPoint> filledBarPoint;
    std::int32_t fillDirection = 0;
    bool fillHorizontal = false;
    std::int32_t _emptyBarFrameID = -1;
    // For each percent p = 1 … 100: the frame's offset along the fill axis at 2(p − 1), its tile id
    // at 2(p − 1) + 1.
    std::vector<double> _filledBarFrames;
    std::string _framesPosition = FRAMES_POSITION_HORIZONTAL;
    Ref<CachedGraphics> _cachedFrontGraphics;
    Ref<Region> _frontRegion;

    virtual void trackParent(std::int32_t offsetX, std::int32_t offsetY);
    virtual void setParent(Ref<Reflectable> parentRef, const std::string& variable, bool track = false,
                           std::int32_t offsetX = 0, std::int32_t offsetY = 0);
    virtual void stopTrackingParent(std::int32_t posX, std::int32_t posY);
    // A null callback keeps the current one; killOnEmpty false does not clear it.
    virtual void setCallbacks(Callback emptyCallback, Callback filledCallback, bool killOnEmpty = false);
    virtual bool set_killOnEmpty(bool value);
    virtual bool get_killOnEmpty() const { return emptyKill; }
    virtual void setRange(double min, double max);
    // A fresh map each read: min, max, range, pct, pxPerPct, fillH.
    virtual std::map<std::string, Dynamic> get_stats() const;
    virtual void createFilledBar(std::uint32_t empty, std::uint32_t fill, bool showBorder = false,
                                 std::uint32_t border = 0xFFFFFFFFu);
    virtual void createGradientBar(const std::vector<std::uint32_t>& empty, const std::vector<std::uint32_t>& fill,
                                   std::int32_t chunkSize = 1, std::int32_t rotation = 180,
                                   bool showBorder = false, std::uint32_t border = 0xFFFFFFFFu);
    virtual void createImageBar(const GraphicSource& empty = GraphicSource(),
                                const GraphicSource& fill = GraphicSource(),
                                std::uint32_t emptyBackground = 0xFF000000u,
                                std::uint32_t fillBackground = 0xFF00FF00u);
    virtual void setFillDirection(std::int32_t direction);
    virtual void updateValueFromParent();
    virtual void updateValue(double newValue);
    // Runs after every value change; the look is chosen at draw time.
    virtual void updateBar() {}
    virtual double get_percent() const;
    // Only 0 … 100 is taken.
    virtual double set_percent(double newPct);
    virtual double set_currentValue(double newValue);
    virtual double get_currentValue() const { return value; }
    virtual void setCachedGraphics(const Ref<CachedGraphics>& graphics);
    virtual void setCachedFrontGraphics(const Ref<CachedGraphics>& graphics);

    void destroy() override;
    void update() override;
    void draw() override;
    // Cuts the back tile and the 100 fill frames.
    void updateFrameData() override;
    bool isSimpleRender() const override;
    // The bar keeps its graphics: the bitmap is returned and not stored.
    std::shared_ptr<platform::BitmapData> set_pixels(const std::shared_ptr<platform::BitmapData>& Pixels) override;
    std::string toString() const override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    // The parent's variable, or null.
    Dynamic readParent(const std::string& name) const;
    // Back and front entries, regions and frames, from the two keys.
    void commonTail(const std::string& backKey, const std::string& frontKey);
};

} // namespace flixkit
