// The street built from a map: which layers are drawn, which collide, tile sheet paths and the
// layer errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flixkit/FlxError.h"
#include "game/actors/Player.h"
#include "game/core/TiledLevel.h"
#include "game/support/PlayHarness.h"
#include "platform/xml/Xml.h"

using skorvex::TiledLevel;

namespace leveltest {

// Builds one 4x1 layer element named by `name`, with `properties` spliced in as raw XML so that a
// caller can add any property. Every layer gets the same fixed base64 tile data.
std::string layer(const std::string& name, const std::string& properties) {
    return "<layer name=\"" + name + "\" width=\"4\" height=\"1\"><properties>" + properties +
           "</properties><data encoding=\"base64\">AQAAAAIAAAAAAAAAAwAAAA==</data></layer>";
}

// Wraps the layers in a 4x1 map of 32-pixel tiles that has a single tileset named "street" and a
// 128x32 sheet, then builds the level from the parsed document. Anything the constructor throws
// reaches the caller.
std::shared_ptr<TiledLevel> level(const std::string& layers) {
    return std::make_shared<TiledLevel>(platform::XmlDocument::parse(
        "<map width=\"4\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
        "<tileset firstgid=\"1\" name=\"street\" tilewidth=\"32\" tileheight=\"32\"><image "
        "source=\"art/tiles/StreetTiles.png\" width=\"128\" height=\"32\"/></tileset>" +
        layers + "</map>"));
}

// Returns the FlxError message from building the level, or an empty string when the build
// succeeds. Other exception types escape and fail the test.
std::string errorOf(const std::string& layers) {
    try {
        level(layers);
    } catch (const flixkit::FlxError& e) {
        return e.what();
    }
    return "";
}

const std::string tileset = "<property name=\"tileset\" value=\"street\"/>";

} // namespace leveltest

TEST(TiledLevel, NoCollideLayersAreDrawnAndTheOthersCollide) {
    playtest::PlayHarness play(1);
    using namespace leveltest;
    const auto built = level(layer("sky", tileset + "<property name=\"nocollide\" value=\"false\"/>") +
                             layer("kerb", tileset + "<property name=\"scrollfactor\" value=\"0.5\"/>") +
                             layer("road", tileset + "<property name=\"nocollide\" value=\"\"/>"));
    EXPECT_EQ(built->backgroundTiles->length, 2);
    EXPECT_EQ(built->foregroundTiles->length, 1);
    ASSERT_TRUE(built->collidableTileLayers);
    ASSERT_EQ(built->collidableTileLayers->size(), 1u);
    EXPECT_EQ(built->collidableTileLayers->front()->scrollFactor->x, 0.5);

    // With no collidable layer the list is null, not empty, and collideWithLevel reports no hit.
    const auto allDrawn = level(layer("sky", tileset + "<property name=\"nocollide\" value=\"1\"/>"));
    EXPECT_FALSE(allDrawn->collidableTileLayers);
    EXPECT_FALSE(allDrawn->collideWithLevel(play.state()->player));

    // A factor that is no number, or past 2^31 either way, is refused; one within is taken as written.
    for (const std::string factor : {"abc", "nan", "inf", "1e308", "-2147483649"}) {
        // "1e308" parses as a number but lies outside the range, and "-2147483649" is one below
        // the lower bound. Each case must give the message word for word.
        EXPECT_EQ(
            errorOf(layer("kerb", tileset + "<property name=\"scrollfactor\" value=\"" + factor + "\"/>")),
            "The map document gives the layer 'kerb' the scroll factor \"" + factor +
                "\", which is not a number from -2147483648 to 2147483648")
            << factor;
    }
    const auto steep =
        level(layer("kerb", tileset + "<property name=\"scrollfactor\" value=\"-2147483648\"/>"));
    EXPECT_EQ(steep->collidableTileLayers->front()->scrollFactor->y, -2147483648.0);
}

TEST(TiledLevel, TileSheetsComeFromTheImageFolderAndBadLayersAreRefused) {
    playtest::PlayHarness play(1);
    // Only the file name is kept, folders dropped, and it is put under assets/images. Dots inside
    // the name survive.
    EXPECT_EQ(TiledLevel::tileSheetPath("folder/subfolder/name.png"), "assets/images/name.png");
    EXPECT_EQ(TiledLevel::tileSheetPath("name.v2.png"), "assets/images/name.v2.png");
    EXPECT_EQ(leveltest::errorOf(leveltest::layer("kerb", "")),
              "'tileset' property not defined for the 'kerb' layer. Please add the property to the layer.");
    EXPECT_EQ(leveltest::errorOf(leveltest::layer("kerb", "<property name=\"tileset\" value=\"grass\"/>")),
              "Tileset 'grass not found.");
}
