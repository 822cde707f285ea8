#pragma once
// A TrueType (or OpenType) font, drawn through SDL_ttf, and the table of fonts known by name.
//
// Fonts are found by their fontName: fonts registered with registerFont (the asset loader
// registers every font it loads), and the program's compiled-in fonts, which register
// themselves on first use under the family names the engine knows them by — DEFAULT_FONT_NAME
// and "Arial". A font loaded from an asset file is named after the file without its extension
// ("assets/fonts/TextFont.ttf" gives "TextFont").
//
// A font may carry a size scale (1 unless set): a text of size N in it is drawn from the face opened
// at N × scale pixels, rounded to whole pixels, and measures as that face does. It is how a face
// whose design runs larger or smaller than the sizes its texts name is fitted once, for every text.
//
// SDL_ttf starts on the first use of a face and stops at Lib::shutdown (a shutdown hook closes
// every open face first); faces reopen on the next use. Glyph metrics and glyph images are
// cached per size and style and outlive a stop.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Font {
    struct Private {};

public:
    // The font used where a format names no font or one that cannot be found.
    static constexpr const char* DEFAULT_FONT_NAME = "Nokia Cellphone FC Small";

    // Style flags for the faces below.
    static constexpr int BOLD = 1;
    static constexpr int ITALIC = 2;

    // Vertical metrics of a face, in whole pixels: ascent above the baseline, descent below it
    // (positive). A line of the face is ascent + descent tall.
    struct Metrics {
        int ascent = 0;
        int descent = 0;
    };
    // A glyph's advance and ink box (x right of the pen, y up from the baseline).
    struct Glyph {
        int advance = 0;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    // A glyph drawn in white: alpha coverage, row-major, with the pen position (originX) and the
    // baseline row (originY) inside the image.
    struct GlyphImage {
        int width = 0;
        int height = 0;
        int originX = 0;
        int originY = 0;
        std::vector<std::uint8_t> alpha;
    };

    Font(Private, std::string fontName, std::vector<std::uint8_t> owned, std::span<const std::uint8_t> bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& fontName() const { return _fontName; }

    // The size scale above. A scale that is not a number above 0 (or is above MAX_SIZE_SCALE) is
    // refused: the font keeps its scale and false is returned.
    static constexpr double MAX_SIZE_SCALE = 16.0;
    double sizeScale() const { return _sizeScale; }
    bool setSizeScale(double scale);
    // The pixel size of the face that draws a text of this size: the size, clamped to 1 … 4096,
    // times the scale, rounded, and at least 1.
    int drawnSize(int pixelSize) const;

    // A font of the file bytes; null when they are not a font SDL_ttf can open.
    static std::shared_ptr<Font> fromBytes(std::string fontName, std::vector<std::uint8_t> bytes);
    // The same over bytes that live as long as the program (compiled-in resources).
    static std::shared_ptr<Font> fromStaticBytes(std::string fontName, std::span<const std::uint8_t> bytes);

    // --- the table of fonts by name ---------------------------------------------------------
    // Makes the font findable by its fontName (a font of the same name is replaced).
    static void registerFont(const std::shared_ptr<Font>& font);
    // The registered fonts, ordered by name.
    static std::vector<std::shared_ptr<Font>> enumerateFonts();
    // A registered or compiled-in font of that name; null when there is none.
    static std::shared_ptr<Font> byName(std::string_view name);
    // The font a text format's font name stands for: byName; else, for a name that is an asset
    // path of a font ("assets/fonts/X.ttf"), the font the asset library loads; else the default
    // font, with one trace line per unknown name. Null only when the default font itself is
    // missing (reported once).
    static std::shared_ptr<Font> resolve(const std::optional<std::string>& name);
    // Lets Assets::getFont load fonts (installed once; called by Lib::boot and by TextField).
    static void installAssetLoader();

    // --- drawing (sizes in pixels before the size scale; style: BOLD | ITALIC) ---------------
    // All zero when the font cannot be drawn (SDL_ttf unavailable).
    Metrics metrics(int pixelSize, int style) const;
    Glyph glyph(int pixelSize, int style, char32_t codePoint) const;
    // Whether the face draws this character itself rather than its missing-glyph box.
    bool hasGlyph(char32_t codePoint) const;
    // Extra advance between two neighbouring glyphs (usually 0 or negative).
    int kerning(int pixelSize, int style, char32_t left, char32_t right) const;
    // Null for a glyph without ink or when the font cannot be drawn.
    std::shared_ptr<const GlyphImage> glyphImage(int pixelSize, int style, char32_t codePoint) const;
    // Measures and draws every character of the UTF-8 text now, so that drawing them later
    // finds them made (a screen readies what its texts will show before it runs).
    void warmUp(int pixelSize, int style, std::string_view text) const;

    // One code point of UTF-8 text at byte i, and its length in bytes; a malformed sequence reads
    // as one U+FFFD per byte.
    static std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text, std::size_t i);

    // Whether SDL_ttf runs (starting it when it does not yet).
    static bool rendererAvailable();

private:
    struct Faces;
    struct Face;
    Face* face(int pixelSize, int style) const;
    static bool startRenderer();
    static void stopRenderer();

    std::string _fontName;
    double _sizeScale = 1.0;
    std::vector<std::uint8_t> _owned;
    std::span<const std::uint8_t> _bytes;
    std::unique_ptr<Faces> _faces;
    // Every live font, so that stopping SDL_ttf can close their faces first. Plain pointers
    // with constant initialisation: valid at any point of start-up and exit.
    Font* _prevLive = nullptr;
    Font* _nextLive = nullptr;
    static inline Font* s_firstLive = nullptr;
};

} // namespace platform
