#pragma once
// Breaks a TextField's text into lines, measures it and draws it into a bitmap. The rules it
// follows are the metrics contract written down in TextField.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"

namespace platform {

class TextLayout {
public:
    // The largest bitmap a field draws into, on either side; larger boxes are cut.
    static constexpr int kMaxBitmapSide = 8192;

    // One character style, resolved for drawing.
    struct Style {
        std::shared_ptr<Font> font; // null: the style draws nothing and measures 0
        int size = 12;              // pixels
        int fontStyle = 0;          // Font::BOLD | Font::ITALIC
        bool underline = false;
        std::uint32_t color = 0; // 0xRRGGBB
        std::string align;       // a TextFormatAlign value
        double leading = 0.0;
    };

    // Lays text out: styleOf gives the index into styles of each byte of text. Lines break at
    // line feeds and carriage returns (CR LF is one break) and, with a wrap width, before a word
    // that would end beyond it; a word wider than the wrap width on its own breaks between
    // characters.
    void build(std::string_view text, const std::vector<std::uint32_t>& styleOf, const std::vector<Style>& styles,
               std::optional<double> wrapWidth);

    // Makes room for texts of up to `length` characters on one line, so that laying out and
    // painting such a text allocates nothing more (a counter growing a digit at a time).
    void reserve(std::size_t length);

    double textWidth() const { return _textWidth; }
    double textHeight() const { return _textHeight; }
    int numLines() const { return _lines.empty() ? 1 : static_cast<int>(_lines.size()); }

    // The text drawn for a box of boxWidth × boxHeight: lines start at the gutter and are aligned
    // within the inner width; pixels outside the box are cut. The bitmap's top-left corner is the
    // box's, and it reaches only as far right and down as ink does. `reuse` (when given and
    // transparent) is refilled, resized first when its size differs. Null when nothing shows.
    std::shared_ptr<BitmapData> paint(double boxWidth, double boxHeight,
                                      const std::shared_ptr<BitmapData>& reuse) const;

private:
    enum class Kind : std::uint8_t { WORD, SPACE, CONTROL, BREAK };
    struct Char {
        std::size_t byte;
        std::size_t length;
        char32_t codePoint;
        Kind kind;
        int style;
    };
    struct Placed {
        double x; // from the start of the line
        int style;
        char32_t codePoint;
        int advance;
        Kind kind;
    };
    struct Line {
        std::vector<Placed> chars;
        double width = 0.0; // to the end of the last character that is not a space
        int ascent = 0;
        int descent = 0;
        double height = 0.0;
        double top = 0.0; // from the top of the first line
        int paragraphStyle = 0;
        bool wrapped = false; // ended by wrapping rather than by a break or the end
    };
    struct Cursor; // the line being filled

    // A character list for a new line, from the memory of earlier layouts' lines.
    std::vector<Placed> spareLine();
    void layoutParagraph(const std::vector<Char>& chars, std::size_t begin, std::size_t end,
                         int paragraphStyle, std::optional<double> wrapWidth);
    bool sameFace(int a, int b) const;
    int ownAdvance(const Char& c) const;
    int kerningBefore(const Char& c, const Placed* previous) const;

    std::vector<Style> _styles;
    std::vector<Font::Metrics> _metrics;
    std::vector<Line> _lines;
    // Memory kept between layouts: text is laid out again whenever it or its format changes.
    std::vector<Char> _chars;
    std::vector<std::vector<Placed>> _spareLines;
    struct GlyphOp {
        int x, y;
        std::shared_ptr<const Font::GlyphImage> image;
        std::uint32_t rgb;
    };
    struct BarOp {
        int x, y, w, h;
        std::uint32_t rgb;
    };
    // The last paint's operations (holding its glyph images until the next paint) and the
    // version it left its bitmap at; the paint before it, while a paint compares the two.
    mutable std::vector<GlyphOp> _glyphOps;
    mutable std::vector<BarOp> _barOps;
    mutable std::vector<GlyphOp> _paintedGlyphOps;
    mutable std::vector<BarOp> _paintedBarOps;
    mutable std::uint64_t _paintedVersion = 0;
    // Whether glyphs and bars (the previous paint's) lie where the current paint's do.
    bool samePlaces(const std::vector<GlyphOp>& glyphs, const std::vector<BarOp>& bars) const;
    // Whether the current paint uses one colour only (then in rgb).
    bool oneColour(std::uint32_t& rgb) const;
    double _textWidth = 0.0;
    double _textHeight = 0.0;
};

} // namespace platform
