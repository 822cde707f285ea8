/*
 * Tests BitmapFrontEnd, the graphics cache behind FlxG::bitmap. It covers how keys are built for
 * each kind of source, the sharing of entries, unique and spaced copies, solid-colour rectangles,
 * look-ups that miss, and removal driven by use counts and the persist and destroyOnNoUse flags.
 * It also covers clearCache and clearUnused, the white pixel, regions for frames, dumping and
 * reloading on context loss, and calls by name. Each test runs in the GraphicsTest fixture, which
 * stages three pattern images and empties the cache before and after, so copies can be checked
 * pixel by pixel.
 */
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/Reflect.h"
#include "flixkit/_FlxSprite/GraphicDefault.h"
#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "flixkit/util/loaders/TextureRegion.h"
#include "platform/assets/Assets.h"

using namespace flixkit;
using graphicstest::GraphicsTest;
using graphicstest::pattern;
using graphicstest::patternPixel;
using graphicstest::TraceCapture;

namespace {

using BitmapFrontEndTest = GraphicsTest;

TEST_F(BitmapFrontEndTest, ComposesTheCacheKeyOfEveryKindOfGraphic) {
    // The strip is cached first, so the texture-region and spaced-entry cases have a source entry.
    auto strip = cache().add(STRIP);
    auto looseBitmap = pattern(4, 4);
    auto otherBitmap = pattern(4, 4);
    struct Case {
        const char* what;
        std::function<Ref<CachedGraphics>()> make;
        std::string key;
    };
    // Cases run in order and some depend on earlier ones. The same bitmap again finds "pixels".
    // Another bitmap gets "pixels0" because "pixels" is taken. A unique copy then gets "pixels1".
    // A rectangle's key is width x height : colour as a signed 32-bit integer, so 0xFFFFFFFF gives
    // -1 and 0xFF000000 gives -16777216. A texture region maps to its source entry's key, and an
    // explicit key overrides the composed one.
    const std::vector<Case> cases = {
        {"asset path", [&] { return cache().add(WIDE); }, WIDE},
        {"image class", [] { return cache().add(BitmapClass::of<GraphicDefault>()); },
         "flixkit._FlxSprite.GraphicDefault"},
        {"new bitmap", [&] { return cache().add(looseBitmap); }, "pixels"},
        {"the same bitmap again", [&] { return cache().add(looseBitmap); }, "pixels"},
        {"another bitmap", [&] { return cache().add(otherBitmap); }, "pixels0"},
        {"bitmap, unique", [&] { return cache().add(looseBitmap, true); }, "pixels1"},
        {"bitmap, unique, spaced", [&] { return cache().addWithSpaces(looseBitmap, 2, 2, 1, 1, true); },
         "pixelsFrameSize:2_2_Spacing:1_1"},
        {"texture region", [&] { return cache().add(std::make_shared<TextureRegion>(strip, 0, 0, 16, 16)); },
         STRIP},
        {"spaced path", [&] { return cache().addWithSpaces(STRIP, 16, 16, 1, 1); },
         std::string(STRIP) + "FrameSize:16_16_Spacing:1_1"},
        {"spaced path, odd spacing", [&] { return cache().addWithSpaces(STRIP, 0, 16, 2, 3); },
         std::string(STRIP) + "FrameSize:0_16_Spacing:2_3"},
        {"spaced cache entry", [&] { return cache().addWithSpaces(strip, 32, 0, 0, 0); },
         std::string(STRIP) + "FrameSize:32_0_Spacing:0_0"},
        {"explicit key", [&] { return cache().addWithSpaces(STRIP, 16, 16, 1, 1, true, "mine"); }, "mine"},
        {"colour rectangle", [] { return cache().create(16, 16, 0xFFFFFFFF); }, "16x16:-1"},
        {"black rectangle", [] { return cache().create(10, 20, 0xFF000000); }, "10x20:-16777216"},
        {"transparent rectangle", [] { return cache().create(3, 1, 0x00000000); }, "3x1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<CachedGraphics> entry = c.make();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->key, c.key);
        // Every returned entry must also be what get finds under the expected key.
        EXPECT_EQ(cache().get(c.key), entry);
    }
    // The loose bitmap's key is the one it was first cached under, not a later unique copy's key.
    EXPECT_EQ(cache().getCacheKeyFor(looseBitmap), "pixels");
    // Entries record their source: the asset path for a path, the class name for an image class.
    EXPECT_EQ(cache().get(WIDE)->assetsKey, WIDE);
    EXPECT_EQ(cache().get("flixkit._FlxSprite.GraphicDefault")->assetsClass.name(),
              "flixkit._FlxSprite.GraphicDefault");
}

TEST_F(BitmapFrontEndTest, TheSamePathSharesOneEntryAndOneBitmap) {
    const auto first = cache().add(STRIP);
    const auto second = cache().add(STRIP);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // The bitmap is decoded once; the pattern pixel shows it is the file's content.
    EXPECT_EQ(first->bitmap, second->bitmap);
    EXPECT_EQ(first->bitmap->width(), 64);
    EXPECT_EQ(first->bitmap->getPixel32(5, 7), patternPixel(5, 7));
    // The graphics cache is the cache: the asset library keeps no copy of its own.
    EXPECT_FALSE(platform::Assets::cache.hasBitmapData(STRIP));
}

// A bitmap decoded elsewhere (a few rows a frame) lands as add(path) would have put it, and add
// then finds it instead of decoding the file.
TEST_F(BitmapFrontEndTest, ABitmapDecodedElsewhereIsStoredAsAddStoresItsOwn) {
    const auto own = cache().add(WIDE);
    const auto decoded = pattern(64, 32);
    const auto entry = cache().addDecoded(STRIP, decoded);
    ASSERT_TRUE(entry);
    // The entry from addDecoded is compared field by field with one that add made itself.
    for (const auto& [e, path] : {std::pair{own, WIDE}, std::pair{entry, STRIP}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(e->key, path);
        EXPECT_EQ(e->assetsKey, path);
        EXPECT_FALSE(e->persist);
        EXPECT_TRUE(e->destroyOnNoUse);
        EXPECT_EQ(e->useCount, 0);
        EXPECT_TRUE(e->get_canBeDumped());
        EXPECT_EQ(cache().get(path), e);
    }
    // add now finds the decoded entry instead of reading the file, so the bitmap is the one passed
    // in.
    EXPECT_EQ(cache().add(STRIP), entry);
    EXPECT_EQ(entry->bitmap, decoded);

    // What is cached already wins; nothing to store stores nothing.
    EXPECT_EQ(cache().addDecoded(STRIP, pattern(64, 32)), entry);
    EXPECT_EQ(entry->bitmap, decoded);
    EXPECT_EQ(cache().addDecoded(ODD, nullptr), nullptr);
    EXPECT_EQ(cache().addDecoded("", pattern(2, 2)), nullptr);
    EXPECT_FALSE(cache().checkCache(ODD));
    EXPECT_FALSE(cache().checkCache(""));
}

// The first unique request takes the plain key because it is free; the next two are numbered from
// 0.
TEST_F(BitmapFrontEndTest, UniqueRequestsGetNumberedKeysAndTheirOwnPixels) {
    const auto a = cache().add(STRIP, true);
    const auto b = cache().add(STRIP, true);
    const auto c = cache().add(STRIP, true);
    EXPECT_EQ(a->key, STRIP);
    EXPECT_EQ(b->key, std::string(STRIP) + "0");
    EXPECT_EQ(c->key, std::string(STRIP) + "1");
    EXPECT_NE(a->bitmap, b->bitmap);
    EXPECT_TRUE(graphicstest::samePixels(*a->bitmap, *b->bitmap));
    // Unique copies keep no asset key and cannot be dumped.
    EXPECT_TRUE(a->assetsKey.empty());
    EXPECT_FALSE(a->get_canBeDumped());

    // A unique copy of a caller's bitmap never shares its pixels.
    auto mine = pattern(2, 2);
    const auto copy = cache().add(mine, true);
    EXPECT_NE(copy->bitmap, mine);
    // Writing to the caller's bitmap leaves the cached copy's pixels as they were.
    mine->setPixel32(0, 0, 0xFF123456);
    EXPECT_EQ(copy->bitmap->getPixel32(0, 0), patternPixel(0, 0));
}

TEST_F(BitmapFrontEndTest, SpacedCopyPutsTransparentGuttersAfterEveryFrame) {
    // 64 × 32 in 16 × 16 frames gives 4 × 2 frames; with a 1-pixel gap after each, that is 4 × 17
    // = 68 by 2 × 17 = 34.
    const auto entry = cache().addWithSpaces(STRIP, 16, 16, 1, 1);
    ASSERT_TRUE(entry);
    const platform::BitmapData& b = *entry->bitmap;
    ASSERT_EQ(b.width(), 68);
    ASSERT_EQ(b.height(), 34);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            for (int y = 0; y < 17; ++y) {
                for (int x = 0; x < 17; ++x) {
                    // Pixel x, y of frame i, j lands at 17i + x, 17j + y; column 16 and row 16 of
                    // each cell are the transparent gap.
                    const std::uint32_t got = b.getPixel32(17 * i + x, 17 * j + y);
                    if (x == 16 || y == 16)
                        ASSERT_EQ(got, 0u) << "gutter of frame " << i << "," << j;
                    else
                        ASSERT_EQ(got, patternPixel(16 * i + x, 16 * j + y)) << "frame " << i << "," << j;
                }
            }
        }
    }
    // The spaced copy is made once: the same request finds it.
    EXPECT_EQ(cache().addWithSpaces(STRIP, 16, 16, 1, 1), entry);
    // The plain image is a separate entry, untouched.
    EXPECT_EQ(cache().add(STRIP)->bitmap->width(), 64);
}

TEST_F(BitmapFrontEndTest, SpacedCopySizesFollowTheWholeFramesThatFit) {
    // No frame width: one column as wide as the image; two rows of 16.
    const auto wide = cache().addWithSpaces(WIDE, 0, 16, 1, 1);
    // The spaced size is the source size plus one gap per whole frame. A frame width of 0 makes
    // one column of the full 48, giving 48 + 1 = 49, and 32 + 2 = 34. Source row 16 lands at row
    // 17 because of the first row's gap.
    EXPECT_EQ(wide->bitmap->width(), 49);
    EXPECT_EQ(wide->bitmap->height(), 34);
    EXPECT_EQ(wide->bitmap->getPixel32(47, 17), patternPixel(47, 16));
    EXPECT_EQ(wide->bitmap->getPixel32(48, 17), 0u);

    // 50 / 16 gives 3 columns; the last 2 source columns are dropped.
    const auto odd = cache().addWithSpaces(ODD, 16, 0, 1, 1);
    // 50 + 3 × 1 = 53 wide, 16 + 1 = 17 high. Frame 2's last pixel, 2 × 17 + 15 = 49, holds source
    // column 47; 50 is its gap, and 51 and 52 stay transparent because no frame covers the
    // source's last two columns.
    EXPECT_EQ(odd->bitmap->width(), 53);
    EXPECT_EQ(odd->bitmap->height(), 17);
    EXPECT_EQ(odd->bitmap->getPixel32(2 * 17 + 15, 0), patternPixel(47, 0));
    EXPECT_EQ(odd->bitmap->getPixel32(51, 0), 0u);
    EXPECT_EQ(odd->bitmap->getPixel32(52, 0), 0u);
}

TEST_F(BitmapFrontEndTest, CreateSharesByKeyAndNumbersUniqueRectangles) {
    const auto white = cache().create(16, 16, 0xFFFFFFFF);
    EXPECT_EQ(white->bitmap->width(), 16);
    EXPECT_EQ(white->bitmap->getPixel32(15, 15), 0xFFFFFFFFu);
    // The rectangle bitmap is made transparent even when its colour is opaque.
    EXPECT_TRUE(white->bitmap->transparent());
    EXPECT_EQ(cache().create(16, 16, 0xFFFFFFFF), white);
    const auto unique = cache().create(16, 16, 0xFFFFFFFF, true);
    // The unique rectangle's base key "16x16:-1" is taken, so the counter adds "0".
    EXPECT_EQ(unique->key, "16x16:-10");
    EXPECT_NE(unique, white);

    // An explicit key already cached wins over size and colour.
    const auto keyed = cache().create(4, 4, 0xFF00FF00, false, "box");
    EXPECT_EQ(cache().create(99, 1, 0xFF0000FF, false, "box"), keyed);
    EXPECT_EQ(keyed->bitmap->width(), 4);
    // An explicit key already in the cache is returned as it is, even when a unique copy is asked
    // for.
    EXPECT_EQ(cache().create(99, 1, 0xFF0000FF, true, "box"), keyed);
}

TEST_F(BitmapFrontEndTest, UniqueKeysCountUpFromTheBase) {
    // An empty base means "pixels". The base itself is returned while it is free; otherwise 0, 1,
    // … are appended until a key is free.
    EXPECT_EQ(cache().getUniqueKey(), "pixels");
    EXPECT_EQ(cache().getUniqueKey(""), "pixels");
    cache().create(1, 1, 0, false, "pixels");
    cache().create(1, 1, 0, false, "pixels0");
    EXPECT_EQ(cache().getUniqueKey(), "pixels1");
    EXPECT_EQ(cache().getUniqueKey("bg_graphic_"), "bg_graphic_");
    cache().create(1, 1, 0, false, "bg_graphic_");
    EXPECT_EQ(cache().getUniqueKey("bg_graphic_"), "bg_graphic_0");
}

TEST_F(BitmapFrontEndTest, LookUpsAnswerNullForWhatIsNotCached) {
    EXPECT_EQ(cache().get("nothing"), nullptr);
    EXPECT_FALSE(cache().checkCache("nothing"));
    // A bitmap that is not cached, and a null bitmap, both have the empty key.
    EXPECT_EQ(cache().getCacheKeyFor(pattern(1, 1)), "");
    EXPECT_EQ(cache().getCacheKeyFor(nullptr), "");
    EXPECT_EQ(cache().add(nullptr), nullptr);
    EXPECT_EQ(cache().add(GraphicSource()), nullptr);
    cache().remove("nothing");
    // Removing an unknown key or the empty key does nothing, and failed adds leave nothing behind.
    cache().remove("");
    EXPECT_TRUE(cache()._cache.empty());
}

TEST_F(BitmapFrontEndTest, AnEntryPassedBackComesBackUnchangedEvenWhenNoLongerCached) {
    const auto entry = cache().add(STRIP);
    cache().remove(STRIP);
    // An entry is returned as it is, even after removal, and is not put back in the cache.
    EXPECT_EQ(cache().add(entry), entry);
    EXPECT_FALSE(cache().checkCache(STRIP));
}

TEST_F(BitmapFrontEndTest, AMissingImageIsReportedAndStoresNothing) {
    TraceCapture trace;
    // All three forms of add fail the same way for a missing file: null, a trace from the asset
    // library, and nothing cached.
    EXPECT_EQ(cache().add("assets/images/Nowhere.png"), nullptr);
    EXPECT_EQ(cache().add("assets/images/Nowhere.png", true), nullptr);
    EXPECT_EQ(cache().addWithSpaces("assets/images/Nowhere.png", 16, 16, 1, 1), nullptr);
    EXPECT_TRUE(
        trace.contains("[Assets] There is no BitmapData asset with an ID of \"assets/images/Nowhere.png\""));
    EXPECT_TRUE(cache()._cache.empty());

    // What a sprite does then: it shows the engine's default image instead.
    const auto fallback = cache().add(BitmapClass::of<GraphicDefault>());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->bitmap->width(), 16);
    EXPECT_EQ(fallback->bitmap->height(), 16);
    EXPECT_TRUE(fallback->get_canBeDumped());
}

TEST_F(BitmapFrontEndTest, TheDefaultImageComesFromTheCompiledInResourceOrAPlaceholder) {
    {
        TraceCapture trace;
        // The compiled-in resource loads without any trace.
        GraphicDefault image(0, 0);
        EXPECT_EQ(image.width(), 16);
        EXPECT_EQ(image.height(), 16);
        EXPECT_TRUE(trace.lines.empty());
    }
    const std::string saved = GraphicDefault::resourceName;
    // The name is restored right after construction, so a failing assertion cannot leave the
    // missing name for later tests.
    GraphicDefault::resourceName = "__ASSET__:no_such_resource";
    TraceCapture trace;
    GraphicDefault placeholder(0, 0);
    GraphicDefault::resourceName = saved;
    EXPECT_EQ(placeholder.width(), 16);
    EXPECT_EQ(placeholder.height(), 16);
    // The placeholder keeps the 16 × 16 size, is opaque, and the missing name is traced.
    EXPECT_EQ(placeholder.getPixel32(0, 0) >> 24, 0xFFu);
    EXPECT_TRUE(trace.contains("__ASSET__:no_such_resource"));
}

TEST_F(BitmapFrontEndTest, ClearCacheKeepsPersistentEntriesAndDestroysTheRestEvenInUse) {
    const auto keep = cache().create(2, 2, 0xFF00FF00, false, "keep");
    keep->persist = true;
    const auto used = cache().add(STRIP);
    used->set_useCount(3);
    const auto bitmap = used->bitmap;
    const auto idle = cache().create(1, 1, 0);
    const auto white = cache().get_whitePixel();

    // Every entry except the persistent one is destroyed, even one with a use count of 3: its
    // bitmap is disposed and cleared and its key emptied, but its count is left at 3. The white
    // pixel survives because it is not held in the map.
    cache().clearCache();

    EXPECT_EQ(cache().get("keep"), keep);
    EXPECT_EQ(cache()._cache.size(), 1u);
    EXPECT_FALSE(cache().checkCache(STRIP));
    EXPECT_EQ(used->bitmap, nullptr);
    EXPECT_TRUE(used->key.empty());
    EXPECT_TRUE(bitmap->disposed());
    EXPECT_EQ(used->useCount, 3);
    EXPECT_EQ(idle->bitmap, nullptr);
    EXPECT_EQ(cache().get_whitePixel(), white);
    EXPECT_NE(white->bitmap, nullptr);

    // A destroyed entry can be released again and lowered without harm.
    used->destroy();
    used->set_useCount(0);
    cache().remove("keep");
}

TEST_F(BitmapFrontEndTest, LosingTheLastUserRemovesAnEntryUnlessItIsKept) {
    const auto plain = cache().add(STRIP);
    plain->set_useCount(1);
    // Dropping from 1 to 0 users removes the entry from the cache and destroys it.
    plain->set_useCount(0);
    EXPECT_FALSE(cache().checkCache(STRIP));
    EXPECT_EQ(plain->bitmap, nullptr);
    EXPECT_EQ(plain->useCount, 0);

    const auto persistent = cache().add(WIDE);
    persistent->persist = true;
    persistent->set_useCount(1);
    persistent->set_useCount(0);
    EXPECT_EQ(cache().get(WIDE), persistent);
    EXPECT_EQ(persistent->useCount, 0);

    const auto kept = cache().add(ODD);
    // With destroyOnNoUse off, a count of 0 keeps the entry.
    kept->set_destroyOnNoUse(false);
    kept->set_useCount(0);
    EXPECT_EQ(cache().get(ODD), kept);
    // Turning the flag back on for an entry nobody uses removes it at once.
    kept->set_destroyOnNoUse(true);
    EXPECT_FALSE(cache().checkCache(ODD));
    EXPECT_EQ(kept->bitmap, nullptr);
}

TEST_F(BitmapFrontEndTest, AnEntryNeverCachedDoesNotTakeACachedNamesakeDown) {
    const auto cached = cache().create(2, 2, 0xFFFFFFFF, false, "shared");
    // Built outside the cache under a key the cache uses; losing its last user must not remove the
    // cached entry of that name.
    auto stray = std::make_shared<CachedGraphics>("shared", pattern(1, 1));
    stray->set_useCount(0);
    EXPECT_EQ(cache().get("shared"), cached);
    EXPECT_NE(cached->bitmap, nullptr);
}

TEST_F(BitmapFrontEndTest, ClearUnusedRemovesOnlyWhatNobodyUsesAndMayGo) {
    const auto idle = cache().add(STRIP);
    const auto used = cache().add(WIDE);
    used->set_useCount(1);
    const auto kept = cache().add(ODD);
    kept->destroyOnNoUse = false;
    const auto persistent = cache().create(1, 1, 0);
    persistent->persist = true;

    // Only entries with no users, no persist flag and destroyOnNoUse on are removed; here that is
    // the strip alone.
    cache().clearUnused();

    EXPECT_FALSE(cache().checkCache(STRIP));
    EXPECT_EQ(idle->bitmap, nullptr);
    EXPECT_TRUE(cache().checkCache(WIDE));
    EXPECT_TRUE(cache().checkCache(ODD));
    EXPECT_TRUE(cache().checkCache("1x1:0"));
}

TEST_F(BitmapFrontEndTest, RemoveAlsoDropsThePlatformsCopy) {
    // Asking the asset library with caching on leaves a copy there; remove on the front end drops
    // that copy too.
    ASSERT_TRUE(platform::Assets::getBitmapData(STRIP, true));
    ASSERT_TRUE(platform::Assets::cache.hasBitmapData(STRIP));
    cache().add(STRIP);
    cache().remove(STRIP);
    EXPECT_FALSE(platform::Assets::cache.hasBitmapData(STRIP));
}

TEST_F(BitmapFrontEndTest, TheWhitePixelIsOnePersistentTileOutsideTheMap) {
    const auto white = cache().get_whitePixel();
    ASSERT_TRUE(white);
    EXPECT_EQ(white->key, "whitePixel");
    EXPECT_TRUE(white->persist);
    EXPECT_EQ(white->bitmap->width(), 2);
    EXPECT_EQ(white->bitmap->height(), 2);
    EXPECT_EQ(white->bitmap->getPixel32(1, 1), 0xFFFFFFFFu);
    // The white pixel's sheet has one tile, its top-left 1 × 1 pixel; adding the same rectangle
    // again returns that tile's id 0 rather than a new tile.
    const auto sheet = white->get_tilesheet()->tileSheet;
    EXPECT_EQ(sheet->numTiles, 1);
    EXPECT_EQ(sheet->getTileRect(0), platform::Rectangle(0, 0, 1, 1));
    EXPECT_EQ(sheet->addTileRectID(platform::Rectangle(0, 0, 1, 1), platform::Point(0, 0)), 0);
    // Repeated calls return the same entry, which is never stored in the map.
    EXPECT_EQ(cache().get_whitePixel(), white);
    EXPECT_FALSE(cache().checkCache("whitePixel"));
}

TEST_F(BitmapFrontEndTest, RegionForAFrameCoversTheFrameOrTheWholeBitmap) {
    const auto entry = cache().add(STRIP);
    // 16 × 16 frames over the 64 × 32 strip make 8 frames, numbered row by row, 4 per row.
    const auto frames =
        entry->get_tilesheet()->getSpriteSheetFrames(*std::make_shared<Region>(0, 0, 16, 16, 0, 0, 64, 32));
    // An unknown frame name gives a region of the whole bitmap as a single tile.
    const auto whole = entry->getRegionForFrame("not a frame");
    EXPECT_EQ(whole->data, entry);
    EXPECT_EQ(whole->region->width, 64);
    EXPECT_EQ(whole->region->height, 32);
    EXPECT_EQ(whole->region->get_numTiles(), 1);

    // Frame 5 is column 1 of row 1, so its region starts at 16, 16.
    const auto one = entry->getRegionForFrame(frames->frames[5]->name);
    EXPECT_EQ(one->region->startX, 16);
    EXPECT_EQ(one->region->startY, 16);
    EXPECT_EQ(one->region->width, 16);
    EXPECT_EQ(one->region->height, 16);
}

TEST_F(BitmapFrontEndTest, ContextLossReloadsDumpedEntriesWithTheSameTiles) {
    const auto fromPath = cache().add(STRIP);
    const auto fromBitmap = cache().add(pattern(2, 2));
    const auto sheet = fromPath->get_tilesheet();
    const auto frames = sheet->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32));
    const auto oldBitmap = fromPath->bitmap;

    // Only entries with an asset path are dumped; the one made from a bitmap stays as it is.
    cache().dumpCache();
    EXPECT_TRUE(fromPath->isDumped);
    EXPECT_FALSE(fromBitmap->isDumped);

    // Reloading decodes a new bitmap with the same pixels, points the existing tilesheet at it and
    // keeps its tiles. There are still 8 tiles, and frame 7 keeps tile id 7 at column 3, row 1,
    // which is 48, 16.
    cache().onContext();
    EXPECT_TRUE(fromPath->isDumped);
    EXPECT_NE(fromPath->bitmap, oldBitmap);
    EXPECT_TRUE(graphicstest::samePixels(*fromPath->bitmap, *oldBitmap));
    EXPECT_EQ(fromPath->get_tilesheet(), sheet);
    EXPECT_EQ(sheet->bitmap, fromPath->bitmap);
    EXPECT_EQ(sheet->tileSheet->bitmap(), fromPath->bitmap);
    EXPECT_EQ(sheet->tileSheet->numTiles, 8);
    EXPECT_EQ(sheet->tileSheet->platform::Tilesheet::numTiles(), 8);
    EXPECT_EQ(frames->frames[7]->tileID, 7);
    EXPECT_EQ(sheet->tileSheet->getTileRect(7), platform::Rectangle(48, 16, 16, 16));

    // When the source is gone, undump keeps the bitmap it had.
    fromPath->assetsKey = "assets/images/Gone.png";
    const auto kept = fromPath->bitmap;
    // The missing file's trace is swallowed; undump then clears isDumped but keeps the current
    // bitmap.
    TraceCapture quiet;
    fromPath->undump();
    EXPECT_FALSE(fromPath->isDumped);
    EXPECT_EQ(fromPath->bitmap, kept);
}

TEST_F(BitmapFrontEndTest, TheGameReachesClearCacheAndOnContextByName) {
    cache().add(STRIP);
    // Both methods are reachable through Reflect, and clearCache empties the map.
    EXPECT_TRUE(Reflect::callMethod(cache(), "onContext"));
    EXPECT_TRUE(Reflect::callMethod(cache(), "clearCache"));
    EXPECT_TRUE(cache()._cache.empty());
}

} // namespace
