/*
 * Checks how a JSON atlas description is read into frame records tied to a cached image. It covers
 * which fields land where, that a filled list is read only once while an empty one is read again,
 * and that destroy lets go of the records and the image but not of the cache entry. It also checks
 * that broken descriptions are traced while the entries read before the fault stay.
 */
#include "flixkit/util/loaders/TexturePackerData.h"

#include <gtest/gtest.h>

#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"

using namespace flixkit;
using graphicstest::GraphicsTest;
using graphicstest::TraceCapture;
using platform::Rectangle;

namespace {

using TexturePackerDataTest = GraphicsTest;

constexpr const char* ATLAS = "assets/data/atlas.json";

TEST_F(TexturePackerDataTest, ReadsEveryEntryOfTheDescription) {
    write(ATLAS, R"({"frames": [
  {"filename": "a.png", "frame": {"x": 10, "y": 20, "w": 30, "h": 40}, "rotated": true, "trimmed": true,
   "spriteSourceSize": {"x": 1, "y": 2, "w": 30, "h": 40}, "sourceSize": {"w": 32, "h": 44}},
  {"filename": "b.png", "frame": {"x": 0, "y": 0, "w": 8}, "sourceSize": {"w": 8, "h": 9}},
  {"frame": {"x": 1, "y": 1, "w": 1, "h": 1}, "sourceSize": {}, "spriteSourceSize": {"x": 0}}
], "meta": {"ignored": true}})");
    // Parsing happens in the constructor, so the records are there as soon as the object exists.
    const auto data = std::make_shared<TexturePackerData>(ATLAS, STRIP);
    ASSERT_EQ(data->frames.size(), 3u);
    ASSERT_TRUE(data->asset);
    // The asset is the same bitmap object that the cache entry for STRIP holds.
    EXPECT_EQ(data->asset, cache().get(STRIP)->bitmap);

    const TextureAtlasFrame& a = *data->frames[0];
    EXPECT_EQ(a.name, "a.png");
    EXPECT_TRUE(a.rotated);
    EXPECT_TRUE(a.trimmed);
    // A rotated record swaps w and h: the JSON w 30, h 40 becomes width 40, height 30, with an
    // extra angle of -90.
    EXPECT_EQ(a.frame, Rectangle(10, 20, 40, 30));
    EXPECT_EQ(a.additionalAngle, -90);
    // The offset comes from spriteSourceSize x and y, and the source size from sourceSize.
    EXPECT_EQ(a.offset->x, 1);
    EXPECT_EQ(a.offset->y, 2);
    EXPECT_EQ(a.sourceSize->x, 32);
    EXPECT_EQ(a.sourceSize->y, 44);

    const TextureAtlasFrame& b = *data->frames[1];
    EXPECT_FALSE(b.rotated);
    EXPECT_FALSE(b.trimmed);
    EXPECT_EQ(b.frame, Rectangle(0, 0, 8, 0)); // a missing number reads as 0
    EXPECT_EQ(b.additionalAngle, 0);
    EXPECT_EQ(b.offset->x, 0);
    EXPECT_EQ(b.offset->y, 0);
    // An entry without a filename gets an empty name instead of being dropped.
    EXPECT_TRUE(data->frames[2]->name.empty());

    // Read once: a second parse changes nothing.
    const auto first = data->frames[0];
    data->parseData();
    EXPECT_EQ(data->frames.size(), 3u);
    // It is the same record object, not a new one built from the same text.
    EXPECT_EQ(data->frames[0], first);

    // The tile-sheet data turns the records into frames in the same order.
    const auto frames = cache().get(STRIP)->get_tilesheet()->getTexturePackerFrames(data);
    ASSERT_EQ(frames->frames.size(), 3u);
    EXPECT_EQ(frames->frames[0]->name, "a.png");
    EXPECT_EQ(frames->frames[0]->type, FrameType::ROTATED);

    // destroy clears the list and each record's fields and drops the asset, while the cache entry
    // keeps its bitmap.
    data->destroy();
    EXPECT_TRUE(data->frames.empty());
    EXPECT_EQ(first->offset, nullptr);
    EXPECT_EQ(data->asset, nullptr);
    EXPECT_NE(cache().get(STRIP)->bitmap, nullptr);
}

// An empty list does not mark the description as read, so the second parseData sees the rewritten
// file.
TEST_F(TexturePackerDataTest, AnEmptyListIsReadAgainNextTime) {
    write(ATLAS, R"({"frames": []})");
    const auto data = std::make_shared<TexturePackerData>(ATLAS, STRIP);
    EXPECT_TRUE(data->frames.empty());
    write(ATLAS,
          R"({"frames": [{"filename": "x", "frame": {"w": 2, "h": 2}, "sourceSize": {"w": 2, "h": 2}}]})");
    data->parseData();
    EXPECT_EQ(data->frames.size(), 1u);
}

TEST_F(TexturePackerDataTest, ANullNameReadsNothing) {
    write(ATLAS, R"({"frames": [{"filename": "x", "frame": {}, "sourceSize": {}}]})");
    // An empty atlas path or image key yields no frames, and nothing is added to the cache.
    EXPECT_TRUE(std::make_shared<TexturePackerData>(ATLAS, "")->frames.empty());
    EXPECT_TRUE(std::make_shared<TexturePackerData>("", STRIP)->frames.empty());
    EXPECT_TRUE(cache()._cache.empty());
}

TEST_F(TexturePackerDataTest, AnUnreadableDescriptionIsReportedAndKeepsWhatWasRead) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t kept;
        const char* message;
    };
    // kept counts the entries before the first faulty one; an entry of exactly 4096 passes, so the
    // limit is inclusive. The image behind STRIP is narrower than 65, and with rotated true the w
    // of 33 is checked as a height.
    const Case cases[] = {
        {"not JSON", "{\"frames\": [", 0, "it is not JSON"},
        {"no frames list", R"({"frames": {}})", 0, "no \"frames\" list"},
        {"entry without frame", R"({"frames": [{"filename": "ok", "frame": {}, "sourceSize": {}},
                                              {"filename": "bad", "sourceSize": {}}]})",
         1, "lacks"},
        {"entry that is not an object", R"({"frames": [3]})", 0, "lacks"},
        // Sizes that would have the frame bitmaps ask for gigabytes, or frames beyond the image.
        {"huge source size",
         R"({"frames": [{"filename": "ok", "frame": {}, "sourceSize": {"w": 4096, "h": 4096}},
            {"filename": "big", "frame": {}, "sourceSize": {"w": 1e9, "h": 1e9}}]})",
         1, "the entry \"big\" has a source size outside 0 to 4096"},
        {"negative source size", R"({"frames": [{"frame": {}, "sourceSize": {"w": -5, "h": 1}}]})", 0,
         "source size"},
        {"frame wider than the image", R"({"frames": [{"frame": {"w": 65, "h": 1}, "sourceSize": {}}]})", 0,
         "has a frame larger than the atlas image"},
        {"rotated frame taller than the image",
         R"({"frames": [{"frame": {"w": 33, "h": 1}, "rotated": true, "sourceSize": {}}]})", 0,
         "has a frame larger than the atlas image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(ATLAS, c.text);
        // A fresh capture for each case, so each message is looked for in that case's trace alone.
        TraceCapture trace;
        const auto data = std::make_shared<TexturePackerData>(ATLAS, STRIP);
        EXPECT_EQ(data->frames.size(), c.kept);
        EXPECT_TRUE(trace.contains(c.message));
    }
    TraceCapture trace;
    // A missing file is reported by the asset layer and reads as an empty list.
    EXPECT_TRUE(std::make_shared<TexturePackerData>("assets/data/none.json", STRIP)->frames.empty());
    EXPECT_TRUE(trace.contains("[Assets] There is no String asset"));
}

} // namespace
