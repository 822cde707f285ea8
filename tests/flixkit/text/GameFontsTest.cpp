// The fonts the game's texts name resolve to real faces that hold every character those texts use
// and fit the fields the screens give them; a contact sheet of each face at the game's sizes goes to
// the test output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flixkit/SpriteTestSupport.h"
#include "flixkit/text/FlxText.h"
#include "platform/assets/Assets.h"
#include "platform/text/Font.h"
#include "support/TestPaths.h"

namespace gamefontstest {

struct GameFont {
    const char* path;
    const char* characters;
    std::vector<int> sizes;
};

const std::string PRINTABLE = [] {
    std::string s;
    for (char c = ' '; c <= '~'; ++c) s += c;
    return s;
}();

const GameFont FONTS[] = {
    {"assets/fonts/TextFont.ttf", PRINTABLE.c_str(), {28, 32, 36, 60, 72}},
    {"assets/fonts/MicroFont.ttf", "0123456789-", {24}},
    {"assets/fonts/ValdromeFont.ttf", "0123456789", {32}},
};

class GameFontsTest : public spritetest::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // The staged game assets next to the test program.
        platform::Assets::init(std::filesystem::current_path() / "assets/manifest.json");
        platform::Font::installAssetLoader();
    }
    static double advance(const platform::Font& font, int size, const std::string& text) {
        double sum = 0;
        for (const char c : text) sum += font.glyph(size, 0, static_cast<unsigned char>(c)).advance;
        return sum;
    }
};

TEST_F(GameFontsTest, EveryFaceHoldsItsCharacters) {
    for (const GameFont& f : FONTS) {
        const auto font = platform::Assets::getFont(f.path);
        ASSERT_TRUE(font) << f.path;
        EXPECT_NE(font->fontName(), platform::Font::DEFAULT_FONT_NAME);
        for (const char* c = f.characters; *c; ++c)
            EXPECT_TRUE(font->hasGlyph(static_cast<unsigned char>(*c))) << f.path << " lacks '" << *c << "'";
    }
    for (const char* family : {platform::Font::DEFAULT_FONT_NAME, "Arial"}) {
        const auto font = platform::Font::byName(family);
        ASSERT_TRUE(font) << family;
        for (const char c : PRINTABLE) EXPECT_TRUE(font->hasGlyph(static_cast<unsigned char>(c))) << family << c;
    }
}

TEST_F(GameFontsTest, WidthsFitTheScreensFields) {
    const auto text = platform::Assets::getFont("assets/fonts/TextFont.ttf");
    const auto micro = platform::Assets::getFont("assets/fonts/MicroFont.ttf");
    const auto score = platform::Assets::getFont("assets/fonts/ValdromeFont.ttf");
    ASSERT_TRUE(text && micro && score);
    // "PRESS ENTER TO SKIP" at 60 starts at x 225: centred, it spans about 0.5 em per character.
    const std::string skip = "PRESS ENTER TO SKIP";
    const double em = advance(*text, 60, skip) / static_cast<double>(skip.size()) / 60;
    EXPECT_GT(em, 0.44);
    EXPECT_LT(em, 0.56);
    EXPECT_LT(advance(*text, 60, "/"), advance(*text, 60, "M"));
    // Three small digits at 24 inside a 60-pixel field (56 inside its gutters), two lives at 32 in 70.
    EXPECT_LE(advance(*micro, 24, "000"), 56);
    EXPECT_LE(advance(*score, 32, "99"), 66);
}

TEST_F(GameFontsTest, ContactSheet) {
    auto sheet = std::make_shared<platform::BitmapData>(1024, 900, true, 0xFF202830u);
    double y = 4;
    for (const GameFont& f : FONTS) {
        for (const int size : f.sizes) {
            const std::string sample = std::string(f.path).find("Text") != std::string::npos
                                           ? "GAME PAUSED  Wave 3 / 10  $1,250!"
                                           : "0123456789";
            auto line = std::make_shared<flixkit::FlxText>(0, 0, 0, sample, size);
            line->setFormat(std::string(f.path), size, 0xFFFFFF, std::nullopt, flixkit::FlxText::BORDER_SHADOW, 0);
            line->set_borderSize(size >= 60 ? 4 : 2);
            line->draw();
            const auto pixels = line->get_pixels();
            ASSERT_TRUE(pixels);
            sheet->copyPixels(pixels, platform::Rectangle(0, 0, pixels->width(), pixels->height()),
                              platform::Point(4, y), nullptr, nullptr, true);
            y += pixels->height() + 2;
            if (y > 880) break;
        }
    }
    // The engine's two built-in families: the default text font at its usual sizes, then "Arial".
    for (const int size : {8, 16, 24}) {
        auto line = std::make_shared<flixkit::FlxText>(0, 0, 0, "VOLUME  Default font 0123456789 /!?", size);
        if (size == 24) line->set_systemFont("Arial");
        line->draw();
        const auto pixels = line->get_pixels();
        ASSERT_TRUE(pixels);
        sheet->copyPixels(pixels, platform::Rectangle(0, 0, pixels->width(), pixels->height()),
                          platform::Point(4, y), nullptr, nullptr, true);
        y += pixels->height() + 2;
    }
    const auto out = testsupport::outputDir() / "fonts-contact-sheet.png";
    sheet->savePNG(out.string());
    EXPECT_TRUE(std::filesystem::exists(out));
}

} // namespace gamefontstest
