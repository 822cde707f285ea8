#pragma once
// The engine's drawable object: a positioned object that shows one frame of a bitmap held in the
// graphics cache (FlxG::bitmap), with animation, tint, opacity, flips, scale, rotation, origin and
// offset. Each frame, draw() appends one quad per camera that sees the sprite to that camera's
// current draw item; the camera later renders every item with one tile-draw call.
//
// Loading: every load operation (loadGraphic, makeGraphic, loadGraphicFromSprite,
// loadGraphicFromTexture, loadRotatedGraphic, set_pixels) replaces the cache entry (moving use
// counts), the region, the frame list, the current frame, the frame size, the hitbox and the
// origin, and drops the animations. offset, scale, angle, colour, alpha, flips and blend stay.
//
// A sprite with no graphic loads the engine's 16 × 16 default image the first time it is drawn.
// A graphic the cache cannot turn into a bitmap (an asset path that names no image: the asset
// library reports it on the trace output) also gives the default image, so a sprite never reads a
// missing bitmap.
//
// Named access: writes of alpha, color, facing, flipX, flipY, angle, frame and cachedGraphics by
// name run their setters; scale, origin and offset are reachable with dotted paths ("scale.x").
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/FlxObject.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/animation/FlxAnimationController.h"
#include "flixkit/system/layer/Region.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "flixkit/util/loaders/GraphicSource.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

class FlxCamera;

class FlxSprite : public FlxObject {
    FLX_CLASS_NAME(FlxSprite)

public:
    // The flips set_facing applies for one facing value.
    struct FacingFlip {
        bool x = false;
        bool y = false;
    };

    // At (X, Y) with size 0 × 0; a graphic, when given, is loaded with loadGraphic's defaults.
    explicit FlxSprite(double X = 0, double Y = 0, const GraphicSource& SimpleGraphic = GraphicSource());
    ~FlxSprite() override;

    // Ordered by use, as in FlxObject: what update and draw read for every sprite comes first.
    Ref<FlxAnimationController> animation;
    // The current frame. Write through set_frame.
    Ref<FlxFrame> frame;
    // The cache entry shown; this sprite holds one use of it. Write through set_cachedGraphics.
    Ref<CachedGraphics> cachedGraphics;
    // Pivot of rotation and scale, from the frame's top-left corner.
    Ref<FlxPoint> origin;
    // How far up and left of the position the graphic is drawn.
    Ref<FlxPoint> offset;
    Ref<FlxPoint> scale;
    // Opacity 0..1. Write through set_alpha.
    double alpha = 1;
    // The rotation last computed for drawing.
    double _sinAngle = 0;
    double _cosAngle = 1;
    // Degrees between the pre-rendered rotations of a rotation sheet; 0 for every other graphic.
    double bakedRotationAngle = 0;
    double _red = 1;
    double _green = 1;
    double _blue = 1;
    double _halfWidth = 0;
    double _halfHeight = 0;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // -1 while flipped on that axis.
    std::int32_t _facingHorizontalMult = 1;
    std::int32_t _facingVerticalMult = 1;
    // Tile-draw blend flag derived from blend.
    std::int32_t _blendInt = 0;
    // framePixels is out of date.
    bool dirty = true;
    // color is not white. Read-only outside set_color.
    bool isColored = false;
    // Smoothing wish, passed to every draw item.
    bool antialiasing = false;
    bool _angleChanged = false;
    // Write through set_flipX / set_flipY.
    bool flipX = false;
    bool flipY = false;
    bool useColorTransform = false;
    // 24-bit RGB tint. Write through set_color.
    std::uint32_t color = 0xFFFFFF;
    // One of the direction flags. Write through set_facing.
    std::int32_t facing = RIGHT;
    // Number of frames in framesData.
    std::int32_t frames = 0;
    // The current frame rendered into a bitmap of its own; made on demand for pixel work.
    std::shared_ptr<platform::BitmapData> framePixels;
    // The area of the cached bitmap cut into frames, with tile size and spacing.
    Ref<Region> region;
    // The frame list taken from the entry's tile sheet (shared with it).
    Ref<FlxSpriteFrames> framesData;
    // None draws normally. Write through set_blend.
    std::optional<platform::BlendMode> blend;
    // Made on the first colour or alpha change that leaves neutral.
    std::optional<platform::ColorTransform> colorTransform;
    platform::Point _flashPoint;
    // (0, 0, frameWidth, frameHeight).
    platform::Rectangle _flashRect;
    // (0, 0, bitmap width, bitmap height).
    platform::Rectangle _flashRect2;
    platform::Point _flashPointZero;
    platform::Matrix _matrix;
    std::map<std::int32_t, FacingFlip> _facingFlip;

    void initVars() override;
    void update() override;
    void draw() override;
    // Releases the animation, pooled points, frame bitmap and this sprite's use of its entry.
    void destroy() override;
    // Whether the sprite, turned and scaled about its origin, can be seen by the camera (the
    // default camera when null).
    bool isOnScreen(const Ref<FlxCamera>& camera = nullptr) override;
    double set_angle(double value) override;

    // A new sprite at (0, 0) (or Target) that shows what this one shows.
    virtual Ref<FlxSprite> clone(Ref<FlxSprite> Target = nullptr);
    // Shares the source's cache entry, region, frame size, antialiasing and animations.
    virtual FlxSprite* loadGraphicFromSprite(const Ref<FlxSprite>& Sprite);
    // An image (asset path, image class, bitmap, cache entry or texture region). Frame size 0 means
    // the whole image, or square frames as tall as the image when Animated. Frames are cut row by
    // row. A graphic that yields no bitmap shows the default image instead.
    virtual FlxSprite* loadGraphic(const GraphicSource& Graphic, bool Animated = false,
                                   std::int32_t Width = 0, std::int32_t Height = 0, bool Unique = false,
                                   const std::string& Key = "");
    // A sheet of Rotations copies of the image turned in equal steps, shared through the cache by
    // every sprite that loads the same image with the same arguments; the pre-rotated animation
    // then shows the cell nearest the angle. Frame >= 0 turns one square cell of a strip.
    // AutoBuffer makes the cells half as large again so the turned image fits. Null when no cache
    // key can be formed (a bitmap without a Key, or a cache entry).
    virtual FlxSprite* loadRotatedGraphic(const GraphicSource& Graphic, std::int32_t Rotations = 16,
                                          std::int32_t Frame = -1, bool AntiAliasing = false,
                                          bool AutoBuffer = false, const std::string& Key = "");
    // A texture atlas: a TexturePackerData, or a CachedGraphics that carries one. Null for any other
    // data, an entry without atlas data or an atlas whose image cannot be loaded.
    virtual FlxSprite* loadGraphicFromTexture(const Ref<Reflectable>& Data, bool Unique = false,
                                              const std::optional<std::string>& FrameName = std::nullopt);
    // loadGraphicFromTexture, then the named frame; no rotations are baked from an atlas.
    virtual FlxSprite* loadRotatedGraphicFromTexture(const Ref<Reflectable>& Data,
                                                     const std::string& FrameName,
                                                     std::int32_t Rotations = 16, bool AntiAliasing = false,
                                                     bool AutoBuffer = false);
    // A Width × Height rectangle of one ARGB colour from the cache (keyed "WxH:colour").
    virtual FlxSprite* makeGraphic(std::int32_t Width, std::int32_t Height, std::uint32_t Color = 0xFFFFFFFFu,
                                   bool Unique = false, const std::string& Key = "");
    virtual void resetSize();
    virtual void resetFrameSize();
    virtual void resetSizeFromFrame();
    // Scales the graphic to Width × Height; a side of 0 or less keeps the aspect ratio. The hitbox
    // is not touched (follow with updateHitbox).
    virtual void setGraphicSize(std::int32_t Width = 0, std::int32_t Height = 0);
    // Hitbox = the scaled frame, centred on the graphic.
    virtual void updateHitbox();
    virtual void resetHelpers();
    virtual void centerOffsets(bool AdjustPosition = false);
    virtual void centerOrigin();
    // Loads the default image when there is no graphic; with RunOnCpu also renders framePixels.
    virtual void calcFrame(bool RunOnCpu = false);
    // framePixels, rendered when out of date.
    virtual std::shared_ptr<platform::BitmapData> getFlxFrameBitmapData();
    // The colour transform that goes with color and alpha.
    virtual void updateColorTransform();
    // The tile sheet drops the bitmaps its frames painted (the graphic's pixels changed).
    virtual void resetFrameBitmapDatas();
    // calcFrame(true); Force is accepted for callers that pass it.
    virtual void drawFrame(bool Force = false);
    // Sets color and alpha from the multipliers and stores all eight numbers; the transform is used
    // when it is not neutral.
    virtual void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1,
                                   double blueMultiplier = 1, double alphaMultiplier = 1,
                                   double redOffset = 0, double greenOffset = 0, double blueOffset = 0,
                                   double alphaOffset = 0);
    // Lays Brush's current frame over this sprite's graphic at (X, Y) within the region. The cache
    // entry's bitmap changes, so every sprite showing it shows the stamp.
    virtual void stamp(const Ref<FlxSprite>& Brush, std::int32_t X = 0, std::int32_t Y = 0);
    // Replaces every pixel of the region equal to Color; with FetchPositions, the pooled points
    // (owned by the caller) of the changed pixels in row order, otherwise none.
    virtual std::optional<std::vector<Ref<FlxPoint>>>
    replaceColor(std::uint32_t Color, std::uint32_t NewColor, bool FetchPositions = false);
    // Whether the frame pixel under the world point is opaque enough: its alpha byte times alpha is
    // at least Mask. A weak point is released.
    virtual bool pixelsOverlapPoint(const Ref<FlxPoint>& point, std::int32_t Mask = 0xFF,
                                    Ref<FlxCamera> Camera = nullptr);
    // The middle of the frame in world space, in point (or a new pooled point).
    virtual Ref<FlxPoint> getGraphicMidpoint(Ref<FlxPoint> point = nullptr);
    virtual void updateFrameData();
    // Unscaled and unrotated (or pre-rotated): drawing skips the rotation maths.
    virtual bool isSimpleRender() const;
    virtual void setFacingFlip(std::int32_t Direction, bool FlipX, bool FlipY);

    // The entry's bitmap, or null.
    virtual std::shared_ptr<platform::BitmapData> get_pixels() const;
    // Shows a bitmap as one frame, through the cache entry that holds it (or a new one that leaves
    // the cache when no sprite uses it). A null bitmap changes nothing.
    virtual std::shared_ptr<platform::BitmapData>
    set_pixels(const std::shared_ptr<platform::BitmapData>& Pixels);
    // Null puts the first frame back while there are frames.
    virtual Ref<FlxFrame> set_frame(const Ref<FlxFrame>& Value);
    virtual std::int32_t set_facing(std::int32_t Direction);
    // Clamped to 0..1 (NaN counts as 0).
    virtual double set_alpha(double Alpha);
    // Keeps the low 24 bits: opacity is alpha alone.
    virtual std::uint32_t set_color(std::uint32_t Color);
    virtual std::optional<platform::BlendMode> set_blend(const std::optional<platform::BlendMode>& Value);
    // Moves the use counts of the old and the new entry.
    virtual Ref<CachedGraphics> set_cachedGraphics(const Ref<CachedGraphics>& Value);
    virtual bool set_flipX(bool Value);
    virtual bool set_flipY(bool Value);

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    // The sprite's own part of initVars (constructors do not dispatch virtually).
    void initSpriteVars();
    // The last three steps of every load: animations dropped, frames taken, helpers reset.
    void loadTail();
    // Shows the engine's default image.
    FlxSprite* loadDefaultGraphic();
    // Paints the current frame (flipped, colour-transformed) into framePixels.
    void renderFrameBitmap();
    // A flipped frame painted straight into framePixels, without making the frame's mirrored
    // painting; false where that would not leave exactly the same pixels.
    bool paintMirroredInPlace();

    // What framePixels was last painted from, on the paths that replace its pixels (flipped or
    // turned frames): painting again from the same inputs leaves the same pixels, so a render that
    // finds them unchanged paints nothing. Bitmap versions are unique per state of any bitmap, so
    // a version stands for the pixels the copy read, and `result` for framePixels untouched since.
    struct Painting {
        Ref<FlxFrame> frame;
        bool flipX = false;
        bool flipY = false;
        std::uint64_t sheet = 0;
        std::uint64_t upright = 0;
        std::uint64_t mirrored = 0;
        platform::Rectangle rect;
        platform::Point at;
        std::optional<platform::ColorTransform> transform;
        std::uint64_t result = 0;
    };
    std::optional<Painting> _painting;
    // The inputs of a painting of the current frame with the current flips (result left 0).
    Painting paintingInputs() const;
    bool paintingIsCurrent() const;
    // This sprite's quad on one camera.
    void drawOnCamera(FlxCamera& camera, double ox, double oy, bool simple);
};

} // namespace flixkit
