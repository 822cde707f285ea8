// TextField's metrics contract, wrapping, auto-size, alignment, colours, formats and bad input.
// These run without a window: text is measured and drawn on the CPU.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormatAlign.h"
#include "platform/text/TextTestSupport.h"

using namespace platform;
using texttest::inkBox;
using texttest::TraceCapture;

namespace {

std::shared_ptr<TextField> field(const std::string& text, double size = 16, std::uint32_t color = 0xFFFFFF,
                                 const char* font = "Arial") {
    auto tf = std::make_shared<TextField>();
    tf->set_defaultTextFormat(TextFormat(std::string(font), size, color));
    tf->set_text(text);
    return tf;
}

int lineHeight(const char* font, int size) {
    const auto m = Font::byName(font)->metrics(size, 0);
    return m.ascent + m.descent;
}

} // namespace

TEST(TextFieldMetrics, EmptyTextMeasuresNothingAndDrawsNothing) {
    auto tf = field("");
    EXPECT_EQ(tf->get_textWidth(), 0.0);
    EXPECT_EQ(tf->get_textHeight(), 0.0);
    EXPECT_EQ(tf->get_numLines(), 1);
    EXPECT_EQ(tf->textBitmap(), nullptr);
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(tf->get_width(), 4.0);
    EXPECT_EQ(tf->get_height(), 4.0);
}

TEST(TextFieldMetrics, WidthGrowsWithTheTextAndOneLineIsAscentPlusDescent) {
    auto tf = field("H");
    const double one = tf->get_textWidth();
    tf->set_text("HH");
    const double two = tf->get_textWidth();
    tf->set_text("HHH");
    const double three = tf->get_textWidth();
    EXPECT_GT(one, 0.0);
    EXPECT_GT(two, one);
    EXPECT_GT(three, two);
    EXPECT_EQ(three, Font::byName("Arial")->glyph(16, 0, U'H').advance * 3.0) << "advances, no kerning for H";
    EXPECT_EQ(tf->get_textHeight(), lineHeight("Arial", 16));
    EXPECT_EQ(tf->get_numLines(), 1);
    // Trailing spaces do not count; inner ones do.
    tf->set_text("HHH   ");
    EXPECT_EQ(tf->get_textWidth(), three);
    tf->set_text("H H");
    EXPECT_GT(tf->get_textWidth(), two);
}

TEST(TextFieldMetrics, LinesBreakAtEveryKindOfLineEnd) {
    const int lh = lineHeight("Arial", 16);
    struct Case {
        const char* text;
        int lines;
    };
    for (const Case& c : {Case{"a\nb\nc", 3}, Case{"a\r\nb", 2}, Case{"a\rb\rc\rd", 4}, Case{"a\n", 2},
                          Case{"\n\n", 3}, Case{"abc", 1}}) {
        auto tf = field(c.text);
        EXPECT_EQ(tf->get_numLines(), c.lines) << c.text;
        EXPECT_EQ(tf->get_textHeight(), c.lines * lh) << c.text;
    }
    // The widest line is the text's width.
    auto tf = field("HH\nHHHH\nH");
    EXPECT_EQ(tf->get_textWidth(), field("HHHH")->get_textWidth());
}

TEST(TextFieldMetrics, LeadingAddsToEveryLineAndSizesChangeTheLineHeight) {
    auto tf = field("a\nb\nc");
    TextFormat leading;
    leading.leading = 5;
    tf->setTextFormat(leading);
    EXPECT_EQ(tf->get_textHeight(), 3 * (lineHeight("Arial", 16) + 5));
    // A line takes its tallest font.
    auto mixed = field("small BIG");
    TextFormat big;
    big.size = 40;
    mixed->setTextFormat(big, 6, 9);
    EXPECT_EQ(mixed->get_textHeight(), lineHeight("Arial", 40));
}

TEST(TextFieldWrap, WordsWrapAtTheInnerWidth) {
    auto tf = field("alpha beta gamma delta epsilon");
    const double wide = tf->get_textWidth();
    tf->set_width(wide / 2.0 + 4.0);
    EXPECT_EQ(tf->get_numLines(), 1) << "wrapping is off";
    tf->set_wordWrap(true);
    EXPECT_GE(tf->get_numLines(), 2);
    EXPECT_LE(tf->get_textWidth(), tf->get_width() - 4.0);
    EXPECT_EQ(tf->get_textHeight(), tf->get_numLines() * lineHeight("Arial", 16));
    // Each word fits a line of its own: no line has broken a word.
    tf->set_width(field("epsilon")->get_textWidth() + 4.0);
    EXPECT_EQ(tf->get_numLines(), 5);
    EXPECT_LE(tf->get_textWidth(), tf->get_width() - 4.0);
    // Widening the field again joins the lines.
    tf->set_width(wide + 4.0);
    EXPECT_EQ(tf->get_numLines(), 1);
    EXPECT_EQ(tf->get_textWidth(), wide);
}

TEST(TextFieldWrap, AWordTooLongForALineBreaksBetweenCharacters) {
    auto tf = field("HHHHHHHHHH");
    const double h = Font::byName("Arial")->glyph(16, 0, U'H').advance;
    tf->set_wordWrap(true);
    tf->set_width(3 * h + 4.0);
    EXPECT_EQ(tf->get_numLines(), 4); // 3 + 3 + 3 + 1
    EXPECT_EQ(tf->get_textWidth(), 3 * h);
    // No room at all still shows one character a line.
    tf->set_width(0);
    EXPECT_EQ(tf->get_numLines(), 10);
}

TEST(TextFieldAutoSizeTest, FitsTheBoxToTheTextKeepingItsAnchor) {
    struct Case {
        TextFieldAutoSize mode;
        double anchor; // 0 left edge, 0.5 centre, 1 right edge
    };
    for (const Case& c : {Case{TextFieldAutoSize::LEFT, 0.0}, Case{TextFieldAutoSize::CENTER, 0.5},
                          Case{TextFieldAutoSize::RIGHT, 1.0}}) {
        auto tf = field("Hello there");
        tf->x = 50;
        tf->set_width(300);
        const double anchor = 50 + 300 * c.anchor;
        tf->set_autoSize(c.mode);
        EXPECT_EQ(tf->get_width(), tf->get_textWidth() + 4.0);
        EXPECT_EQ(tf->get_height(), tf->get_textHeight() + 4.0);
        EXPECT_DOUBLE_EQ(tf->x + tf->get_width() * c.anchor, anchor);
        // More text grows the box about the same anchor.
        tf->set_text("Hello there, and more");
        EXPECT_EQ(tf->get_width(), tf->get_textWidth() + 4.0);
        EXPECT_DOUBLE_EQ(tf->x + tf->get_width() * c.anchor, anchor);
    }
    // With wrapping the width stays and only the height follows the text.
    auto wrapped = field("one two three four five six");
    wrapped->set_wordWrap(true);
    wrapped->set_width(60);
    wrapped->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(wrapped->get_width(), 60.0);
    EXPECT_GT(wrapped->get_numLines(), 1);
    EXPECT_EQ(wrapped->get_height(), wrapped->get_textHeight() + 4.0);
    // Turning it off keeps the last size.
    wrapped->set_autoSize(TextFieldAutoSize::NONE);
    wrapped->set_text("one");
    EXPECT_EQ(wrapped->get_width(), 60.0);
    EXPECT_GT(wrapped->get_height(), wrapped->get_textHeight() + 4.0);
}

TEST(TextFieldDrawing, TextStartsInsideTheGutterAndAlignsWithinTheInnerWidth) {
    const auto font = Font::byName("Arial");
    const auto glyph = font->glyph(20, 0, U'H');
    const auto m = font->metrics(20, 0);
    struct Case {
        const char* align;
        double expectedPen; // where the line starts
    };
    const double width = 200;
    const double line = 2.0 * glyph.advance;
    for (const Case& c : {Case{TextFormatAlign::LEFT, 2.0}, Case{TextFormatAlign::RIGHT, width - 2.0 - line},
                          Case{TextFormatAlign::CENTER, 2.0 + std::floor((width - 4.0 - line) / 2.0)},
                          Case{TextFormatAlign::JUSTIFY, 2.0}, Case{"sideways", 2.0}}) {
        auto tf = field("HH", 20);
        tf->set_width(width);
        tf->set_height(60);
        TextFormat align;
        align.align = std::string(c.align);
        tf->setTextFormat(align);
        const auto bitmap = tf->textBitmap();
        ASSERT_NE(bitmap, nullptr);
        const auto ink = inkBox(*bitmap, 128);
        EXPECT_NEAR(ink.left, c.expectedPen + glyph.minX, 1.0) << c.align;
        // The top of an H is its height above the baseline, which is ascent below the gutter.
        EXPECT_NEAR(ink.top, 2 + m.ascent - glyph.maxY, 1.0) << c.align;
        EXPECT_NEAR(ink.bottom, 2 + m.ascent - 1, 1.0) << c.align;
    }
}

TEST(TextFieldDrawing, JustifiedLinesFillTheInnerWidthButNotTheLastOne) {
    auto tf = field("ab cd ef gh ij kl mn op qr st", 16);
    tf->set_wordWrap(true);
    tf->set_width(120);
    tf->set_height(200);
    TextFormat justify;
    justify.align = std::string(TextFormatAlign::JUSTIFY);
    tf->setTextFormat(justify);
    ASSERT_GE(tf->get_numLines(), 2);
    const auto bitmap = tf->textBitmap();
    ASSERT_NE(bitmap, nullptr);
    // The first line's ink ends close to the inner right edge.
    const int lh = lineHeight("Arial", 16);
    int right = -1;
    for (int y = 2; y < 2 + lh; ++y)
        for (int x = 0; x < bitmap->width(); ++x)
            if ((bitmap->getPixel32(x, y) >> 24) > 128) right = std::max(right, x);
    EXPECT_GE(right, 120 - 2 - 4);
    EXPECT_LE(right, 120 - 2);
}

TEST(TextFieldDrawing, PixelsCarryTheTextColourAndCoverageInAlpha) {
    for (std::uint32_t color : {0xFF0000u, 0x00FF00u, 0x2040C0u, 0xFFFFFFu}) {
        // The top byte of a colour is ignored.
        auto tf = field("Kolbo", 32, 0xAB000000u | color);
        const auto bitmap = tf->textBitmap();
        ASSERT_NE(bitmap, nullptr);
        int opaque = 0, partial = 0;
        for (int y = 0; y < bitmap->height(); ++y)
            for (int x = 0; x < bitmap->width(); ++x) {
                const std::uint32_t p = bitmap->getPixel32(x, y);
                if ((p >> 24) == 0) continue;
                ASSERT_EQ(p & 0xFFFFFF, color) << std::hex << p << " at " << x << "," << y;
                ((p >> 24) == 255 ? opaque : partial)++;
            }
        EXPECT_GT(opaque, 50);
        EXPECT_GT(partial, 10) << "anti-aliased edges";
    }
}

TEST(TextFieldDrawing, RangeFormatsColourTheirCharactersOnly) {
    auto tf = field("HHHH", 24, 0xFF0000);
    const double h = Font::byName("Arial")->glyph(24, 0, U'H').advance;
    tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x0000FFu), 1, 3);
    ASSERT_NE(tf->textBitmap(), nullptr);
    const auto colourAt = [&](int column) {
        const auto bitmap = tf->textBitmap();
        const int x = static_cast<int>(2 + column * h + h / 2);
        for (int y = 0; y < bitmap->height(); ++y)
            if ((bitmap->getPixel32(x - 2, y) >> 24) == 255) return bitmap->getPixel32(x - 2, y) & 0xFFFFFF;
        return 0xDEADu;
    };
    EXPECT_EQ(colourAt(0), 0xFF0000u);
    EXPECT_EQ(colourAt(1), 0x0000FFu);
    EXPECT_EQ(colourAt(2), 0x0000FFu);
    EXPECT_EQ(colourAt(3), 0xFF0000u);
    // Ranges are clamped: an end beyond the text runs to its end, −1 too; a start beyond it or an
    // empty range changes nothing.
    const auto version = tf->textBitmap()->version();
    tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x00FF00u), 10, 20);
    tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x00FF00u), 3, 3);
    tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x00FF00u), 3, 1);
    EXPECT_EQ(tf->textBitmap()->version(), version);
    tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x00FF00u), 3, -1);
    EXPECT_EQ(colourAt(3), 0x00FF00u);
    EXPECT_EQ(colourAt(2), 0x0000FFu);
    tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x00FF00u), 2, 100);
    EXPECT_EQ(colourAt(2), 0x00FF00u);
    // A format sets only its own properties: the size stayed.
    EXPECT_EQ(tf->get_textHeight(), lineHeight("Arial", 24));
}

TEST(TextFieldDrawing, BoldItalicAndUnderlineChangeTheGlyphs) {
    auto plain = field("Style", 24);
    auto bold = field("Style", 24);
    bold->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, true));
    EXPECT_GE(bold->get_textWidth(), plain->get_textWidth());
    EXPECT_NE(texttest::inkBox(*bold->textBitmap(), 128).width(), 0);
    auto italic = field("Style", 24);
    italic->setTextFormat(TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true));
    const auto upright = plain->textBitmap(), slanted = italic->textBitmap();
    bool differs = upright->width() != slanted->width();
    for (int y = 0; !differs && y < upright->height(); ++y)
        for (int x = 0; x < upright->width(); ++x)
            if (upright->getPixel32(x, y) != slanted->getPixel32(x, y)) differs = true;
    EXPECT_TRUE(differs);
    // An underline is a bar under the baseline across the underlined run.
    auto underlined = field("Style", 24);
    underlined->setTextFormat(
        TextFormat(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true));
    const auto bitmap = underlined->textBitmap();
    const int baseline = 2 + Font::byName("Arial")->metrics(24, 0).ascent;
    bool bar = false;
    for (int y = baseline; y < bitmap->height(); ++y) {
        int run = 0;
        for (int x = 2; x < 2 + static_cast<int>(underlined->get_textWidth()); ++x)
            if ((bitmap->getPixel32(x, y) >> 24) == 255) ++run;
        if (run == static_cast<int>(underlined->get_textWidth())) bar = true;
    }
    EXPECT_TRUE(bar);
    EXPECT_EQ(underlined->get_textHeight(), plain->get_textHeight());
}

TEST(TextFieldDrawing, TextColourAndTheDefaultFormat) {
    auto tf = field("Hi", 24, 0x123456);
    EXPECT_EQ(tf->get_textColor(), 0x123456u);
    tf->set_textColor(0x00FF00);
    EXPECT_EQ(tf->get_textColor(), 0x00FF00u);
    EXPECT_EQ(tf->textBitmap()->getPixel32(tf->textBitmap()->width() / 2, 0) & 0, 0u);
    const auto ink = inkBox(*tf->textBitmap(), 254);
    EXPECT_EQ(tf->textBitmap()->getPixel32(ink.left, ink.top + ink.height() / 2) & 0xFFFFFF, 0x00FF00u);
    // The default format applies to new text only; its unset properties keep their values.
    tf->set_defaultTextFormat(TextFormat(std::nullopt, 40));
    EXPECT_EQ(tf->get_textHeight(), lineHeight("Arial", 24));
    tf->set_text("Hi");
    EXPECT_EQ(tf->get_textHeight(), lineHeight("Arial", 40));
    const TextFormat d = tf->get_defaultTextFormat();
    EXPECT_EQ(d.font, "Arial");
    EXPECT_EQ(d.color, 0x00FF00u);
    EXPECT_EQ(d.align, "left");
    EXPECT_EQ(d.bold, false);
}

TEST(TextFieldDrawing, TheBitmapIsRebuiltOnlyWhenSomethingChanged) {
    auto tf = field("Steady", 20, 0xFFFFFF);
    const auto first = tf->textBitmap();
    ASSERT_NE(first, nullptr);
    const auto version = first->version();
    // Nothing changed: the same bitmap, the same pixels.
    tf->set_text("Steady");
    tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0xFFFFFFu));
    tf->set_width(tf->get_width());
    EXPECT_EQ(tf->textBitmap(), first);
    EXPECT_EQ(first->version(), version);
    // A new colour repaints the same-sized bitmap in place.
    tf->set_textColor(0xFF00FF);
    EXPECT_EQ(tf->textBitmap(), first);
    EXPECT_NE(first->version(), version);
    // Emptying the text leaves nothing to draw.
    tf->set_text("");
    EXPECT_EQ(tf->textBitmap(), nullptr);
}

// A field re-coloured after drawing must look exactly like one drawn in the new colours at once:
// one colour or several, glyphs that overlap (italic, tight pairs), underlines, and a bitmap that
// was drawn on in between.
TEST(TextFieldDrawing, RecolouredTextMatchesTextDrawnInThatColour) {
    struct Case {
        const char* name;
        std::string text;
        TextFormat style;        // applied to the whole text before either colour
        std::optional<int> rangeEnd; // the second colour covers [0, rangeEnd) only
        bool scribble;           // draw on the bitmap between the two paints
    };
    const TextFormat italic(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
    const TextFormat underlined(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
    const Case cases[] = {
        {"plain", "Wanted: AVA fly\nsecond line", TextFormat(), std::nullopt, false},
        {"overlapping italic", "ffffVAVAfjord", italic, std::nullopt, false},
        {"underlined", "Under lined", underlined, std::nullopt, false},
        {"two colours", "Half and half", TextFormat(), 4, false},
        {"drawn on in between", "Scribbled", TextFormat(), std::nullopt, true},
    };
    const auto paint = [](const Case& c, bool drawInBetween) {
        auto tf = field(c.text, 30, 0xFFFFFF);
        tf->setTextFormat(c.style);
        tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0x102030u));
        if (drawInBetween) {
            const auto drawn = tf->textBitmap();
            if (c.scribble) drawn->setPixel32(3, 3, 0x80123456u);
        }
        tf->setTextFormat(TextFormat(std::nullopt, std::nullopt, 0xF0E0D0u), 0, c.rangeEnd.value_or(-1));
        return tf->textBitmap();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto recoloured = paint(c, true);
        const auto direct = paint(c, false);
        ASSERT_NE(recoloured, nullptr);
        ASSERT_NE(direct, nullptr);
        ASSERT_EQ(recoloured->width(), direct->width());
        ASSERT_EQ(recoloured->height(), direct->height());
        for (int y = 0; y < direct->height(); ++y)
            for (int x = 0; x < direct->width(); ++x)
                ASSERT_EQ(recoloured->getPixel32(x, y), direct->getPixel32(x, y)) << x << "," << y;
    }
}

// One field taken through texts that grow, shrink, vanish and come back, re-coloured and with
// ranges in other fonts, sizes and styles, draws and measures each time as a field made for that
// state alone; its bitmap is redrawn in place rather than replaced while there is text.
TEST(TextFieldDrawing, AFieldRedrawnThroughChangesMatchesAFreshOne) {
    struct Step {
        std::string text;
        std::uint32_t colour;
        std::optional<TextFormat> range; // applied to [0, 3)
    };
    const TextFormat bold(std::nullopt, std::nullopt, 0x00FF00u, true);
    const TextFormat otherFont(std::string(Font::DEFAULT_FONT_NAME), 30, 0x0000FFu);
    const TextFormat underlined(std::nullopt, 11, std::nullopt, std::nullopt, true, true);
    const Step steps[] = {
        {"8", 0xFFFFFF, std::nullopt},        // first drawing
        {"888888", 0xFF0000, std::nullopt},   // wider, another colour
        {"1", 0xFFFFFF, std::nullopt},        // narrower
        {"WAVE 22", 0x00FFFF, bold},          // a bold range
        {"12\n345", 0xFFFFFF, otherFont},     // two lines, a range in another font and size
        {"", 0xFFFFFF, std::nullopt},         // nothing to draw
        {"Back again", 0x808080, underlined}, // drawn again after nothing
        {"Back again", 0xFFFF00, bold},       // a format used before, then dropped
        {"ok", 0xFFFFFF, std::nullopt},       // shorter, one format
    };
    auto kept = field("", 16, 0xFFFFFF);
    std::shared_ptr<BitmapData> previous;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        kept->set_defaultTextFormat(TextFormat(std::nullopt, std::nullopt, step.colour));
        kept->set_text(step.text);
        auto fresh = field(step.text, 16, step.colour);
        if (step.range) {
            kept->setTextFormat(*step.range, 0, 3);
            fresh->setTextFormat(*step.range, 0, 3);
        }
        EXPECT_EQ(kept->get_textWidth(), fresh->get_textWidth());
        EXPECT_EQ(kept->get_textHeight(), fresh->get_textHeight());
        const auto drawn = kept->textBitmap();
        const auto expected = fresh->textBitmap();
        ASSERT_EQ(drawn == nullptr, expected == nullptr);
        if (drawn && previous) {
            EXPECT_EQ(drawn, previous);
        }
        previous = drawn;
        if (!drawn) continue;
        ASSERT_EQ(drawn->width(), expected->width());
        ASSERT_EQ(drawn->height(), expected->height());
        for (int y = 0; y < expected->height(); ++y)
            for (int x = 0; x < expected->width(); ++x)
                ASSERT_EQ(drawn->getPixel32(x, y), expected->getPixel32(x, y)) << x << "," << y;
    }
}

TEST(TextFieldDrawing, PixelsOutsideTheBoxAreCut) {
    auto tf = field("A rather long line of text", 20);
    tf->set_width(50);
    tf->set_height(12);
    const auto bitmap = tf->textBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_LE(bitmap->width(), 50);
    EXPECT_LE(bitmap->height(), 12);
    tf->set_height(0);
    EXPECT_EQ(tf->textBitmap(), nullptr);
}

TEST(TextFieldBadInput, SizesAndBoxesAreClampedAndNothingBreaks) {
    const int normal = lineHeight(Font::DEFAULT_FONT_NAME, 12);
    auto nan = field("x", std::numeric_limits<double>::quiet_NaN(), 0xFFFFFF, Font::DEFAULT_FONT_NAME);
    EXPECT_EQ(nan->get_textHeight(), normal) << "NaN reads as the default size";
    auto huge = field("x", 1e12, 0xFFFFFF, Font::DEFAULT_FONT_NAME);
    EXPECT_EQ(huge->get_textHeight(), lineHeight(Font::DEFAULT_FONT_NAME, 512));
    auto tiny = field("x", -5, 0xFFFFFF, Font::DEFAULT_FONT_NAME);
    EXPECT_EQ(tiny->get_textHeight(), lineHeight(Font::DEFAULT_FONT_NAME, 1));
    huge->set_autoSize(TextFieldAutoSize::LEFT);
    ASSERT_NE(huge->textBitmap(), nullptr);

    auto box = field("box");
    box->set_width(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(box->get_width(), 0.0);
    box->set_height(-3);
    EXPECT_EQ(box->get_height(), 0.0);
    box->set_width(std::numeric_limits<double>::infinity());
    EXPECT_EQ(box->get_width(), 0.0);
    EXPECT_EQ(box->textBitmap(), nullptr);
    // A non-number leading counts as none.
    TextFormat leading;
    leading.leading = std::numeric_limits<double>::quiet_NaN();
    box->setTextFormat(leading);
    EXPECT_EQ(box->get_textHeight(), lineHeight("Arial", 16));

    // Damaged UTF-8, control characters and NUL bytes are laid out, not trusted.
    auto odd = field(std::string("a\xff\xc3(b\0c\x01\td\xe2\x82\xf0\x9f\x98\x80", 16), 16);
    EXPECT_GT(odd->get_textWidth(), 0.0);
    EXPECT_EQ(odd->get_numLines(), 1);
    EXPECT_NE(odd->textBitmap(), nullptr);
    odd->setTextFormat(TextFormat(std::nullopt, 30.0), 2, 3); // inside a damaged sequence
    EXPECT_NE(odd->textBitmap(), nullptr);

    // A very long text in a tiny wrapping box.
    auto many = field(std::string(5000, 'W'), 8);
    many->set_wordWrap(true);
    many->set_width(3);
    EXPECT_EQ(many->get_numLines(), 5000);
    ASSERT_NE(many->textBitmap(), nullptr);
    EXPECT_LE(many->textBitmap()->height(), 100);
}

TEST(TextFieldBadInput, AnUnknownFontDrawsInTheDefaultFontWithOneTrace) {
    TraceCapture traces;
    const std::string name = texttest::freshName("Font Nobody Made");
    auto unknown = field("Fallback", 12, 0xFFFFFF, name.c_str());
    auto fallback = field("Fallback", 12, 0xFFFFFF, Font::DEFAULT_FONT_NAME);
    EXPECT_EQ(unknown->get_textWidth(), fallback->get_textWidth());
    EXPECT_EQ(unknown->get_textHeight(), fallback->get_textHeight());
    unknown->set_text("Again and again");
    unknown->set_width(30);
    unknown->set_wordWrap(true);
    EXPECT_EQ(traces.count(name), 1);
    EXPECT_EQ(traces.lines.size(), 1u);
}

TEST(TextFieldDisplay, BoundsAndHitsAreTheBox) {
    auto tf = field("Hit");
    tf->set_width(80);
    tf->set_height(30);
    tf->x = 10;
    tf->scaleX = 2;
    EXPECT_EQ(tf->get_width(), 80.0) << "the box, before scaling";
    EXPECT_EQ(tf->DisplayObject::get_width(), 160.0) << "the bounds in the parent";
    const auto bounds = tf->getBounds(nullptr);
    EXPECT_EQ(bounds.width, 80.0);
    EXPECT_EQ(bounds.height, 30.0);
    EXPECT_TRUE(tf->hitTestSelf(79, 29));
    EXPECT_FALSE(tf->hitTestSelf(80, 5));
    EXPECT_FALSE(tf->hitTestSelf(-1, 5));
    EXPECT_EQ(tf->className(), "TextField");
}

// A field given room for a counter's longest text draws every count exactly as a field made for
// that count alone, and keeps painting into the same pixel memory as the count grows digit by
// digit, vanishes and comes back.
TEST(TextFieldDrawing, ARoomyFieldDrawsGrowingCountsAsFreshOnesInTheSameMemory) {
    const std::string counts[] = {"0", "9", "10", "99", "100", "4711", "99999", "", "123456", "-2147483648", "7"};
    for (const char* align : {TextFormatAlign::RIGHT, TextFormatAlign::LEFT, TextFormatAlign::CENTER}) {
        SCOPED_TRACE(align);
        const auto make = [&](const std::string& text) {
            auto tf = std::make_shared<TextField>();
            tf->set_defaultTextFormat(TextFormat(std::string("Arial"), 32, 0xFFFFFFu, std::nullopt, std::nullopt,
                                                 std::nullopt, std::nullopt, std::nullopt, std::string(align)));
            tf->set_text(text);
            tf->set_width(214);
            tf->set_height(48);
            return tf;
        };
        auto roomy = make("00");
        roomy->reserveText(11);
        std::shared_ptr<BitmapData> bitmap;
        const std::uint32_t* memory = nullptr;
        for (const std::string& count : counts) {
            SCOPED_TRACE(count);
            roomy->set_text(count);
            const auto drawn = roomy->textBitmap();
            const auto expected = make(count)->textBitmap();
            ASSERT_EQ(drawn == nullptr, expected == nullptr);
            if (!drawn) continue;
            if (bitmap) {
                EXPECT_EQ(drawn, bitmap);
                EXPECT_EQ(drawn->pixels(), memory);
            }
            bitmap = drawn;
            memory = drawn->pixels();
            ASSERT_EQ(drawn->width(), expected->width());
            ASSERT_EQ(drawn->height(), expected->height());
            for (int y = 0; y < expected->height(); ++y)
                for (int x = 0; x < expected->width(); ++x)
                    ASSERT_EQ(drawn->getPixel32(x, y), expected->getPixel32(x, y)) << x << "," << y;
        }
    }
}
