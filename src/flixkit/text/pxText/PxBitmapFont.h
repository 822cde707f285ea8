#pragma once
// A bitmap font: one image holding many glyphs and a table from character codes to glyph records.
// Loaded from a Pixelizer glyph sheet (glyph boxes found by scanning, paired with the string of
// the characters they show) or from an AngelCode description (XML) with its image. The image goes
// into the graphics cache under a unique "font" key and every glyph becomes a tile of its sheet.
//
// A static store keeps fonts by name; the engine empties it at every state switch and engine reset,
// before it clears the graphics cache. Texts are measured and rendered by code point (UTF-8).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/system/layer/Region.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/xml/Xml.h"

namespace flixkit {

class TileSheetData;

// One glyph of a loaded font.
struct PxFontSymbol {
    std::int32_t xoffset = 0;
    std::int32_t yoffset = 0;
    std::int32_t xadvance = 0;
    std::int32_t tileID = 0;
};

// One "char" entry of an AngelCode description.
struct HelperSymbol {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t xoffset = 0, yoffset = 0, xadvance = 0;
    std::int32_t charCode = 0;
};

class PxBitmapFont : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(PxBitmapFont)

public:
    // The largest glyph position, size, offset or advance an AngelCode description may give, either
    // sign (the largest bitmap side); a glyph beyond it is skipped with a trace message.
    static constexpr std::int32_t MAX_GLYPH_METRIC = platform::BitmapData::kMaxSide;

    PxBitmapFont();

    // Null once disposed.
    std::unique_ptr<std::map<std::int32_t, PxFontSymbol>> _glyphs;
    std::int32_t _num_letters = 0;
    std::int32_t _bgTileID = -1;
    std::string _glyphString;
    std::int32_t _maxHeight = 0;
    Ref<FlxPoint> _point;
    std::unique_ptr<std::vector<platform::Rectangle>> _tileRects;
    std::unique_ptr<std::vector<HelperSymbol>> _symbols;
    Ref<Region> _region;
    Ref<CachedGraphics> cachedGraphics;

    static std::map<std::string, Ref<PxBitmapFont>> _storedFonts;

    // A null sheet loads nothing. The sheet's background (the colour of its top-left pixel,
    // connected to that corner) is made transparent in the given bitmap.
    virtual PxBitmapFont* loadPixelizer(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                                        const std::string& PxLetters);
    // A null image or description loads nothing.
    virtual PxBitmapFont* loadAngelCode(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                                        const std::optional<platform::XmlElement>& PxXMLData);
    virtual void updateGlyphData(const Ref<TileSheetData>& SheetData);
    virtual void reset();
    virtual std::shared_ptr<platform::BitmapData>
    preparePixelizerBitmapData(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                               std::vector<platform::Rectangle>& Rects);
    virtual std::shared_ptr<platform::BitmapData>
    prepareAngelCodeBitmapData(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                               const platform::XmlElement& PxXMLData, std::vector<HelperSymbol>& Symbols);
    // Lets go of the graphic's use and the glyphs; the font must be loaded again to be used.
    virtual void dispose();
    virtual void setGlyph(const Ref<TileSheetData>& SheetData, std::int32_t PxCharID,
                          const platform::Rectangle& PxRect, std::int32_t PxOffsetX = 0, std::int32_t PxOffsetY = 0,
                          std::int32_t PxAdvanceX = 0);
    // Six numbers per drawn character: tile id, x, y, red, green, blue (colour factors 0 … 1).
    // Alpha is the caller's; characters without a glyph are skipped and do not move the pen.
    virtual void render(std::vector<double>& DrawData, const std::string& PxText, std::uint32_t PxColor,
                        std::uint32_t PxSecondColor, double PxAlpha, double PxOffsetX, double PxOffsetY,
                        std::int32_t PxLetterSpacing, double PxFontScale, bool PxUseColorTransform = true);
    virtual std::int32_t getTextWidth(const std::string& PxText, std::int32_t PxLetterSpacing = 0,
                                      double PxFontScale = 1.0);
    virtual std::int32_t getFontHeight() const { return _maxHeight; }
    // Null without a graphic or while its pixels are dumped.
    virtual std::shared_ptr<platform::BitmapData> get_pixels() const;
    virtual std::int32_t get_bgTileID() const { return _bgTileID; }
    virtual std::int32_t get_numLetters() const { return _num_letters; }
    virtual void setCachedGraphics(const Ref<CachedGraphics>& Value);

    // dispose().
    void destroy() override;

    static void store(const std::string& PxFontName, const Ref<PxBitmapFont>& PxFontData);
    static Ref<PxBitmapFont> fetch(const std::string& PxFontName);
    // Disposes every stored font and starts an empty store.
    static void clearStorage();
};

} // namespace flixkit
