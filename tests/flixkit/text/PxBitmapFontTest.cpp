/*
 * Checks PxBitmapFont's two loaders and its metrics. loadPixelizer finds glyph boxes on a sheet
 * and clears its background to transparent. loadAngelCode reads glyphs from an XML description,
 * and setGlyph adds them from code. Each font caches its sheet in FlxG::bitmap under "font", then
 * "font0" and so on. TearDown clears the static font storage so stored fonts and their cache
 * entries do not outlive a test. Metrics outside ±16384 pixels and numbers past 32 bits are
 * skipped with a trace, and width sums saturate instead of wrapping.
 */
#include "flixkit/text/pxText/PxBitmapFont.h"

#include <gtest/gtest.h>

#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "platform/xml/Xml.h"

namespace pxfonttest {

using flixkit::PxBitmapFont;

class PxBitmapFontTest : public graphicstest::GraphicsTest {
protected:
    void TearDown() override {
        // Storage is cleared before the base TearDown, while the bitmap cache it empties still
        // exists.
        PxBitmapFont::clearStorage();
        GraphicsTest::TearDown();
    }
    // Magenta background, two 5 × 7 boxes at (1, 1) and (7, 1).
    static std::shared_ptr<platform::BitmapData> sheet() {
        auto b = std::make_shared<platform::BitmapData>(13, 9, true, 0xFFFF00FFu);
        b->fillRect(platform::Rectangle(1, 1, 5, 7), 0xFF00FF00u);
        b->fillRect(platform::Rectangle(7, 1, 5, 7), 0xFF00FF00u);
        return b;
    }
    static platform::Rectangle rectOf(const PxBitmapFont& f, std::int32_t code) {
        // The tile rectangle comes from the glyph's tileID in the font's cached tile sheet; at()
        // throws when the code has no glyph.
        const auto& s = f.cachedGraphics->get_tilesheet()->tileSheet;
        return s->getTileRect(f._glyphs->at(code).tileID);
    }
};

TEST_F(PxBitmapFontTest, PixelizerSheetGlyphs) {
    auto image = sheet();
    auto font = std::make_shared<PxBitmapFont>();
    font->loadPixelizer(image, "AB");
    ASSERT_EQ(font->_glyphs->size(), 2u);
    EXPECT_EQ(rectOf(*font, 'A'), platform::Rectangle(1, 1, 5, 7));
    EXPECT_EQ(rectOf(*font, 'B'), platform::Rectangle(7, 1, 5, 7));
    EXPECT_EQ(font->_glyphs->at('B').xadvance, 5);
    EXPECT_EQ(font->getFontHeight(), 7);
    // The background is cleared in the caller's bitmap itself, so the magenta corner now reads 0.
    EXPECT_EQ(image->getPixel32(0, 0), 0u);
    EXPECT_EQ(font->cachedGraphics->key, "font");

    auto second = std::make_shared<PxBitmapFont>();
    second->loadPixelizer(sheet(), "AB");
    EXPECT_EQ(second->cachedGraphics->key, "font0");

    // A box wider below its top row keeps its top-row width.
    auto wide = std::make_shared<platform::BitmapData>(12, 6, true, 0xFF000000u);
    // The box has a top row 3 wide, then three rows 8 wide below it.
    wide->fillRect(platform::Rectangle(1, 1, 3, 1), 0xFFFFFFFFu);
    wide->fillRect(platform::Rectangle(1, 2, 8, 3), 0xFFFFFFFFu);
    auto cut = std::make_shared<PxBitmapFont>();
    cut->loadPixelizer(wide, "X");
    // The glyph keeps the top row's width of 3, and its height of 4 spans rows 1 to 4.
    EXPECT_EQ(rectOf(*cut, 'X'), platform::Rectangle(1, 1, 3, 4));

    auto none = std::make_shared<PxBitmapFont>();
    // With no image there are no pixels, and any text measures 0.
    none->loadPixelizer(nullptr, "A");
    EXPECT_EQ(none->get_pixels(), nullptr);
    EXPECT_EQ(none->getTextWidth("A"), 0);
}

TEST_F(PxBitmapFontTest, WidthsAndRenderRecords) {
    auto font = std::make_shared<PxBitmapFont>();
    auto image = std::make_shared<platform::BitmapData>(20, 10, true, 0);
    font->loadPixelizer(image, "");
    auto sheetData = font->cachedGraphics->get_tilesheet();
    font->setGlyph(sheetData, 'a', platform::Rectangle(0, 0, 5, 5), 0, 0, 5);
    font->setGlyph(sheetData, 'b', platform::Rectangle(5, 0, 6, 5), 0, 0, 6);
    // Spacing 2 is added only between glyphs: 5 + 2 + 6 = 13. A single glyph with spacing 9 still
    // measures 5.
    EXPECT_EQ(font->getTextWidth("ab", 2, 1), 13);
    EXPECT_EQ(font->getTextWidth("ab", 2, 1.5), 19);
    EXPECT_EQ(font->getTextWidth(""), 0);
    EXPECT_EQ(font->getTextWidth("a", 9), 5);

    std::vector<double> records;
    // "?" has no glyph in this font.
    font->render(records, "a?", 0xFFFFFF, 0xFF0000, 1, 10, 20, 1, 1);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[1], 10);
    EXPECT_EQ(records[3], 1);
    EXPECT_EQ(records[4], 0);
    EXPECT_EQ(font->_point->x, 16);
}

TEST_F(PxBitmapFontTest, AngelCodeDescription) {
    const auto doc = platform::XmlDocument::parse(
        "<font><info face='x'/><chars count='3'>"
        "<char id='65' x='0' y='0' width='10' height='12' xoffset='3' yoffset='2' xadvance='8'/>"
        "<char id='32' x='10' y='0' width='1' height='1' xoffset='0' yoffset='12' xadvance='4'/>"
        "<char id='66' x='12' y='0' width='nope' height='12' xadvance='7'/>"
        "</chars></font>");
    ASSERT_TRUE(doc);
    auto font = std::make_shared<PxBitmapFont>();
    font->loadAngelCode(std::make_shared<platform::BitmapData>(32, 16, true, 0), doc->root());
    ASSERT_EQ(font->_glyphs->size(), 3u);
    // The XML gives A an advance of 8 and an xoffset of 3, yet the font reports 10 and 0.
    EXPECT_EQ(font->_glyphs->at('A').xadvance, 10);
    EXPECT_EQ(font->_glyphs->at('A').xoffset, 0);
    EXPECT_EQ(font->_glyphs->at(' ').yoffset, 1);
    // The width "nope" does not stop B from loading; it reads as 0.
    EXPECT_EQ(rectOf(*font, 'B').width, 0);
    // _glyphString lists the loaded characters in XML order.
    EXPECT_EQ(font->_glyphString, "A B");

    auto empty = std::make_shared<PxBitmapFont>();
    empty->loadAngelCode(nullptr, doc->root());
    EXPECT_EQ(empty->get_pixels(), nullptr);
}

TEST_F(PxBitmapFontTest, HostileMetricsAreSkippedAndSumsSaturate) {
    graphicstest::TraceCapture traces;
    const auto doc = platform::XmlDocument::parse(
        "<font><chars>"
        "<char id='65' x='0' y='0' width='2147483647' height='4' xadvance='4'/>"
        "<char id='66' x='0' y='0' width='4' height='4' yoffset='2147483647' xadvance='4'/>"
        "<char id='67' x='0' y='0' width='4' height='4' xadvance='-16385'/>"
        "<char id='68' x='0' y='0' width='4' height='4' xadvance='16384'/>"
        // Numbers past 32 bits that would wrap to fitting ones: 2^32 + 4 and 2^32 + 69.
        "<char id='69' x='0' y='0' width='4294967300' height='4' xadvance='4'/>"
        "<char id='4294967365' x='0' y='0' width='4' height='4' xadvance='4'/>"
        "</chars></font>");
    ASSERT_TRUE(doc);
    auto font = std::make_shared<PxBitmapFont>();
    font->loadAngelCode(std::make_shared<platform::BitmapData>(32, 16, true, 0), doc->root());
    // Only D survives. A's width, B's yoffset and C's advance of −16385 fall outside ±16384, while
    // D's 16384 is on the inclusive edge. 69's width and the id 4294967365 are refused rather than
    // wrapped to small numbers.
    EXPECT_EQ(font->_glyphString, "D");
    EXPECT_TRUE(traces.contains("[PxBitmapFont] Skipping the glyph of character 65: its metrics lie outside "
                                "-16384 to 16384 pixels"));
    EXPECT_TRUE(traces.contains("character 66"));
    EXPECT_TRUE(traces.contains("character 67"));
    EXPECT_TRUE(traces.contains("character 69: its metrics"));
    EXPECT_TRUE(
        traces.contains("[PxBitmapFont] Skipping the glyph of character \"4294967365\": the number is "
                        "outside the 32-bit range"));
    // Two D advances: 16384 × 2 = 32768.
    EXPECT_EQ(font->getTextWidth("DD"), 32768);

    // Metrics set by code: sums past the 32-bit range saturate instead of wrapping.
    const auto sheetData = font->cachedGraphics->get_tilesheet();
    // The last two numbers are INT32_MAX, and the font height then reads INT32_MAX.
    font->setGlyph(sheetData, 'W', platform::Rectangle(0, 0, 4, 4), 0, INT32_MAX, INT32_MAX);
    EXPECT_EQ(font->getFontHeight(), INT32_MAX);
    const struct {
        const char* text;
        std::int32_t spacing;
        std::int32_t width;
    } cases[] = {{"WW", 0, INT32_MAX},
                 {"W", 5, INT32_MAX},
                 {"WD", 1, INT32_MAX},
                 {"???", INT32_MIN, INT32_MIN},
                 {"DD", -1, 32767}};
    for (const auto& c : cases) EXPECT_EQ(font->getTextWidth(c.text, c.spacing), c.width) << c.text;
}

TEST_F(PxBitmapFontTest, StoreFetchAndClear) {
    EXPECT_EQ(PxBitmapFont::fetch("never"), nullptr);
    auto font = std::make_shared<PxBitmapFont>();
    font->loadPixelizer(sheet(), "AB");
    const auto entry = font->cachedGraphics;
    PxBitmapFont::store("f", font);
    EXPECT_EQ(PxBitmapFont::fetch("f"), font);
    // Clearing storage also destroys the stored font: its glyphs and cachedGraphics are gone, and
    // "font" is removed from the bitmap cache.
    PxBitmapFont::clearStorage();
    EXPECT_EQ(PxBitmapFont::fetch("f"), nullptr);
    EXPECT_FALSE(font->_glyphs);
    EXPECT_EQ(font->cachedGraphics, nullptr);
    EXPECT_FALSE(flixkit::FlxG::bitmap->checkCache("font"));
}

} // namespace pxfonttest
