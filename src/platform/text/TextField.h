#pragma once
// A display object that shows text: one or more lines in TrueType fonts (Font), styled per
// character by TextFormats.
//
// The metrics contract (every size in pixels; a format's size N in a font with a size scale
// (Font.h) is the face at N × scale pixels, and every figure below is that face's):
//   - A line is as tall as the largest ascent plus the largest descent among the fonts on it,
//     plus the leading of its paragraph: ascent + descent + leading. An empty line takes the
//     metrics of its paragraph's style.
//   - textWidth is the width of the widest line, measured from the line's start to the end of
//     its last character that is not a space (glyph advances plus kerning).
//   - textHeight is the sum of the heights of all lines; 0 for an empty text. numLines is the
//     number of lines (1 for an empty text). A text ending with a line break ends with an empty
//     line.
//   - The box (width × height) keeps a gutter of GUTTER = 2 pixels on every side: the first line
//     starts at (2, 2), and lines are aligned within the inner width, width − 4 (left at 2, right
//     ending at width − 2, centred with the free space floored to whole pixels; a line wider than
//     the inner width starts at 2 whatever its alignment).
//   - With wordWrap on, lines break before a word that would end beyond width − 4 (spaces at the
//     break stay at the end of the upper line and do not count in its width); a word wider than
//     that on its own breaks between characters. Line feeds, carriage returns and CR LF always
//     break. Tabs count as spaces.
//   - autoSize other than NONE sizes the box to the text whenever the text, its formats, wordWrap
//     or (with wordWrap) the width change: height = textHeight + 4 and, when wordWrap is off,
//     width = textWidth + 4, keeping the left edge (LEFT), the centre (CENTER) or the right edge
//     (RIGHT) of the box where it was. Setting width or height afterwards holds until the next
//     such change.
//   - Pixels outside the box are not drawn.
//
// Drawing: the glyphs are drawn white by SDL_ttf (blended, anti-aliased), tinted with each
// character's colour into a cached bitmap that is rebuilt only when the text, a format, the box
// or wrapping changes; the display list draws that bitmap (GPU texture or CPU rasteriser), with
// the field's alpha and colour transform applied there. Drawn upright at a whole-number scale it
// lands on whole pixels without smoothing; other transforms sample it smoothly. Sizes are clamped to
// 1 … MAX_SIZE; a size that is not a number reads as DEFAULT_SIZE.
//
// Character indices (setTextFormat) are byte offsets into the UTF-8 text, as the program's
// strings count them; a character takes the format of its first byte.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/InteractiveObject.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform {

class TextField : public InteractiveObject {
public:
    static constexpr double GUTTER = 2.0;
    static constexpr double DEFAULT_SIZE = 12.0;
    static constexpr double MAX_SIZE = 512.0;

    // A 100 × 100 box with no text; its default format is the default font (Font::DEFAULT_FONT_NAME)
    // at 12 pixels, black, left-aligned, not bold, italic or underlined, leading 0.
    TextField();

    std::string_view className() const override { return "TextField"; }

    // Kept for the engine's use; they change nothing in how the text is laid out or drawn (there
    // is no text selection or editing, line breaks in the text always break, and fonts are always
    // looked up by name among the program's fonts).
    bool selectable = true;
    bool multiline = false;
    bool embedFonts = false;

    // --- text and formats -------------------------------------------------------------------
    const std::string& get_text() const { return _text; }
    // Replaces the text; the whole new text takes the default format.
    void set_text(const std::string& value);

    // The format new text takes; every property is set.
    TextFormat get_defaultTextFormat() const { return _defaultFormat; }
    // Sets the properties the format sets (the others keep their values). Text already there
    // keeps its formats.
    void set_defaultTextFormat(const TextFormat& format);

    // Applies the properties the format sets to the characters from beginIndex up to (not
    // including) endIndex. beginIndex −1 means the whole text; endIndex −1 means up to the end.
    // Both are clamped into the text; an empty range changes nothing.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);

    // The default format's colour; setting it colours the default format and the whole text.
    std::uint32_t get_textColor() const;
    void set_textColor(std::uint32_t color);

    // Makes room for texts of up to `length` bytes on one line in this box, so that showing any
    // of them later allocates nothing: the text, its formats, its layout and a bitmap the size of
    // the box (the largest a paint can need). Call once the box has its size.
    void reserveText(std::size_t length);

    // Draws the glyphs of these characters (UTF-8) in the default format's font, size and style
    // now, so that showing them later makes none (Font::warmUp).
    void warmUpGlyphs(std::string_view characters) const;

    // --- box ------------------------------------------------------------------------------------
    // The box in the field's own coordinates (before its scale). Negative or non-finite values
    // count as 0.
    double get_width() const { return _width; }
    void set_width(double value);
    double get_height() const { return _height; }
    void set_height(double value);

    TextFieldAutoSize get_autoSize() const { return _autoSize; }
    void set_autoSize(TextFieldAutoSize value);
    bool get_wordWrap() const { return _wordWrap; }
    void set_wordWrap(bool value);

    // --- metrics (see the contract above) ------------------------------------------------------
    double get_textWidth() const { return _layout.textWidth(); }
    double get_textHeight() const { return _layout.textHeight(); }
    int get_numLines() const { return _layout.numLines(); }

    // The text as drawn (the box's top-left corner at the bitmap's), or null when nothing shows.
    // Rebuilt here only when something changed since the last call.
    std::shared_ptr<BitmapData> textBitmap() const;

    // --- display list -------------------------------------------------------------------------
    void renderSelf(RenderTarget& target, const RenderState& state) const override;
    // The box.
    std::optional<Rectangle> selfBounds() const override;
    bool hitTestSelf(double localX, double localY) const override;

private:
    std::uint32_t styleId(const TextFormat& complete);
    void compactStyles();
    // Lays the text out again, then fits the box when autoSize asks for it.
    void relayout();
    void applyAutoSize();

    std::string _text;
    TextFormat _defaultFormat;
    // The complete format of each byte of the text, as an index into _styles.
    std::vector<std::uint32_t> _styleOf;
    // The formats in use are the first _styleCount; the rest are spare slots.
    std::vector<TextFormat> _styles;
    std::size_t _styleCount = 0;
    double _width = 100.0;
    double _height = 100.0;
    TextFieldAutoSize _autoSize = TextFieldAutoSize::NONE;
    bool _wordWrap = false;
    TextLayout _layout;
    // Memory kept between relayouts (engine text re-colours and lays out again on every redraw).
    std::vector<std::uint32_t> _renumberScratch;
    std::vector<TextLayout::Style> _resolvedScratch;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _changedScratch;
    TextFormat _mergeScratch;

    // The bitmap last painted, kept (with its memory) while nothing shows.
    mutable std::shared_ptr<BitmapData> _bitmap;
    mutable bool _bitmapShown = false;
    mutable bool _bitmapDirty = true;
};

} // namespace platform
