// Fonts: the compiled-in families, asset fonts, look-up by name with its fallback, glyphs and
// the SDL_ttf life cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/text/Font.h"
#include "platform/text/TextTestSupport.h"

using platform::Assets;
using platform::Font;
using texttest::TraceCapture;

namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Font, CompiledInFamiliesAreFoundByName) {
    for (const char* family : {Font::DEFAULT_FONT_NAME, "Arial"}) {
        const auto font = Font::byName(family);
        ASSERT_NE(font, nullptr) << family;
        EXPECT_EQ(font->fontName(), family);
        EXPECT_EQ(Font::byName(family), font) << "registered once";
        const auto m = font->metrics(12, 0);
        EXPECT_GT(m.ascent, 0);
        EXPECT_GT(m.descent, 0);
    }
    EXPECT_EQ(Font::byName("No Such Family"), nullptr);
    EXPECT_EQ(Font::byName(""), nullptr);
}

TEST(Font, AssetFontsAreNamedAfterTheirFileAndRegistered) {
    // Lib::boot installs the loader; these tests run without a window.
    Font::installAssetLoader();
    Assets::init();
    TraceCapture traces;
    const auto text = Assets::getFont("assets/fonts/TextFont.ttf");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->fontName(), "TextFont");
    EXPECT_EQ(Font::byName("TextFont"), text);
    // By manifest id, and the compiled-in resource gives the registered built-in object.
    const auto micro = Assets::getFont("MicroFont");
    ASSERT_NE(micro, nullptr);
    EXPECT_EQ(micro->fontName(), "MicroFont");
    EXPECT_EQ(Assets::getFont("NME_font___ASSET__assets_fonts_nokiafc22_ttf"),
              Font::byName(Font::DEFAULT_FONT_NAME));
    EXPECT_EQ(Assets::getFont("NME_font___ASSET__assets_fonts_arial_ttf"), Font::byName("Arial"));
    const auto all = Font::enumerateFonts();
    EXPECT_NE(std::find(all.begin(), all.end(), text), all.end());
    EXPECT_TRUE(traces.lines.empty()) << traces.lines.front();
}

TEST(Font, BytesThatAreNoFontGiveNoFont) {
    EXPECT_EQ(Font::fromBytes("junk", {}), nullptr);
    EXPECT_EQ(Font::fromBytes("junk", std::vector<std::uint8_t>(64, 0x41)), nullptr);
    // A real font's first bytes: the right tag, the rest missing.
    auto truncated = readFile("assets/fonts/TextFont.ttf");
    ASSERT_GT(truncated.size(), 200u);
    truncated.resize(200);
    TraceCapture traces;
    EXPECT_EQ(Font::fromBytes("cut", truncated), nullptr);
    const auto whole = Font::fromBytes("whole", readFile("assets/fonts/TextFont.ttf"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->fontName(), "whole");
    EXPECT_EQ(Font::byName("whole"), nullptr) << "made, not registered";
}

TEST(Font, UnknownNamesFallBackToTheDefaultWithOneTraceEach) {
    TraceCapture traces;
    const std::string name = texttest::freshName("Font That Is Not There");
    const auto fallback = Font::resolve(name);
    EXPECT_EQ(fallback, Font::byName(Font::DEFAULT_FONT_NAME));
    EXPECT_EQ(Font::resolve(name), fallback);
    ASSERT_EQ(traces.lines.size(), 1u);
    EXPECT_EQ(traces.lines[0],
              "[Font] There is no font named \"" + name + "\"; using \"Nokia Cellphone FC Small\"");
    // No name at all is the default, silently.
    EXPECT_EQ(Font::resolve(std::nullopt), fallback);
    EXPECT_EQ(Font::resolve(std::string()), fallback);
    EXPECT_EQ(traces.lines.size(), 1u);
}

TEST(Font, AssetPathsGivenAsNamesLoadThroughTheAssetLibrary) {
    Assets::init();
    TraceCapture traces;
    const auto font = Font::resolve(std::string("assets/fonts/ValdromeFont.ttf"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName(), "ValdromeFont");
    EXPECT_TRUE(traces.lines.empty());
    // A path that leads nowhere falls back like any unknown name.
    const std::string missing = "assets/fonts/" + texttest::freshName("Missing") + ".ttf";
    EXPECT_EQ(Font::resolve(missing), Font::byName(Font::DEFAULT_FONT_NAME));
    EXPECT_EQ(traces.count(missing), 1);
}

TEST(Font, GlyphsHaveAdvancesAndWhiteCoverageImages) {
    const auto font = Font::byName("Arial");
    ASSERT_NE(font, nullptr);
    const auto h = font->glyph(24, 0, U'H');
    EXPECT_GT(h.advance, 0);
    EXPECT_GT(h.maxY, h.minY);
    const auto image = font->glyphImage(24, 0, U'H');
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->alpha.size(), static_cast<std::size_t>(image->width * image->height));
    // The H stands on the baseline: its lowest inked row is just above the origin row.
    int lowest = -1;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (image->alpha[static_cast<std::size_t>(y * image->width + x)] > 128) lowest = y;
    EXPECT_EQ(lowest, image->originY - 1);
    EXPECT_EQ(font->glyphImage(24, 0, U' '), nullptr) << "no ink";
    // Emboldening widens the ink.
    EXPECT_GE(font->glyph(24, Font::BOLD, U'H').advance, h.advance);
    EXPECT_GE(font->glyph(24, Font::BOLD, U'H').maxX, h.maxX);
    // Sizes are clamped rather than refused.
    EXPECT_GT(font->metrics(0, 0).ascent, 0);
    EXPECT_GT(font->metrics(1 << 30, 0).ascent, font->metrics(24, 0).ascent);
}

// A size scale draws every size as the face at the scaled size: metrics, advances, kerning and
// glyph pictures alike, before and after faces of the old scale were opened.
TEST(Font, ASizeScaleDrawsEachSizeAsTheFaceAtTheScaledSize) {
    const auto plain = Font::fromBytes("plain", readFile("assets/fonts/TextFont.ttf"));
    const auto scaled = Font::fromBytes("scaled", readFile("assets/fonts/TextFont.ttf"));
    ASSERT_TRUE(plain && scaled);
    EXPECT_EQ(scaled->sizeScale(), 1.0);
    EXPECT_EQ(scaled->glyph(48, 0, U'W').advance, plain->glyph(48, 0, U'W').advance);
    ASSERT_TRUE(scaled->setSizeScale(0.875));
    struct Case {
        int size, drawn;
    };
    for (const Case c : {Case{48, 42}, Case{36, 32}, Case{60, 53}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(scaled->drawnSize(c.size), c.drawn);
        EXPECT_EQ(scaled->metrics(c.size, 0).ascent, plain->metrics(c.drawn, 0).ascent);
        EXPECT_EQ(scaled->metrics(c.size, 0).descent, plain->metrics(c.drawn, 0).descent);
        EXPECT_EQ(scaled->glyph(c.size, 0, U'W').advance, plain->glyph(c.drawn, 0, U'W').advance);
        EXPECT_EQ(scaled->kerning(c.size, 0, U'A', U'V'), plain->kerning(c.drawn, 0, U'A', U'V'));
    }
    const auto a = scaled->glyphImage(48, 0, U'K');
    const auto b = plain->glyphImage(42, 0, U'K');
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->alpha, b->alpha);
    EXPECT_EQ(a->originY, b->originY);
    // Out-of-range scales are refused and leave the scale as it was; back to 1 is the plain face.
    for (const double bad : {0.0, -1.0, 17.0, std::nan("")}) EXPECT_FALSE(scaled->setSizeScale(bad)) << bad;
    EXPECT_EQ(scaled->sizeScale(), 0.875);
    EXPECT_EQ(scaled->drawnSize(1 << 30), 3584) << "the size is clamped before it is scaled";
    ASSERT_TRUE(scaled->setSizeScale(1.0));
    EXPECT_EQ(scaled->glyph(48, 0, U'W').advance, plain->glyph(48, 0, U'W').advance);
}

TEST(Font, FacesReopenAfterTheRendererStops) {
    const auto font = Font::byName("Arial");
    ASSERT_NE(font, nullptr);
    const auto before = font->glyph(17, 0, U'Q');
    ASSERT_TRUE(Font::rendererAvailable());
    // Shutting the platform down stops SDL_ttf after closing every face.
    platform::Lib::shutdown();
    // A glyph not seen before needs an open face again.
    const auto after = font->glyph(17, 0, U'R');
    EXPECT_GT(after.advance, 0);
    EXPECT_EQ(font->glyph(17, 0, U'Q').advance, before.advance);
    EXPECT_NE(font->glyphImage(17, 0, U'R'), nullptr);
}
