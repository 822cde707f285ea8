// The resources the build compiles into the program, found by name directly and through Assets.
#include "platform/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"

using platform::Assets;
using platform::BitmapData;
using platform::EmbeddedResources;

// Fixes the exact contents and order of the compiled-in table, then checks that each entry can be
// read and that each image decodes at its listed size.
TEST(EmbeddedResources, TheTableHoldsEveryResourceInOrderWithImagesOfTheirSizes) {
    struct Entry {
        const char* name;
        int width, height; // 0 for sounds and fonts
    };
    const Entry expected[] = {
        {"__ASSET__:bitmap_flixkit__FlxSprite_GraphicDefault", 16, 16},
        {"__ASSET__:bitmap_flixkit_tile_GraphicAuto", 128, 8},
        {"__ASSET__:sound_flixkit_addons_text_TypeSound", 0, 0},
        {"NME_font___ASSET__assets_fonts_nokiafc22_ttf", 0, 0},
        {"__ASSET__:bitmap_flixkit_input_mouse__FlxMouse_GraphicCursor", 24, 32},
        {"NME_font___ASSET__assets_fonts_arial_ttf", 0, 0},
        {"__ASSET__:bitmap_flixkit_system_debug__Window_GraphicWindowHandle", 10, 10},
        {"__ASSET__:bitmap_flixkit_system_debug__Window_GraphicCloseButton", 8, 8},
        {"__ASSET__:bitmap_flixkit_tile_GraphicAutoAlt", 128, 8},
    };
    std::size_t count = 0;
    // The table ends at an entry whose name is null; the ASSERT stops the walk before it indexes
    // past expected if the table has grown.
    for (const auto* r = platform::kEmbeddedResourceTable; r->name != nullptr; ++r) {
        ASSERT_LT(count, std::size(expected));
        EXPECT_EQ(std::string(r->name), expected[count].name);
        ++count;
    }
    // Catches a table that is shorter than expected.
    EXPECT_EQ(count, std::size(expected));

    for (const Entry& e : expected) {
        const auto bytes = EmbeddedResources::get(e.name);
        ASSERT_FALSE(bytes.empty()) << e.name;
        EXPECT_TRUE(EmbeddedResources::exists(e.name));
        // Sounds and fonts carry width 0, so they are only checked for presence.
        if (e.width == 0) continue;
        const auto image = BitmapData::fromPNG(bytes);
        ASSERT_NE(image, nullptr) << e.name;
        EXPECT_EQ(image->width(), e.width) << e.name;
        EXPECT_EQ(image->height(), e.height) << e.name;
        // The asset library hands out the same image by its resource name.
        const auto viaAssets = Assets::getBitmapData(e.name, false);
        ASSERT_NE(viaAssets, nullptr) << e.name;
        // For a 16 × 16 image the centre pixel is at 8, 8; a match shows both routes decoded the
        // same bytes.
        EXPECT_EQ(viaAssets->getPixel32(e.width / 2, e.height / 2),
                  image->getPixel32(e.width / 2, e.height / 2));
    }
    // Font files are TrueType: they start with the version tag 0x00010000.
    const auto font = EmbeddedResources::get("NME_font___ASSET__assets_fonts_arial_ttf");
    // The size check comes first, so reading font[0] and font[1] stays in range.
    ASSERT_GE(font.size(), 4u);
    EXPECT_EQ(font[0], 0);
    EXPECT_EQ(font[1], 1);

    // An unknown name yields empty bytes and exists false, rather than an error.
    EXPECT_TRUE(EmbeddedResources::get("__ASSET__:no_such_resource").empty());
    EXPECT_FALSE(EmbeddedResources::exists("__ASSET__:no_such_resource"));
}
