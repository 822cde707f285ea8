/*
 * Loads TrueType or OpenType fonts from bytes, opens SDL_ttf faces on demand for each drawn size
 * and style, and caches glyph metrics and rendered alpha masks per face. Names resolve through a
 * registry: registered fonts first, then the compiled-in fonts, then font assets read by a loader
 * that resolve installs once, and otherwise the default family. SDL_ttf starts lazily on the first
 * face opened, and stopRenderer is added as a shutdown hook. Every Font links itself into a live
 * list so that stopRenderer can close all open faces before TTF_Quit. Face and glyph caches are
 * bounded and are cleared whole when full.
 */
#include "platform/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/EmbeddedResources.h"
#include "platform/Lib.h"
#include "platform/Trace.h"
#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"

namespace platform {

namespace {

// The program's compiled-in fonts and the family names they are known by.
struct BuiltInFont {
    const char* family;
    const char* resource;
};
// byName looks families up here, and the asset loader maps an embedded resource back to its family
// so both routes share one Font.
constexpr BuiltInFont kBuiltInFonts[] = {
    {Font::DEFAULT_FONT_NAME, "NME_font___ASSET__assets_fonts_nokiafc22_ttf"},
    {"Arial", "NME_font___ASSET__assets_fonts_arial_ttf"},
};

// clampSize keeps both requested and scaled sizes within 1 … 4096.
constexpr int kMaxPixelSize = 4096;
// Faces kept open per font, and glyphs kept per face, before the cache starts over.
constexpr std::size_t kMaxFaces = 32;
constexpr std::size_t kMaxGlyphs = 4096;

// SDL_ttf's state. Trivially destructible, so it stays valid through the program's exit.
constinit bool g_ttfUp = false;
// Only stops the failure being traced twice; startRenderer still retries TTF_Init on each call.
constinit bool g_ttfFailed = false;

// The std::less<> comparators let string_view names be looked up without building a string;
// reported holds names already warned about so each is traced once.
struct Registry {
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    std::set<std::string, std::less<>> reported;
    bool loaderInstalled = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

const BuiltInFont* builtInByFamily(std::string_view family) {
    for (const auto& f : kBuiltInFonts)
        if (family == f.family) return &f;
    return nullptr;
}

const BuiltInFont* builtInByResource(std::string_view resource) {
    for (const auto& f : kBuiltInFonts)
        if (resource == f.resource) return &f;
    return nullptr;
}

// A TrueType, OpenType or collection file starts with one of these tags.
bool looksLikeFontFile(std::span<const std::uint8_t> bytes) {
    // The sfnt offset table is 12 bytes long, so anything shorter is rejected.
    if (bytes.size() < 12) return false;
    const std::string_view tag(reinterpret_cast<const char*>(bytes.data()), 4);
    return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf" ||
           tag == "typ1";
}

// A name that can only mean an asset file: it has a folder or a font file extension.
bool looksLikeAssetPath(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return true;
    if (name.size() < 4) return false;
    // The last four characters are lowercased, so "Foo.OTF" matches while a three-character name
    // never does.
    std::string ext(name.substr(name.size() - 4));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf";
}

int clampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, kMaxPixelSize);
}

// Any style bits other than BOLD and ITALIC are ignored.
int ttfStyle(int style) {
    int s = TTF_STYLE_NORMAL;
    if (style & Font::BOLD) s |= TTF_STYLE_BOLD;
    if (style & Font::ITALIC) s |= TTF_STYLE_ITALIC;
    return s;
}

} // namespace

// One font opened at one drawn size and style; failed stops further open attempts, and an entry's
// imageDone records that rendering was tried, so a glyph with no image is not rendered again.
struct Font::Face {
    TTF_Font* handle = nullptr;
    bool failed = false;
    bool measured = false;
    Metrics metrics;
    struct Entry {
        Glyph glyph;
        bool imageDone = false;
        std::shared_ptr<const GlyphImage> image;
    };
    std::unordered_map<char32_t, Entry> glyphs;

    void close() {
        if (handle) TTF_CloseFont(handle);
        // A later face() call reopens a closed face unless it has failed.
        handle = nullptr;
    }
};

struct Font::Faces {
    std::map<std::pair<int, int>, Face> bySizeAndStyle;

    void closeAll() {
        for (auto& [key, face] : bySizeAndStyle) face.close();
    }
};

Font::Font(Private, std::string fontName, std::vector<std::uint8_t> owned,
           std::span<const std::uint8_t> bytes)
    : _fontName(std::move(fontName)), _owned(std::move(owned)), _bytes(bytes),
      _faces(std::make_unique<Faces>()) {
    // With owned bytes, _bytes views the Font's own vector; otherwise it views the caller's span,
    // which must outlive the Font.
    if (!_owned.empty()) _bytes = _owned;
    // Pushes this font onto the front of the live list.
    _nextLive = s_firstLive;
    if (s_firstLive) s_firstLive->_prevLive = this;
    s_firstLive = this;
}

Font::~Font() {
    // When SDL_ttf is down, stopRenderer has already closed and nulled every handle.
    if (g_ttfUp) _faces->closeAll();
    if (_prevLive) _prevLive->_nextLive = _nextLive;
    if (_nextLive) _nextLive->_prevLive = _prevLive;
    if (s_firstLive == this) s_firstLive = _nextLive;
}

bool Font::startRenderer() {
    if (g_ttfUp) return true;
    if (TTF_Init() != 0) {
        if (!g_ttfFailed) trace(std::string("[Font] Cannot start the font renderer: ") + SDL_GetError());
        g_ttfFailed = true;
        return false;
    }
    g_ttfUp = true;
    Lib::addShutdownHook(&Font::stopRenderer);
    return true;
}

void Font::stopRenderer() {
    if (!g_ttfUp) return;
    // Faces stay in their maps with null handles and are not marked failed, so they reopen if the
    // renderer is started again.
    for (Font* f = s_firstLive; f; f = f->_nextLive) f->_faces->closeAll();
    TTF_Quit();
    g_ttfUp = false;
}

bool Font::rendererAvailable() {
    return startRenderer();
}

bool Font::setSizeScale(double scale) {
    // The negated test also rejects NaN.
    if (!(scale > 0.0 && scale <= MAX_SIZE_SCALE)) return false;
    if (scale == _sizeScale) return true;
    _sizeScale = scale;
    // Faces are kept by the size they were opened at: those of the old scale serve no text now.
    if (g_ttfUp) _faces->closeAll();
    _faces->bySizeAndStyle.clear();
    return true;
}

int Font::drawnSize(int pixelSize) const {
    if (_sizeScale == 1.0) return clampSize(pixelSize);
    // For example, size 20 at scale 1.5 is drawn at 30; 4000 at scale 2.0 gives 8000, which is cut
    // to 4096.
    const double scaled = std::round(static_cast<double>(clampSize(pixelSize)) * _sizeScale);
    return clampSize(static_cast<int>(std::min(scaled, static_cast<double>(kMaxPixelSize))));
}

Font::Face* Font::face(int pixelSize, int style) const {
    // Sizes that scale to the same drawn size share one face.
    const auto key = std::make_pair(drawnSize(pixelSize), style & (BOLD | ITALIC));
    auto it = _faces->bySizeAndStyle.find(key);
    if (it == _faces->bySizeAndStyle.end()) {
        // At 32 faces all are closed and dropped, with their glyph caches; images already handed
        // out live on through their shared pointers.
        if (_faces->bySizeAndStyle.size() >= kMaxFaces) {
            if (g_ttfUp) _faces->closeAll();
            _faces->bySizeAndStyle.clear();
        }
        it = _faces->bySizeAndStyle.try_emplace(key).first;
    }
    Face& f = it->second;
    if (!f.handle && !f.failed && startRenderer()) {
        // SDL_ttf reads the font straight from _bytes, and the freesrc argument of 1 makes it
        // close the stream with the font.
        SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
        f.handle = rw ? TTF_OpenFontRW(rw, 1, key.first) : nullptr;
        if (!f.handle) {
            // Marking the face failed means a damaged font is traced once per size and style
            // rather than on every call.
            f.failed = true;
            trace("[Font] Cannot open the font \"" + _fontName + "\" at size " + std::to_string(key.first) +
                  ": " + SDL_GetError());
        } else {
            TTF_SetFontStyle(f.handle, ttfStyle(key.second));
        }
    }
    if (f.handle && !f.measured) {
        f.metrics.ascent = TTF_FontAscent(f.handle);
        // SDL_ttf gives descent as a negative offset below the baseline; −4 is stored as 4, and a
        // positive value as 0.
        f.metrics.descent = std::max(0, -TTF_FontDescent(f.handle));
        f.measured = true;
    }
    return &f;
}

Font::Metrics Font::metrics(int pixelSize, int style) const {
    const Face* f = face(pixelSize, style);
    // A face that did not open gives zeroed metrics.
    return f->measured ? f->metrics : Metrics{};
}

Font::Glyph Font::glyph(int pixelSize, int style, char32_t codePoint) const {
    Face* f = face(pixelSize, style);
    if (auto it = f->glyphs.find(codePoint); it != f->glyphs.end()) return it->second.glyph;
    if (!f->handle) return Glyph{};
    Glyph g;
    // A failed lookup is cached as an empty Glyph, so the code point is not asked about again.
    if (TTF_GlyphMetrics32(f->handle, codePoint, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0)
        g = Glyph{};
    // The whole map is cleared, images included.
    if (f->glyphs.size() >= kMaxGlyphs) f->glyphs.clear();
    f->glyphs[codePoint].glyph = g;
    return g;
}

bool Font::hasGlyph(char32_t codePoint) const {
    // Checks the regular face at size 16, opening it if needed.
    const Face* f = face(16, 0);
    return f->handle && TTF_GlyphIsProvided32(f->handle, codePoint) != 0;
}

int Font::kerning(int pixelSize, int style, char32_t left, char32_t right) const {
    const Face* f = face(pixelSize, style);
    if (!f->handle) return 0;
    return TTF_GetFontKerningSizeGlyphs32(f->handle, left, right);
}

std::shared_ptr<const Font::GlyphImage> Font::glyphImage(int pixelSize, int style, char32_t codePoint) const {
    const Glyph g = glyph(pixelSize, style, codePoint);
    Face* f = face(pixelSize, style);
    // glyph() may have cleared the map or returned without caching, so the entry is fetched again,
    // created if absent, and given the glyph.
    auto& entry = f->glyphs[codePoint];
    entry.glyph = g;
    if (entry.imageDone) return entry.image;
    if (!f->handle) return nullptr;
    // Set before rendering, so a failed or inkless glyph stays cached as null.
    entry.imageDone = true;
    // Drawn in white, so only the alpha channel carries the glyph.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f->handle, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* surface = rendered;
    // Converting to ARGB8888 puts alpha in the top byte of each 32-bit pixel read below.
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return nullptr;
    }
    auto image = std::make_shared<GlyphImage>();
    image->width = surface->w;
    image->height = surface->h;
    // SDL_ttf draws a lone glyph with its pen at 0, moved right when the ink starts left of the
    // pen, and its top row on the ascent line, moved down when the ink rises above it.
    image->originX = std::max(0, -g.minX);
    // For example, with ascent 12 a glyph reaching maxY 14 gets originY 14, and one reaching 10
    // gets 12.
    image->originY = f->metrics.ascent + std::max(0, g.maxY - f->metrics.ascent);
    image->alpha.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch because a row may be padded past its width.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            image->alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) +
                         static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    // Spaces and other glyphs without ink need no image.
    if (std::all_of(image->alpha.begin(), image->alpha.end(), [](std::uint8_t a) { return a == 0; }))
        return nullptr;
    entry.image = std::move(image);
    return entry.image;
}

std::pair<char32_t, std::size_t> Font::decodeUtf8(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The leads C0 and C1 could only start overlong forms, and leads above F4 would exceed
    // U+10FFFF, so both fall to the replacement character.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return {0xFFFD, 1};
    }
    // A sequence cut off by the end of the text.
    if (i + length > text.size()) return {0xFFFD, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        // Each error consumes one byte, so the next byte is examined again as a possible lead.
        if ((c & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 decodes to the surrogate
    // U+D800; both give U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0xFFFD, 1};
    return {cp, length};
}

// Renders the glyph images of text ahead of drawing so they are in the cache.
void Font::warmUp(int pixelSize, int style, std::string_view text) const {
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = decodeUtf8(text, i);
        // Line breaks and other control characters are never drawn.
        if (cp >= 0x20 && cp != 0x7F) glyphImage(pixelSize, style, cp);
        i += length;
    }
}

std::shared_ptr<Font> Font::fromBytes(std::string fontName, std::vector<std::uint8_t> bytes) {
    if (!looksLikeFontFile(bytes)) return nullptr;
    auto font = std::make_shared<Font>(Private{}, std::move(fontName), std::move(bytes),
                                       std::span<const std::uint8_t>());
    // A damaged file passes the tag check but does not open.
    if (rendererAvailable() && !font->face(12, 0)->handle) return nullptr;
    return font;
}

std::shared_ptr<Font> Font::fromStaticBytes(std::string fontName, std::span<const std::uint8_t> bytes) {
    if (!looksLikeFontFile(bytes)) return nullptr;
    auto font = std::make_shared<Font>(Private{}, std::move(fontName), std::vector<std::uint8_t>(), bytes);
    if (rendererAvailable() && !font->face(12, 0)->handle) return nullptr;
    return font;
}

void Font::registerFont(const std::shared_ptr<Font>& font) {
    // Replaces any font of the same name; a null font is ignored.
    if (font) registry().fonts[font->fontName()] = font;
}

std::vector<std::shared_ptr<Font>> Font::enumerateFonts() {
    std::vector<std::shared_ptr<Font>> all;
    for (const auto& [name, font] : registry().fonts) all.push_back(font);
    return all;
}

std::shared_ptr<Font> Font::byName(std::string_view name) {
    Registry& r = registry();
    // Registered fonts win, so registering a font under a built-in family name overrides the
    // compiled-in one.
    if (auto it = r.fonts.find(name); it != r.fonts.end()) return it->second;
    const BuiltInFont* builtIn = builtInByFamily(name);
    if (!builtIn) return nullptr;
    // A built-in font is loaded and registered only on its first request.
    auto font = fromStaticBytes(builtIn->family, EmbeddedResources::get(builtIn->resource));
    if (font) registerFont(font);
    return font;
}

std::shared_ptr<Font> Font::resolve(const std::optional<std::string>& name) {
    installAssetLoader();
    Registry& r = registry();
    if (name && !name->empty()) {
        if (auto font = byName(*name)) return font;
        // The asset system is tried only for names that look like paths, so plain unknown family
        // names never reach it.
        if (looksLikeAssetPath(*name) && Assets::exists(*name, AssetType::FONT)) {
            if (auto font = Assets::getFont(*name)) return font;
        }
        // insert() succeeds only the first time, so each missing name is traced once.
        if (r.reported.insert(*name).second)
            trace("[Font] There is no font named \"" + *name + "\"; using \"" + DEFAULT_FONT_NAME + "\"");
    }
    // Empty, absent and unknown names all fall back to the default family.
    auto fallback = byName(DEFAULT_FONT_NAME);
    if (!fallback && r.reported.insert(DEFAULT_FONT_NAME).second)
        trace(std::string("[Font] The default font \"") + DEFAULT_FONT_NAME +
              "\" is missing; text is not drawn");
    return fallback;
}

void Font::installAssetLoader() {
    Registry& r = registry();
    if (r.loaderInstalled) return;
    r.loaderInstalled = true;
    Assets::setFontLoader([](const AssetSource& source) -> std::shared_ptr<Font> {
        if (source.isEmbedded()) {
            // An embedded resource that is a built-in font returns the registered Font instead of
            // a second copy.
            if (const BuiltInFont* builtIn = builtInByResource(source.path)) return byName(builtIn->family);
            auto font = fromStaticBytes(source.path, source.embedded);
            registerFont(font);
            return font;
        }
        auto bytes = source.readBytes();
        if (!bytes) return nullptr;
        // The family name is the file name without its extension: "fonts/Foo.ttf" becomes "Foo".
        auto font = fromBytes(std::filesystem::path(source.path).stem().string(), std::move(*bytes));
        // setSizeScale rejects a scale that is not positive or exceeds MAX_SIZE_SCALE, leaving the
        // font at its current scale.
        if (font) font->setSizeScale(source.fontScale);
        registerFont(font);
        return font;
    });
}

} // namespace platform
