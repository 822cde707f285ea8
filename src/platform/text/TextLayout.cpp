/*
 * Lays styled text out into lines and rasterises them. build decodes the UTF-8 text into
 * classified characters, cuts it into paragraphs at breaks and hands each paragraph to
 * layoutParagraph. layoutParagraph places characters on lines through a Cursor and wraps word runs
 * against the wrap width. paint reads those lines, applies alignment and justification, collects
 * glyph and underline operations and blends them into a transparent bitmap. Each paint swaps its
 * operation lists with the previous paint's, so an unchanged layout over an unchanged bitmap can
 * be recoloured in place.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Std.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormatAlign.h"

namespace platform {

namespace {

// Straight-alpha source-over of one coloured coverage value onto a pixel.
void blendOver(std::uint32_t& pixel, std::uint32_t rgb, std::uint32_t alpha) {
    if (alpha == 0) return;
    const std::uint32_t da = pixel >> 24;
    // An empty pixel or full coverage leaves nothing to mix with, so the source colour replaces
    // the pixel outright.
    if (da == 0 || alpha == 255) {
        pixel = (alpha << 24) | rgb;
        return;
    }
    // Output alpha is sa + da(1 − sa). For example, sa = 0.5 over an opaque pixel gives db = 0.5
    // and oa = 1.
    const double sa = alpha / 255.0;
    const double db = da / 255.0 * (1.0 - sa);
    const double oa = sa + db;
    const auto channel = [&](int shift) {
        const double s = static_cast<double>((rgb >> shift) & 0xFF);
        const double d = static_cast<double>((pixel >> shift) & 0xFF);
        // Each channel is the alpha-weighted mix divided by oa, since colours are not
        // premultiplied. White at sa 0.5 over black with db 0.5 gives 127.5, which rounds to 128.
        return static_cast<std::uint32_t>(std::lround((s * sa + d * db) / oa)) << shift;
    };
    const auto a = static_cast<std::uint32_t>(std::lround(oa * 255.0));
    pixel = (a << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

// pen is where the next character's advance starts. hasWord turns true once a non-space is placed,
// and wrapping only ever ends a line that has one.
struct TextLayout::Cursor {
    Line line;
    double pen = 0.0;
    bool hasWord = false;
    const Placed* last() const { return line.chars.empty() ? nullptr : &line.chars.back(); }
};

bool TextLayout::sameFace(int a, int b) const {
    const Style& sa = _styles[static_cast<std::size_t>(a)];
    const Style& sb = _styles[static_cast<std::size_t>(b)];
    return sa.font == sb.font && sa.size == sb.size && sa.fontStyle == sb.fontStyle;
}

int TextLayout::ownAdvance(const Char& c) const {
    const Style& s = _styles[static_cast<std::size_t>(c.style)];
    if (c.kind == Kind::CONTROL || !s.font) return 0;
    return s.font->glyph(s.size, s.fontStyle, c.codePoint).advance;
}

// Kerning moves a glyph against the glyph before it when both come from the same face.
int TextLayout::kerningBefore(const Char& c, const Placed* previous) const {
    const Style& s = _styles[static_cast<std::size_t>(c.style)];
    if (c.kind == Kind::CONTROL || !s.font || !previous || previous->kind == Kind::CONTROL ||
        !sameFace(previous->style, c.style))
        return 0;
    return s.font->kerning(s.size, s.fontStyle, previous->codePoint, c.codePoint);
}

std::vector<TextLayout::Placed> TextLayout::spareLine() {
    if (_spareLines.empty()) return {};
    std::vector<Placed> chars = std::move(_spareLines.back());
    _spareLines.pop_back();
    chars.clear();
    return chars;
}

void TextLayout::reserve(std::size_t length) {
    _chars.reserve(length);
    // A one-line text takes the line list its last layout used, or a spare one.
    for (Line& line : _lines) line.chars.reserve(length);
    for (std::vector<Placed>& chars : _spareLines) chars.reserve(length);
    if (_lines.empty() && _spareLines.empty()) {
        _spareLines.emplace_back();
        _spareLines.back().reserve(length);
    }
    // Paints alternate between the two lists (the last paint's is kept to compare with).
    for (auto* ops : {&_glyphOps, &_paintedGlyphOps}) ops->reserve(length);
    for (auto* ops : {&_barOps, &_paintedBarOps}) ops->reserve(length);
}

void TextLayout::build(std::string_view text, const std::vector<std::uint32_t>& styleOf,
                       const std::vector<Style>& styles, std::optional<double> wrapWidth) {
    // A style list with no entries gets one default style, so index 0, the fallback of styleAt, is
    // always valid.
    _styles.assign(styles.begin(), styles.end());
    if (_styles.empty()) _styles.emplace_back();
    _metrics.clear();
    for (const Style& s : _styles)
        _metrics.push_back(s.font ? s.font->metrics(s.size, s.fontStyle) : Font::Metrics{});
    for (Line& line : _lines) _spareLines.push_back(std::move(line.chars));
    _lines.clear();
    _textWidth = 0.0;
    _textHeight = 0.0;
    // Empty text leaves no lines: width and height stay 0, numLines still reports 1 and paint
    // returns null.
    if (text.empty()) return;

    // Bytes past the end of styleOf and indices outside the style list both read as style 0.
    const auto styleAt = [&](std::size_t byte) {
        const std::uint32_t s = byte < styleOf.size() ? styleOf[byte] : 0;
        return s < _styles.size() ? static_cast<int>(s) : 0;
    };
    std::vector<Char>& chars = _chars;
    chars.clear();
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto [cp, length] = Font::decodeUtf8(text, i);
        Kind kind = Kind::WORD;
        // CR followed by LF becomes one break two bytes long, so the loop steps over both.
        if (cp == U'\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            kind = Kind::BREAK;
            length = 2;
        } else if (cp == U'\n' || cp == U'\r') {
            kind = Kind::BREAK;
        } else if (cp == U' ' || cp == U'\t') {
            kind = Kind::SPACE;
            cp = U' '; // tabs count as spaces
        } else if (cp < 0x20 || cp == 0x7F) {
            kind = Kind::CONTROL;
        }
        chars.push_back(Char{i, length, cp, kind, styleAt(i)});
        i += length;
    }

    std::size_t begin = 0;
    // i goes one past the last character so the final paragraph is laid out too. For example,
    // "a\nb" gives paragraphs [0,1) and [2,3), and "a\n" gives [0,1) followed by the empty [2,2).
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].kind != Kind::BREAK) continue;
        // A paragraph runs up to a break (or the end); an empty one takes its break's style.
        // (Reaching the end with nothing left means the text ended with a break: an empty last line.)
        const int paragraphStyle = begin < i          ? chars[begin].style
                                   : i < chars.size() ? chars[i].style
                                                      : chars[i - 1].style;
        layoutParagraph(chars, begin, i, paragraphStyle, wrapWidth);
        begin = i + 1;
    }
}

// Splits the range into alternating runs of spaces and of other characters (words) and places them
// on lines, closing each line with finish.
void TextLayout::layoutParagraph(const std::vector<Char>& chars, std::size_t begin, std::size_t end,
                                 int paragraphStyle, std::optional<double> wrapWidth) {
    Cursor cur;
    cur.line.chars = spareLine();
    const auto finish = [&](bool wrapped) {
        Line& line = cur.line;
        line.wrapped = wrapped;
        line.paragraphStyle = paragraphStyle;
        // A blank line takes its height from the paragraph style, so an empty paragraph still
        // takes up a line's space.
        if (line.chars.empty()) {
            line.ascent = _metrics[static_cast<std::size_t>(paragraphStyle)].ascent;
            line.descent = _metrics[static_cast<std::size_t>(paragraphStyle)].descent;
        }
        for (const Placed& p : line.chars) {
            line.ascent = std::max(line.ascent, _metrics[static_cast<std::size_t>(p.style)].ascent);
            line.descent = std::max(line.descent, _metrics[static_cast<std::size_t>(p.style)].descent);
        }
        // A NaN or infinite leading counts as 0. A negative leading can shrink a line to no less
        // than 0: ascent 10, descent 3 and leading −20 give height 0.
        double leading = _styles[static_cast<std::size_t>(paragraphStyle)].leading;
        if (!std::isfinite(leading)) leading = 0.0;
        line.height = std::max(0.0, line.ascent + line.descent + leading);
        line.top = _textHeight;
        _textHeight += line.height;
        _textWidth = std::max(_textWidth, line.width);
        _lines.push_back(std::move(line));
        cur = Cursor();
        cur.line.chars = spareLine();
    };
    // Kerning against the line's last character is added before the character. Spaces move the pen
    // but not the line width, so trailing spaces never count toward alignment or textWidth.
    const auto place = [&](const Char& c) {
        cur.pen += kerningBefore(c, cur.last());
        const int own = ownAdvance(c);
        cur.line.chars.push_back(Placed{cur.pen, c.style, c.codePoint, own, c.kind});
        cur.pen += own;
        if (c.kind != Kind::SPACE) {
            cur.line.width = cur.pen;
            cur.hasWord = true;
        }
    };
    // Width of a run placed after the line's last character, including kerning inside the run;
    // scratch passes each character on as the previous one.
    const auto measure = [&](std::size_t from, std::size_t to) {
        double width = 0.0;
        const Placed* previous = cur.last();
        Placed scratch{};
        for (std::size_t k = from; k < to; ++k) {
            width += kerningBefore(chars[k], previous) + ownAdvance(chars[k]);
            scratch = Placed{0.0, chars[k].style, chars[k].codePoint, 0, chars[k].kind};
            previous = &scratch;
        }
        return width;
    };

    for (std::size_t j = begin; j < end;) {
        const bool space = chars[j].kind == Kind::SPACE;
        std::size_t k = j;
        while (k < end && (chars[k].kind == Kind::SPACE) == space) ++k;
        // Space runs are always placed, even past the wrap width, and without a wrap width every
        // run is placed on the one line.
        if (space || !wrapWidth) {
            for (std::size_t m = j; m < k; ++m) place(chars[m]);
        } else {
            // After earlier words, a word that would end past the wrap width starts a new line,
            // leaving the spaces before it at the end of the old one. For example, wrap 50, pen 40
            // and a word of 20 give 60 > 50.
            if (cur.hasWord && cur.pen + measure(j, k) > *wrapWidth) finish(true);
            if (cur.pen + measure(j, k) > *wrapWidth) {
                // Too wide for a line of its own: break between characters, at least one a line.
                for (std::size_t m = j; m < k; ++m) {
                    if (cur.hasWord &&
                        cur.pen + kerningBefore(chars[m], cur.last()) + ownAdvance(chars[m]) > *wrapWidth)
                        finish(true);
                    place(chars[m]);
                }
            } else {
                for (std::size_t m = j; m < k; ++m) place(chars[m]);
            }
        }
        j = k;
    }
    // Every paragraph ends with a line that is not wrapped, so an empty paragraph still yields one
    // empty line.
    finish(false);
    // The list the cursor took for a next line goes back with its memory.
    if (cur.line.chars.capacity() > 0) _spareLines.push_back(std::move(cur.line.chars));
}

std::shared_ptr<BitmapData> TextLayout::paint(double boxWidth, double boxHeight,
                                              const std::shared_ptr<BitmapData>& reuse) const {
    // Nothing is drawn when there are no lines or when either box side is zero, negative or NaN;
    // the negated test catches NaN.
    if (_lines.empty() || !(boxWidth > 0.0) || !(boxHeight > 0.0)) return nullptr;
    const double gutter = TextField::GUTTER;
    const double inner = boxWidth - 2.0 * gutter;
    // Neither bitmap side exceeds kMaxBitmapSide, whatever the box size.
    int width = std::min(Std::ceilInt(boxWidth), kMaxBitmapSide);
    int height = std::min(Std::ceilInt(boxHeight), kMaxBitmapSide);

    // The previous paint's operations move aside, to be compared with this one's.
    std::swap(_glyphOps, _paintedGlyphOps);
    std::swap(_barOps, _paintedBarOps);
    std::vector<GlyphOp>& glyphs = _glyphOps;
    std::vector<BarOp>& bars = _barOps;
    glyphs.clear();
    bars.clear();
    // At most one glyph a character: grown once for a longer text rather than step by step, and
    // the other list with it, since the next paint fills that one.
    std::size_t placed = 0;
    for (const Line& line : _lines) placed += line.chars.size();
    if (glyphs.capacity() < placed) {
        glyphs.reserve(placed);
        _paintedGlyphOps.reserve(placed);
    }
    int inkRight = 0, inkBottom = 0;

    for (const Line& line : _lines) {
        const double lineTop = gutter + line.top;
        if (lineTop >= height) break;
        const Style& ps = _styles[static_cast<std::size_t>(line.paragraphStyle)];
        double offset = 0.0;
        double gapExtra = 0.0;
        if (ps.align == TextFormatAlign::RIGHT) {
            offset = inner - line.width;
        } else if (ps.align == TextFormatAlign::CENTER) {
            offset = std::floor((inner - line.width) / 2.0);
        } else if (ps.align == TextFormatAlign::JUSTIFY && line.wrapped && inner > line.width) {
            // Gaps: runs of spaces between two words.
            int gaps = 0;
            bool seenWord = false, inSpace = false;
            for (const Placed& p : line.chars) {
                if (p.kind == Kind::SPACE) {
                    inSpace = seenWord;
                } else {
                    if (inSpace) ++gaps;
                    inSpace = false;
                    seenWord = true;
                }
            }
            // The spare room is shared evenly between gaps: inner 100, width 70 and three gaps
            // give 10 pixels each. Spaces before the first word do not form a gap.
            if (gaps > 0) gapExtra = (inner - line.width) / gaps;
        }
        offset = std::max(0.0, std::floor(offset));
        const int baseline = Std::toInt(std::floor(lineTop)) + line.ascent;

        // shift grows by gapExtra each time a word follows a gap, so on a justified line the n-th
        // word moves right by (n − 1) × gapExtra.
        double shift = 0.0;
        bool seenWord = false, inSpace = false;
        int barStart = 0, barEnd = 0;
        const Style* barStyle = nullptr;
        const auto flushBar = [&]() {
            if (barStyle && barEnd > barStart) {
                // Underline thickness is a sixteenth of the size and its drop below the baseline a
                // third of the descent, each in whole pixels and at least 1. Size 24 gives a
                // thickness of 1; size 32 gives 2.
                const int thickness = std::max(1, barStyle->size / 16);
                const int below = std::max(1, line.descent / 3);
                bars.push_back(
                    BarOp{barStart, baseline + below, barEnd - barStart, thickness, barStyle->color});
                inkRight = std::max(inkRight, barEnd);
                inkBottom = std::max(inkBottom, baseline + below + thickness);
            }
            barStyle = nullptr;
        };
        for (const Placed& p : line.chars) {
            if (p.kind == Kind::SPACE) {
                inSpace = seenWord;
            } else {
                if (inSpace) shift += gapExtra;
                inSpace = false;
                seenWord = true;
            }
            const Style& s = _styles[static_cast<std::size_t>(p.style)];
            const double pen = gutter + offset + p.x + shift;
            // Every character from the first one whose pen reaches the bitmap's right edge onward
            // is skipped.
            if (pen >= width) break;
            const int x = Std::floorInt(pen + 0.5);
            // Underlines cover only characters starting before the line width, so trailing spaces
            // stay bare. A run of underlined characters with the same colour and size becomes one
            // bar, and a change in either, or a character without underline, ends it.
            if (s.underline && p.x < line.width) {
                if (barStyle && (barStyle->color != s.color || barStyle->size != s.size)) flushBar();
                if (!barStyle) {
                    barStyle = &s;
                    barStart = x;
                }
                barEnd = x + p.advance;
            } else {
                flushBar();
            }
            // Only word characters with a font draw glyphs; spaces still take part in the
            // underlines above.
            if (p.kind != Kind::WORD || !s.font) continue;
            auto image = s.font->glyphImage(s.size, s.fontStyle, p.codePoint);
            if (!image) continue;
            const int left = x - image->originX;
            const int top = baseline - image->originY;
            if (left >= width || top >= height || left + image->width <= 0 || top + image->height <= 0)
                continue;
            inkRight = std::max(inkRight, left + image->width);
            inkBottom = std::max(inkBottom, top + image->height);
            glyphs.push_back(GlyphOp{left, top, std::move(image), s.color & 0xFFFFFFu});
        }
        flushBar();
    }
    // The bitmap shrinks to the ink: a 200 × 50 box whose ink ends at 120 and 30 gives a 120 × 30
    // bitmap.
    width = std::min(width, inkRight);
    height = std::min(height, inkBottom);
    // When nothing is visible, both glyph lists are emptied, releasing their images. The recorded
    // version is reset to 0 so the next paint cannot take the recolouring path.
    if (width <= 0 || height <= 0) {
        glyphs.clear();
        _paintedGlyphOps.clear();
        _paintedVersion = 0;
        return nullptr;
    }

    std::shared_ptr<BitmapData> bitmap = reuse;
    // The recolouring path needs the reused bitmap to still carry the version recorded by this
    // layout's last paint.
    bool asPainted = bitmap && _paintedVersion != 0 && bitmap->version() == _paintedVersion;
    if (!bitmap || bitmap->disposed() || !bitmap->transparent()) {
        bitmap = std::make_shared<BitmapData>(width, height, true, 0);
        asPainted = false;
    } else if (bitmap->width() != width || bitmap->height() != height) {
        // The same bitmap at the new size (its memory reused when large enough), all clear.
        bitmap->resize(width, height, 0);
        asPainted = false;
    }
    std::uint32_t* pixels = bitmap->mutablePixels();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Painting in one colour leaves every pixel either clear (0) or that colour under an alpha that
    // depends on the glyphs' places alone: the same glyphs in the same places over the bitmap as
    // the last paint left it need only the colour changed (engine text paints its border colour,
    // then its text colour, on every redraw).
    std::uint32_t rgb = 0;
    if (asPainted && samePlaces(_paintedGlyphOps, _paintedBarOps) && oneColour(rgb)) {
        // Each pixel with any alpha keeps its alpha and takes the new colour; clear pixels stay
        // clear.
        for (std::uint32_t* p = pixels; p != pixels + count; ++p)
            if ((*p >> 24) != 0) *p = (*p & 0xFF000000u) | rgb;
        _paintedGlyphOps.clear();
        bitmap->notifyChanged();
        _paintedVersion = bitmap->version();
        return bitmap;
    }
    std::fill(pixels, pixels + count, 0u);
    const auto at = [&](int x, int y) -> std::uint32_t& {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    };
    for (const GlyphOp& op : glyphs) {
        const Font::GlyphImage& img = *op.image;
        // Each glyph's row and column ranges are clipped to the bitmap, so a glyph hanging over an
        // edge draws only the part inside it.
        const int y0 = std::max(0, -op.y), y1 = std::min(img.height, height - op.y);
        const int x0 = std::max(0, -op.x), x1 = std::min(img.width, width - op.x);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* row =
                img.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width);
            for (int x = x0; x < x1; ++x) blendOver(at(op.x + x, op.y + y), op.rgb, row[x]);
        }
    }
    for (const BarOp& bar : bars) {
        for (int y = std::max(0, bar.y); y < std::min(height, bar.y + bar.h); ++y)
            for (int x = std::max(0, bar.x); x < std::min(width, bar.x + bar.w); ++x)
                blendOver(at(x, y), bar.rgb & 0xFFFFFFu, 255);
    }
    _paintedGlyphOps.clear();
    bitmap->notifyChanged();
    _paintedVersion = bitmap->version();
    return bitmap;
}

// Glyphs match by position and by the very same image object, and bars by rectangle. Colours are
// not compared, which is what lets the caller recolour.
bool TextLayout::samePlaces(const std::vector<GlyphOp>& glyphs, const std::vector<BarOp>& bars) const {
    if (glyphs.size() != _glyphOps.size() || bars.size() != _barOps.size()) return false;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphOp& a = glyphs[i];
        const GlyphOp& b = _glyphOps[i];
        if (a.x != b.x || a.y != b.y || a.image != b.image) return false;
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BarOp& a = bars[i];
        const BarOp& b = _barOps[i];
        if (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h) return false;
    }
    return true;
}

// The first colour seen, masked to 24 bits, becomes rgb. Any other colour returns false, and so
// does a paint with no operations at all.
bool TextLayout::oneColour(std::uint32_t& rgb) const {
    bool found = false;
    auto same = [&](std::uint32_t c) {
        c &= 0xFFFFFFu;
        if (!found) {
            rgb = c;
            found = true;
        }
        return c == rgb;
    };
    for (const GlyphOp& op : _glyphOps)
        if (!same(op.rgb)) return false;
    for (const BarOp& bar : _barOps)
        if (!same(bar.rgb)) return false;
    return found;
}

} // namespace platform
