/*
 * Checks a bitmap font sprite that cuts glyph cells from a grid image, filters and lays out its
 * text, and draws one quad per visible character. The fixture builds a synthetic font image in
 * which each cell carries a distinct opaque colour, so a single pixel identifies a cell. It also
 * reads the placed x positions back out of the font's point list. Tests cover filtering, single-
 * and multi-line layout with alignment, drawing and release of the shared font set, and a real
 * image asset.
 */
#include "flixkit/addons/text/FlxBitmapFont.h"

#include <gtest/gtest.h>

#include "flixkit/SpriteTestSupport.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "support/TestPaths.h"

namespace bitmapfonttest {

using flixkit::FlxBitmapFont;

class FlxBitmapFontTest : public spritetest::SpriteTest {
protected:
    // A font image of 8 × 8 cells, 10 to a row, no spacing; each cell a different colour.
    static flixkit::Ref<FlxBitmapFont> font(const std::string& chars, int cell = 8) {
        // Rows round up: 37 characters give (37 + 9) / 10 = 4 rows.
        const int rows = static_cast<int>(chars.size() + 9) / 10;
        auto image = std::make_shared<platform::BitmapData>(10 * cell, rows * cell, true, 0);
        // Cell i gets colour 0xFF000000 | (i + 1), so even the first cell differs from the
        // transparent background; the second cell reads 0xFF000002.
        for (std::size_t i = 0; i < chars.size(); ++i)
            image->fillRect(platform::Rectangle((i % 10) * cell, (i / 10) * cell, cell, cell),
                            0xFF000000u | static_cast<std::uint32_t>(i + 1));
        return std::make_shared<FlxBitmapFont>(image, cell, cell, chars, 10);
    }
    // x of every placed character.
    static std::vector<double> xs(const FlxBitmapFont& f) {
        std::vector<double> out;
        // Points come in groups of three; the second value of each is taken as the character's x
        // and shifted by the origin's x. The i + 2 bound skips a trailing incomplete group.
        for (std::size_t i = 0; i + 2 < f._points.size(); i += 3) out.push_back(f._points[i + 1] + f.origin->x);
        return out;
    }
};

TEST_F(FlxBitmapFontTest, FiltersAndUpperCasesTheText) {
    auto f = font(FlxBitmapFont::TEXT_SET10);
    f->set_text("Ab 1");
    EXPECT_EQ(f->get_text(), "AB ");
    // With the sixth argument true, the lower-case b is dropped rather than upper-cased, while the
    // space stays.
    f->setText("Ab 1", false, 0, 0, "left", true);
    EXPECT_EQ(f->get_text(), "A ");
    f->set_text("A\nB");
    EXPECT_EQ(f->get_text(), "AB"); // single line: the line feed goes

    // A character twice in the grid uses its later cell.
    auto twice = font("ABA");
    // A sits at indices 0 and 2, and index 2 lies at x = 2 × 8 = 16.
    EXPECT_EQ(twice->_grabData['A']->x, 16);
}

TEST_F(FlxBitmapFontTest, SingleLineLayoutAndAlignment) {
    auto f = font(FlxBitmapFont::TEXT_SET10);
    f->setText("ABCDE", false, 2);
    // Five characters of 8 pixels plus 2 spacing each give 5 × 10 = 50, so the spacing is counted
    // after the last character too.
    EXPECT_EQ(f->_textWidth, 50);
    EXPECT_EQ(f->get_width(), 50);
    EXPECT_EQ(xs(*f), (std::vector<double>{0, 10, 20, 30, 40}));

    f->setFixedWidth(80, FlxBitmapFont::ALIGN_CENTER);
    f->set_text("EDCBA");
    EXPECT_EQ(xs(*f).front(), 16); // floor(40 - 25) + floor(1)

    f->setFixedWidth(20, FlxBitmapFont::ALIGN_RIGHT);
    f->set_text("ABCDE");
    // 50 pixels of text right-aligned in 20 must start left of 0.
    EXPECT_LT(xs(*f).front(), 0);
    // Multi-line layout starts at 0 and places characters at 0, 10 and 20, stopping after the one
    // that crosses the 20-pixel width.
    f->multiLine = true;
    f->set_text("EDCBA");
    EXPECT_EQ(xs(*f).front(), 0);
    EXPECT_EQ(xs(*f).size(), 3u); // the character that passes the fixed width is the last
}

TEST_F(FlxBitmapFontTest, MultiLineHeightAndSettingsWithoutText) {
    auto f = font(FlxBitmapFont::TEXT_SET10);
    f->setText("AB\nC", true, 0, 3);
    // Two 8-pixel lines with 3 pixels between make 8 + 3 + 8 = 19; the widest line, AB, is 16.
    EXPECT_EQ(f->_textHeight, 19);
    EXPECT_EQ(f->_textWidth, 16);
    const auto before = f->_points;
    // Empty text stores the new spacing but keeps the previous layout.
    f->setText("", true, 5, 3);
    EXPECT_EQ(f->customSpacingX, 5);
    EXPECT_EQ(f->_points, before);
    f->setText("AB\nC", true, 6, 3); // the same text: settings only
    EXPECT_EQ(f->_points, before);
}

TEST_F(FlxBitmapFontTest, DrawsOneQuadPerCharacterAtTheCellsTopLeft) {
    auto f = font(FlxBitmapFont::TEXT_SET10);
    f->setText("A B");
    f->set_x(100);
    f->set_y(40);
    f->draw();
    const auto q = quad(*camera);
    // Each quad takes eight values, so A and B give 16.
    ASSERT_EQ(q.size(), 16u); // the space draws nothing
    EXPECT_EQ(q[0], 100);
    EXPECT_EQ(q[1], 40);
    EXPECT_EQ(q[2], f->_charFrameIDs['A']);
    // B's quad starts after A's 8 pixels and the space's 8: 100 + 16.
    EXPECT_EQ(q[8], 116);
    const auto& sheet = f->_fontSet->get_tilesheet()->tileSheet;
    // Entry 10 is B's tile id; its rect at x 8 is the grid's second cell, which matches B's colour
    // 0xFF000002 read below.
    EXPECT_EQ(sheet->getTileRect(static_cast<int>(q[10])).x, 8);

    const auto cell = f->getCharacterAsBitmapData("B");
    EXPECT_EQ(cell->getPixel32(3, 3), 0xFF000002u);
    EXPECT_EQ(f->getCharacter(" ")->get_pixels()->getPixel32(3, 3), 0u);

    const auto entry = f->_fontSet;
    const int uses = entry->useCount;
    f->destroy();
    // Destroying releases two uses of the shared font set entry, and the following draw runs on
    // the destroyed font.
    EXPECT_EQ(entry->useCount, uses - 2);
    f->draw();
}

TEST_F(FlxBitmapFontTest, TheGamesBlockFontLaysOutItsAdvances) {
    const auto image =
        platform::BitmapData::fromFile((testsupport::sourceDir() / "assets/fonts/BlockFont.png").string());
    ASSERT_TRUE(image);
    auto f = std::make_shared<FlxBitmapFont>(image, 62, 64, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.", 10, 2, 2);
    f->setText("N. AB", false, 4, 2);
    // Each advance is 62 + 4 = 66: N at 0, the period at 66, the space reserving 132 without a
    // point, then A at 198 and B at 264.
    EXPECT_EQ(xs(*f), (std::vector<double>{0, 66, 198, 264}));
}

} // namespace bitmapfonttest
