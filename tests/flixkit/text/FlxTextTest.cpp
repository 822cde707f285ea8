/*
 * Checks how FlxText renders into its bitmap. Text, colour and border setters mark it dirty only
 * on a real change. draw() then re-renders a dirty text into pixels sized from the text field,
 * with room for border, filter and alignment. The two pixel helpers scan a rendered bitmap for ink
 * columns and exact opaque colours. The border, shadow and format tests compare a styled rendering
 * against a plain rendering of the same string.
 */
#include "flixkit/text/FlxText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixkit/SpriteTestSupport.h"

namespace texttest {

using flixkit::FlxText;
using flixkit::FlxTextFormat;

class FlxTextTest : public spritetest::SpriteTest {
protected:
    // The leftmost and rightmost columns holding any visible pixel.
    static std::pair<int, int> inkColumns(const platform::BitmapData& b) {
        // lo starts past the right edge and hi at -1, so a bitmap with no pixel above alpha 0x80
        // yields (width, -1).
        int lo = b.width(), hi = -1;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if ((b.getPixel32(x, y) >> 24) > 0x80) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
    static bool anyPixel(const platform::BitmapData& b, std::uint32_t rgb) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const auto p = b.getPixel32(x, y);
                // Only fully opaque pixels count, so edge pixels blended between two colours never
                // match.
                if ((p >> 24) == 0xFF && (p & 0xFFFFFF) == rgb) return true;
            }
        return false;
    }
};

TEST_F(FlxTextTest, EmptyTextStartsAsOnePixelAndGrowsToTheTextAtTheNextRender) {
    // An empty text gets a 1 × 1 bitmap cached under "text". Each further one gets a key with a
    // number appended, here "text0".
    auto text = std::make_shared<FlxText>(0, 0, 0, "");
    ASSERT_TRUE(text->get_pixels());
    EXPECT_EQ(text->get_pixels()->width(), 1);
    EXPECT_EQ(text->get_pixels()->height(), 1);
    EXPECT_EQ(text->cachedGraphics->key, "text");
    auto second = std::make_shared<FlxText>(0, 0, 0, "");
    EXPECT_EQ(second->cachedGraphics->key, "text0");

    // set_text only marks the text dirty. The bitmap is resized at draw(), to the field width and
    // the text height plus 4.
    text->set_text("Hello");
    EXPECT_TRUE(text->dirty);
    text->draw();
    EXPECT_FALSE(text->dirty);
    const auto field = text->get_textField();
    EXPECT_EQ(text->get_pixels()->width(), static_cast<int>(field->get_width()));
    EXPECT_EQ(text->get_pixels()->height(), static_cast<int>(field->get_textHeight() + 4));
    EXPECT_EQ(text->get_width(), text->get_pixels()->width());
    EXPECT_TRUE(text->get_autoSize());
    EXPECT_FALSE(text->get_wordWrap());
}

TEST_F(FlxTextTest, FixedFieldWidthKeepsTheBitmapWidth) {
    // A field width of 200 fixes the bitmap width whatever the text length.
    auto text = std::make_shared<FlxText>(0, 0, 200, "a rather long line of text for the field", 8);
    EXPECT_EQ(text->get_pixels()->width(), 200);
    text->set_text("x");
    text->draw();
    EXPECT_EQ(text->get_pixels()->width(), 200);

    auto autoText = std::make_shared<FlxText>(0, 0, 0, "abc");
    // Setting a width later on an auto-sized text leaves autoSize on and wordWrap off.
    autoText->set_fieldWidth(120);
    EXPECT_TRUE(autoText->get_autoSize());
    EXPECT_FALSE(autoText->get_wordWrap());
}

TEST_F(FlxTextTest, SettersMarkDirtyOnlyOnRealChanges) {
    auto text = std::make_shared<FlxText>(0, 0, 0, "same");
    EXPECT_FALSE(text->dirty);
    text->set_text("same");
    EXPECT_FALSE(text->dirty);
    text->set_color(0xFFFFFFFFu); // the top byte is dropped: the colour is unchanged
    EXPECT_FALSE(text->dirty);
    text->set_borderColor(0xFF0000);
    EXPECT_FALSE(text->dirty); // no border style yet
    text->set_borderStyle(FlxText::BORDER_OUTLINE);
    EXPECT_TRUE(text->dirty);
    text->draw();
    // The quality 7 is clamped to 1, and unlike the border style it does not mark the text dirty.
    text->set_borderQuality(7);
    EXPECT_EQ(text->borderQuality, 1);
    EXPECT_FALSE(text->dirty);
    text->set_color(0x12345678u);
    // Only the low 24 bits are kept: 0x12345678 becomes 0x345678.
    EXPECT_EQ(text->color, 0x345678u);
    EXPECT_TRUE(text->dirty);
    // Unknown alignment names and a missing one both map to "left".
    EXPECT_EQ(FlxText::convertTextAlignmentFromString("middle"), "left");
    EXPECT_EQ(FlxText::convertTextAlignmentFromString(std::nullopt), "left");
}

TEST_F(FlxTextTest, ShadowTrailsDownRightInTheBorderColour) {
    auto text = std::make_shared<FlxText>(0, 0, 0, "II", 16);
    // The arguments are size 16, white text, shadow style and a blue border colour; borderSize 3
    // then sets how far the shadow trails.
    text->setFormat(std::nullopt, 16, 0xFFFFFF, std::nullopt, FlxText::BORDER_SHADOW, 0x0000FF);
    text->set_borderSize(3);
    text->draw();
    const auto& b = *text->get_pixels();
    EXPECT_TRUE(anyPixel(b, 0xFFFFFF));
    EXPECT_TRUE(anyPixel(b, 0x0000FF));
    // The blue copies lie right of the white text's rightmost ink.
    auto plain = std::make_shared<FlxText>(0, 0, 0, "II", 16);
    plain->draw();
    // The shadow only adds ink to the right, so the rightmost ink column moves right while the
    // leftmost stays where it was.
    EXPECT_GT(inkColumns(b).second, inkColumns(*plain->get_pixels()).second);
    EXPECT_EQ(inkColumns(b).first, inkColumns(*plain->get_pixels()).first);
}

TEST_F(FlxTextTest, OutlineSurroundsTheText) {
    auto text = std::make_shared<FlxText>(0, 0, 0, "II", 16);
    auto plain = std::make_shared<FlxText>(0, 0, 0, "II", 16);
    text->setBorderStyle(FlxText::BORDER_OUTLINE, 0xFF0000, 2);
    text->draw();
    plain->draw();
    const auto outlined = inkColumns(*text->get_pixels());
    const auto bare = inkColumns(*plain->get_pixels());
    // A 2-pixel outline widens the ink by exactly 2 columns on each side.
    EXPECT_EQ(outlined.first, bare.first - 2);
    EXPECT_EQ(outlined.second, bare.second + 2);
    EXPECT_TRUE(anyPixel(*text->get_pixels(), 0xFF0000));
}

TEST_F(FlxTextTest, RangeFormatsColourTheirCharactersOnly) {
    auto text = std::make_shared<FlxText>(0, 0, 0, "IIII", 16);
    auto red = std::make_shared<FlxTextFormat>(0xFFFF0000u, true);
    // On "IIII", the format from 2 to 4 covers the last two characters, so red appears only right
    // of the middle.
    text->addFormat(red, 2, 4);
    text->draw();
    const auto& b = *text->get_pixels();
    const int mid = b.width() / 2;
    bool leftRed = false, rightRed = false, leftWhite = false;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const auto p = b.getPixel32(x, y);
            if ((p >> 24) != 0xFF) continue;
            if ((p & 0xFFFFFF) == 0xFF0000) (x < mid ? leftRed : rightRed) = true;
            if ((p & 0xFFFFFF) == 0xFFFFFF && x < mid) leftWhite = true;
        }
    EXPECT_TRUE(rightRed);
    EXPECT_FALSE(leftRed);
    EXPECT_TRUE(leftWhite);

    // A format starting past the end of the text is ignored, and so is every one after it.
    text->set_text("II");
    // With the text shortened to "II", the format's start of 2 no longer lies inside the text, so
    // nothing is red.
    text->draw();
    EXPECT_FALSE(anyPixel(*text->get_pixels(), 0xFF0000));
}

TEST_F(FlxTextTest, FiltersWidenTheBitmap) {
    auto text = std::make_shared<FlxText>(0, 0, 100, "text");
    const int h = text->get_pixels()->height();
    // The filter adds 10 to the width and 6 to the height. The text is then drawn shifted by half
    // of each, 5 and 3, so the padding is even on both sides.
    text->addFilter(std::make_shared<flixkit::BitmapFilter>(), 10, 6);
    text->draw();
    EXPECT_EQ(text->get_pixels()->width(), 110);
    EXPECT_EQ(text->get_pixels()->height(), h + 6);
    EXPECT_DOUBLE_EQ(text->_matrix.tx, 5);
    EXPECT_DOUBLE_EQ(text->_matrix.ty, 3);
}

TEST_F(FlxTextTest, CentredSingleLineLandsOnAWholePixel) {
    auto text = std::make_shared<FlxText>(0, 0, 101, "odd");
    text->set_alignment("center");
    text->draw();
    const double shift = text->_matrix.tx;
    EXPECT_EQ(shift, std::floor(shift));
    // The offset is floored: (101 − textWidth)/2 is taken down to a whole pixel.
    EXPECT_EQ(shift, std::floor((101 - text->get_textField()->get_textWidth()) * 0.5));
    EXPECT_EQ(text->get_alignment(), "center");
}

TEST_F(FlxTextTest, DestroyedTextIsHarmless) {
    auto text = std::make_shared<FlxText>(0, 0, 0, "bye");
    // destroy() may be called twice. After it, get_text is empty, and set_text, calcFrame and draw
    // must still run without failing.
    text->destroy();
    text->destroy();
    EXPECT_EQ(text->get_text(), "");
    text->set_text("again");
    text->calcFrame(true);
    text->draw();
    EXPECT_FALSE(text->shadowOffset);
}

} // namespace texttest
