/*
 * Loads bitmap fonts, keeps their glyph tables, and measures and draws text with them. Both
 * loaders follow the same path: reset, build raw glyph data from the image (boxes for Pixelizer,
 * "char" records for AngelCode), add the image to the graphics cache, then updateGlyphData turns
 * each record into a tile through setGlyph. setGlyph fills _glyphs and raises _maxHeight. render
 * and getTextWidth decode the text into code points and look each one up in _glyphs, so a font
 * must be loaded before use; after dispose both find no glyph table.
 */
#include "flixkit/text/pxText/PxBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "platform/Std.h"
#include "platform/Trace.h"

namespace flixkit {

namespace {

// The origin of every tile that setGlyph adds; glyph placement comes from the symbol's own offsets
// instead.
const platform::Point ZERO_POINT(0, 0);

// The code points of a UTF-8 text; a malformed byte stands for itself.
std::vector<std::int32_t> codePoints(const std::string& text) {
    // A lead byte of 0xC0, 0xE0 or 0xF0 and above claims 1, 2 or 3 continuation bytes. Any other
    // byte, including a stray continuation byte, becomes one code by itself. For example, C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Too few bytes left for the claimed sequence: the lead byte is taken alone. For one-byte
        // characters the added 1 keeps this test from ever firing.
        if (i + static_cast<std::size_t>(extra) >= text.size() + (extra ? 0 : 1)) extra = 0;
        std::int32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (next & 0x3F);
        }
        // A broken sequence yields only its lead byte, and decoding resumes at the very next byte.
        if (!ok) {
            code = c;
            extra = 0;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Inverse of codePoints for one code. A negative code, or one at 0x110000 or above, gives an empty
// string; updateGlyphData tests for that.
std::string encode(std::int32_t code) {
    std::string s;
    if (code < 0) return s;
    const auto c = static_cast<std::uint32_t>(code);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// An attribute as an integer, unwrapped so that a number past 32 bits is seen as such; missing or
// not a number reads 0.
std::int64_t glyphAttribute(const platform::XmlElement& element, std::string_view name) {
    // parseLong's failure becomes 0, the same as a missing attribute.
    const auto value = element.attribute(name);
    if (!value) return 0;
    return platform::Std::parseLong(*value).value_or(0);
}

} // namespace

std::map<std::string, Ref<PxBitmapFont>> PxBitmapFont::_storedFonts;

// _glyphs starts as an empty table, so render and getTextWidth work on a font that was never
// loaded and draw nothing.
PxBitmapFont::PxBitmapFont()
    : _glyphs(std::make_unique<std::map<std::int32_t, PxFontSymbol>>()), _point(FlxPoint::get(0, 0)) {}

// dispose drops the glyph table; a fresh empty one is made right after so the font stays usable
// while it reloads.
void PxBitmapFont::reset() {
    dispose();
    _maxHeight = 0;
    _glyphs = std::make_unique<std::map<std::int32_t, PxFontSymbol>>();
    _bgTileID = -1;
    _symbols.reset();
    _tileRects.reset();
    _glyphString.clear();
}

// Clearing the graphic through setCachedGraphics lowers its use count; assigning the field
// directly would not.
void PxBitmapFont::dispose() {
    _symbols.reset();
    _tileRects.reset();
    setCachedGraphics(nullptr);
    _region = nullptr;
    _glyphs.reset();
}

void PxBitmapFont::destroy() {
    dispose();
}

// Use counts change only when the graphic really changes, so setting the same graphic twice leaves
// its count alone.
void PxBitmapFont::setCachedGraphics(const Ref<CachedGraphics>& Value) {
    const Ref<CachedGraphics> old = cachedGraphics;
    if (old && old != Value) old->set_useCount(old->useCount - 1);
    if (Value && Value != old) Value->set_useCount(Value->useCount + 1);
    cachedGraphics = Value;
}

std::shared_ptr<platform::BitmapData> PxBitmapFont::get_pixels() const {
    if (!cachedGraphics || cachedGraphics->isDumped) return nullptr;
    return cachedGraphics->bitmap;
}

PxBitmapFont* PxBitmapFont::loadPixelizer(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                                          const std::string& PxLetters) {
    // reset first releases the previous graphic's use and glyphs. The letter string is kept even
    // when nothing else loads.
    reset();
    _glyphString = PxLetters;
    if (PxBitmapData && FlxG::bitmap) {
        _tileRects = std::make_unique<std::vector<platform::Rectangle>>();
        // Boxes are found and the background cleared before the bitmap enters the cache, so the
        // cached picture is already transparent.
        preparePixelizerBitmapData(PxBitmapData, *_tileRects);
        setCachedGraphics(FlxG::bitmap->add(PxBitmapData, false, FlxG::bitmap->getUniqueKey("font")));
        // The region spans the whole sheet.
        _region = std::make_shared<Region>();
        _region->width = PxBitmapData->width();
        _region->height = PxBitmapData->height();
        if (cachedGraphics) updateGlyphData(cachedGraphics->get_tilesheet());
    }
    return this;
}

std::shared_ptr<platform::BitmapData>
PxBitmapFont::preparePixelizerBitmapData(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                                         std::vector<platform::Rectangle>& Rects) {
    if (!PxBitmapData) return PxBitmapData;
    platform::BitmapData& sheet = *PxBitmapData;
    const int width = sheet.width(), height = sheet.height();
    if (width <= 0 || height <= 0) return PxBitmapData;
    // Colour comparison ignores alpha.
    const auto rgb = [&sheet](int px, int py) { return sheet.getPixel32(px, py) & 0xFFFFFFu; };
    const std::uint32_t bg = rgb(0, 0);
    // Every loop below is bounded by the image's edges, and each band moves down at least one row.
    int cy = 0;
    while (cy < height) {
        int bandHeight = 0;
        int cx = 0;
        while (cx < width) {
            // A box's width is measured along this row and its height down its left column, both
            // until the background colour returns.
            if (rgb(cx, cy) != bg) {
                int w = 0;
                while (cx + w < width && rgb(cx + w, cy) != bg) ++w;
                int h = 0;
                while (cy + h < height && rgb(cx, cy + h) != bg) ++h;
                Rects.emplace_back(cx, cy, w, h);
                bandHeight = std::max(bandHeight, h);
                _maxHeight = std::max(_maxHeight, h);
                // Skips the box. The ++ below also skips the background pixel after it, so a box
                // at x = 1 that is 3 wide resumes the scan at x = 5.
                cx += w;
            }
            ++cx;
        }
        // Next band starts one row below the tallest box of this one. For example, boxes of height
        // 5 found at y = 1 send the scan to y = 7. A row with no box advances by one.
        cy += bandHeight + 1;
    }
    // Fills only the background area joined to the top-left corner. Background pixels enclosed by
    // a glyph keep their colour.
    sheet.floodFill(0, 0, 0x00000000u);
    return PxBitmapData;
}

PxBitmapFont* PxBitmapFont::loadAngelCode(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                                          const std::optional<platform::XmlElement>& PxXMLData) {
    reset();
    // Without the bitmap front end, nothing is loaded and the font keeps the empty table that
    // reset made.
    if (PxBitmapData && PxXMLData && FlxG::bitmap) {
        _symbols = std::make_unique<std::vector<HelperSymbol>>();
        prepareAngelCodeBitmapData(PxBitmapData, *PxXMLData, *_symbols);
        setCachedGraphics(FlxG::bitmap->add(PxBitmapData, false, FlxG::bitmap->getUniqueKey("font")));
        if (cachedGraphics) updateGlyphData(cachedGraphics->get_tilesheet());
    }
    return this;
}

std::shared_ptr<platform::BitmapData>
PxBitmapFont::prepareAngelCodeBitmapData(const std::shared_ptr<platform::BitmapData>& PxBitmapData,
                                         const platform::XmlElement& PxXMLData, std::vector<HelperSymbol>& Symbols) {
    std::optional<platform::XmlElement> chars;
    // If several "font" elements have a "chars" child, the last one wins.
    for (const platform::XmlElement& font : PxXMLData.elements("font"))
        if (auto found = font.firstElement("chars")) chars = found;
    // No "chars": no symbols, so the glyph table ends up empty.
    if (!chars) return PxBitmapData;
    for (const platform::XmlElement& node : chars->elements("char")) {
        const std::int64_t metrics[] = {glyphAttribute(node, "x"),       glyphAttribute(node, "y"),
                                        glyphAttribute(node, "width"),   glyphAttribute(node, "height"),
                                        glyphAttribute(node, "xoffset"), glyphAttribute(node, "yoffset"),
                                        glyphAttribute(node, "xadvance")};
        const std::int64_t id = glyphAttribute(node, "id");
        // Ids are parsed as 64-bit so an oversized number is caught here instead of being
        // truncated by the cast below.
        if (id < INT32_MIN || id > INT32_MAX) {
            platform::trace("[PxBitmapFont] Skipping the glyph of character " +
                            platform::Std::quoteToken(node.attribute("id").value_or("")) +
                            ": the number is outside the 32-bit range");
            continue;
        }
        // Metrics no image can have would make the sums over a text pass the 32-bit range.
        const auto beyond = [](std::int64_t v) { return v < -MAX_GLYPH_METRIC || v > MAX_GLYPH_METRIC; };
        // After this test, every metric fits in 32 bits, so the casts below cannot lose a value.
        if (std::any_of(std::begin(metrics), std::end(metrics), beyond)) {
            platform::trace("[PxBitmapFont] Skipping the glyph of character " + std::to_string(id) +
                            ": its metrics lie outside -" + std::to_string(MAX_GLYPH_METRIC) + " to " +
                            std::to_string(MAX_GLYPH_METRIC) + " pixels");
            continue;
        }
        HelperSymbol s;
        s.x = static_cast<std::int32_t>(metrics[0]);
        s.y = static_cast<std::int32_t>(metrics[1]);
        s.width = static_cast<std::int32_t>(metrics[2]);
        s.height = static_cast<std::int32_t>(metrics[3]);
        s.xoffset = static_cast<std::int32_t>(metrics[4]);
        s.yoffset = static_cast<std::int32_t>(metrics[5]);
        s.xadvance = static_cast<std::int32_t>(metrics[6]);
        s.charCode = static_cast<std::int32_t>(id);
        Symbols.push_back(s);
    }
    return PxBitmapData;
}

void PxBitmapFont::updateGlyphData(const Ref<TileSheetData>& SheetData) {
    // Each call replaces the whole table. A null sheet leaves it empty.
    _glyphs = std::make_unique<std::map<std::int32_t, PxFontSymbol>>();
    if (!SheetData) return;
    // AngelCode symbols take precedence over Pixelizer boxes when both exist.
    if (_symbols) {
        // The glyph string is rebuilt in symbol order from the decoded ids.
        _glyphString.clear();
        for (const HelperSymbol& s : *_symbols) {
            const platform::Rectangle rect(s.x, s.y, s.width, s.height);
            double px = s.xoffset, py = s.yoffset;
            const std::string character = encode(s.charCode);
            _glyphString += character;
            std::int32_t advance = s.xadvance;
            // A box wider than its advance is drawn flush left and advances by its width. For
            // example, width 9, xadvance 7 and xoffset 2 give advance 9 and x offset 0.
            if (rect.width > advance) {
                advance = s.width;
                px = 0;
            }
            // Space, and any code that encode cannot represent, get a y offset of 1 in place of
            // their own.
            if (s.charCode == ' ' || character.empty())
                setGlyph(SheetData, s.charCode, rect, platform::Std::floorInt(px), 1, advance);
            else
                setGlyph(SheetData, s.charCode, rect, platform::Std::floorInt(px), platform::Std::floorInt(py), advance);
        }
    } else if (_tileRects) {
        // The i-th box shows the i-th code point of the letter string. Boxes past the string's end
        // all map to code 0, each replacing the one before.
        const std::vector<std::int32_t> codes = codePoints(_glyphString);
        for (std::size_t i = 0; i < _tileRects->size(); ++i) {
            const platform::Rectangle& box = (*_tileRects)[i];
            setGlyph(SheetData, i < codes.size() ? codes[i] : 0, box, 0, 0, platform::Std::toInt(box.width));
        }
    }
}

void PxBitmapFont::setGlyph(const Ref<TileSheetData>& SheetData, std::int32_t PxCharID,
                            const platform::Rectangle& PxRect, std::int32_t PxOffsetX, std::int32_t PxOffsetY,
                            std::int32_t PxAdvanceX) {
    // Without a tile sheet the glyph is dropped and the letter count stays unchanged.
    if (!SheetData || !SheetData->tileSheet) return;
    if (!_glyphs) _glyphs = std::make_unique<std::map<std::int32_t, PxFontSymbol>>();
    const std::int32_t tileID = SheetData->tileSheet->addTileRectID(PxRect, ZERO_POINT);
    (*_glyphs)[PxCharID] = PxFontSymbol{PxOffsetX, PxOffsetY, PxAdvanceX, tileID};
    // Counts every call, so a code set twice is counted twice, though the table keeps only the
    // last record.
    ++_num_letters;
    // Computed in 64 bits and capped. For example, offset 3 and height 12 raise _maxHeight to 15
    // if it was lower.
    const std::int64_t bottom = std::int64_t{PxOffsetY} + platform::Std::floorInt(PxRect.height);
    if (bottom > _maxHeight)
        _maxHeight = static_cast<std::int32_t>(std::min<std::int64_t>(bottom, INT32_MAX));
}

void PxBitmapFont::render(std::vector<double>& DrawData, const std::string& PxText, std::uint32_t PxColor,
                          std::uint32_t PxSecondColor, double, double PxOffsetX, double PxOffsetY,
                          std::int32_t PxLetterSpacing, double PxFontScale, bool PxUseColorTransform) {
    // _glyphs is null after dispose.
    if (!_glyphs || !_point) return;
    constexpr double k = 1.0 / 255;
    double fr = 1, fg = 1, fb = 1;
    // Without a colour transform the first colour has no effect and the second colour is used as
    // is.
    if (PxUseColorTransform) {
        fr = (PxColor >> 16 & 255u) * k;
        fg = (PxColor >> 8 & 255u) * k;
        fb = (PxColor & 255u) * k;
    }
    const std::uint32_t s = PxSecondColor & 0xFFFFFFu;
    // For example, PxColor 0xFF8000 with second colour 0xFFFFFF gives factors 1, 128/255 ≈ 0.502
    // and 0.
    const double red = (s >> 16) * k * fr, green = ((s >> 8) & 255u) * k * fg, blue = (s & 255u) * k * fb;
    // The pen is the shared _point member and is reset at every call.
    _point->set(PxOffsetX, PxOffsetY);
    for (const std::int32_t code : codePoints(PxText)) {
        const auto glyph = _glyphs->find(code);
        if (glyph == _glyphs->end()) continue;
        const PxFontSymbol& g = glyph->second;
        DrawData.insert(DrawData.end(), {static_cast<double>(g.tileID), _point->x + g.xoffset * PxFontScale,
                                         _point->y + g.yoffset * PxFontScale, red, green, blue});
        // Letter spacing is added unscaled; advances and offsets are scaled.
        _point->x += g.xadvance * PxFontScale + PxLetterSpacing;
    }
}

std::int32_t PxBitmapFont::getTextWidth(const std::string& PxText, std::int32_t PxLetterSpacing, double PxFontScale) {
    const std::vector<std::int32_t> codes = codePoints(PxText);
    double sum = 0;
    if (_glyphs)
        for (const std::int32_t code : codes) {
            const auto glyph = _glyphs->find(code);
            if (glyph != _glyphs->end()) sum += glyph->second.xadvance;
        }
    // Summed as a real number and saturated: wide glyphs or spacing over a long text do not wrap.
    double width = platform::Std::floorInt(sum * PxFontScale + 0.5);
    // Spacing counts every gap between code points, including those without a glyph. For example,
    // advances 5, 6 and 7 at scale 2 with spacing 1 give 36 + 2 = 38.
    if (codes.size() > 1) width += static_cast<double>(codes.size() - 1) * PxLetterSpacing;
    return platform::Std::toInt(width);
}

void PxBitmapFont::store(const std::string& PxFontName, const Ref<PxBitmapFont>& PxFontData) {
    // A font stored under an existing name replaces the old entry without destroying it.
    _storedFonts[PxFontName] = PxFontData;
}

// Returns null for an unknown name.
Ref<PxBitmapFont> PxBitmapFont::fetch(const std::string& PxFontName) {
    const auto it = _storedFonts.find(PxFontName);
    return it == _storedFonts.end() ? nullptr : it->second;
}

void PxBitmapFont::clearStorage() {
    // Taken out one at a time: swapping the storage into a local map makes optimised GCC 12 warn of
    // a dangling pointer that is not there.
    while (!_storedFonts.empty()) {
        const auto entry = _storedFonts.extract(_storedFonts.begin());
        // Null entries are removed without a call.
        if (entry.mapped()) entry.mapped()->destroy();
    }
}

} // namespace flixkit
