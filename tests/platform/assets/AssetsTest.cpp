/*
 * Tests platform::Assets, the process-wide asset library built from a JSON manifest. It covers
 * lookup by path or by id, filtering by kind, listing, keeping paths inside the asset folder,
 * bitmap decoding and caching, the list of failed images, sound loading through a registered
 * loader, and recovery from a missing or damaged manifest. The fixture writes a small tree into a
 * temporary folder and runs Assets::init on its manifest, keeping the trace lines that init wrote.
 * TearDown resets the library and the sound loader so the next test starts fresh. A miss returns
 * null or nullopt and writes one trace line, which several tests match word for word.
 */
#include "platform/assets/Assets.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "support/TestPaths.h"
#include "support/TraceCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

using platform::Assets;
using platform::AssetType;

namespace fs = std::filesystem;

namespace {

using testsupport::TraceCapture;

// Writes one PNG chunk: a big-endian four-byte length of the data, the four-byte type, the data,
// then a CRC-32 over type and data only, which is why start is taken after the length.
void appendChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    const auto put32 = [&](std::uint32_t v) {
        // Shifting by 24, 16, 8 and 0 emits the most significant byte first.
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A 2 × 1 RGBA PNG: an opaque red pixel and a half-transparent blue one.
std::vector<std::uint8_t> tinyPng() {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendChunk(png, "IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    const std::vector<std::uint8_t> raw{0, 255, 0, 0, 255, 0, 0, 255, 128};
    // compressBound sizes the buffer for the worst case; compress2 writes the real length back
    // into size, and the resize trims the rest so the IDAT chunk holds only the compressed stream.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

void writeFile(const fs::path& path, std::string_view content) {
    // Parent folders are made first so the fixture can write nested paths in one call; binary mode
    // keeps the bytes unchanged.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& content) {
    writeFile(path, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

// A small staged library in a temporary folder: root/assets/manifest.json and its files.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On disk: a valid and an undecodable image, two sounds, one music file, a text map, a
        // file left out of the manifest, and a file outside the asset folder. The manifest gives
        // two entries the id Kolbo, one path that climbs out of the folder, and one entry whose id
        // is a number.
        root = testsupport::freshTempDir("assets");
        writeFile(root / "assets/images/Kolbo.png", tinyPng());
        writeFile(root / "assets/images/Broken.png", std::string_view("not a png"));
        writeFile(root / "assets/sounds/Kolbo.wav", std::string_view("RIFF"));
        writeFile(root / "assets/sounds/GunShot.wav", std::string_view("RIFF"));
        writeFile(root / "assets/music/Theme.ogg", std::string_view("OggS"));
        writeFile(root / "assets/data/Map1.tmx", std::string_view("<map width=\"4\"/>\n"));
        writeFile(root / "assets/data/Unlisted.txt", std::string_view("not in the manifest"));
        writeFile(root / "secret.txt", std::string_view("outside the asset folder"));
        writeFile(root / "assets/manifest.json", std::string_view(R"({"assets": [
  {"id": "Map1", "path": "assets/data/Map1.tmx", "type": "text"},
  {"id": "Broken", "path": "assets/images/Broken.png", "type": "image"},
  {"id": "Kolbo", "path": "assets/images/Kolbo.png", "type": "image"},
  {"id": "Theme", "path": "assets/music/Theme.ogg", "type": "music"},
  {"id": "GunShot", "path": "assets/sounds/GunShot.wav", "type": "sound"},
  {"id": "Kolbo", "path": "assets/sounds/Kolbo.wav", "type": "sound"},
  {"id": "Escape", "path": "assets/../secret.txt", "type": "text"},
  {"id": 5, "path": "assets/data/Map1.tmx"}
]})"));
        // While alive, TraceCapture collects trace lines, so init's messages land in initTrace for
        // the damaged-entries test instead of the test output.
        TraceCapture quiet;
        Assets::init(root / "assets/manifest.json");
        initTrace = quiet.lines;
    }
    // Assets keeps its state in statics, so without the reset and the cleared loader one test's
    // manifest, cache and loader would carry into the next.
    void TearDown() override {
        Assets::reset();
        Assets::setSoundLoader(nullptr);
        fs::remove_all(root);
    }

    fs::path root;
    std::vector<std::string> initTrace;
};

} // namespace

TEST_F(AssetsTest, LooksUpByPathAndById) {
    // getText accepts both the manifest path and the id.
    EXPECT_EQ(Assets::getText("assets/data/Map1.tmx"), "<map width=\"4\"/>\n");
    EXPECT_EQ(Assets::getText("Map1"), "<map width=\"4\"/>\n");
    EXPECT_EQ(Assets::getPath("Map1"), "assets/data/Map1.tmx");
    EXPECT_EQ(Assets::getPath("GunShot"), "assets/sounds/GunShot.wav");

    // Two files share the id Kolbo: the kind asked for picks one, the first listed wins otherwise.
    EXPECT_EQ(Assets::resolve("Kolbo", AssetType::SOUND)->path, "assets/sounds/Kolbo.wav");
    EXPECT_EQ(Assets::resolve("Kolbo", AssetType::IMAGE)->path, "assets/images/Kolbo.png");
    EXPECT_EQ(Assets::getPath("Kolbo"), "assets/images/Kolbo.png");

    // resolve returns the manifest entry with its kind and its file under the root; isEmbedded is
    // false for a file in the folder.
    const auto source = Assets::resolve("assets/music/Theme.ogg");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->type, AssetType::MUSIC);
    EXPECT_EQ(source->file, root / "assets/music/Theme.ogg");
    EXPECT_FALSE(source->isEmbedded());

    const auto bytes = Assets::getBytes("GunShot");
    ASSERT_TRUE(bytes);
    // getBytes hands out a ByteArray at position 0, so the first read gives the 'R' of "RIFF".
    EXPECT_EQ(bytes->length(), 4u);
    EXPECT_EQ(bytes->position(), 0u);
    EXPECT_EQ(bytes->readUnsignedByte(), 'R');
}

TEST_F(AssetsTest, ExistsAndListFollowTheManifestKinds) {
    EXPECT_TRUE(Assets::exists("Kolbo", AssetType::IMAGE));
    EXPECT_TRUE(Assets::exists("Theme", AssetType::SOUND)); // music counts as sound
    EXPECT_TRUE(Assets::exists("assets/images/Kolbo.png"));
    // A lookup by path still checks the kind: an image path is no sound.
    EXPECT_FALSE(Assets::exists("assets/images/Kolbo.png", AssetType::SOUND));
    EXPECT_FALSE(Assets::exists("Nothing"));

    // Paths come in manifest order. Unlike exists, list(SOUND) leaves the music entry out; Theme
    // is listed only under MUSIC.
    EXPECT_EQ(Assets::list(AssetType::SOUND),
              (std::vector<std::string>{"assets/sounds/GunShot.wav", "assets/sounds/Kolbo.wav"}));
    EXPECT_EQ(Assets::list(AssetType::MUSIC), (std::vector<std::string>{"assets/music/Theme.ogg"}));
    // Of the eight entries, the one climbing out of the folder and the one with a numeric id are
    // dropped, leaving six.
    EXPECT_EQ(Assets::list().size(), 6u); // the two damaged entries are left out
}

TEST_F(AssetsTest, DamagedManifestEntriesAreSkippedWithAMessage) {
    // init reports the two damaged entries in manifest order: the escaping one by its path, the
    // numeric-id one by position, the eighth reported as entry 7.
    ASSERT_EQ(initTrace.size(), 2u);
    EXPECT_NE(initTrace[0].find("assets/../secret.txt"), std::string::npos);
    EXPECT_NE(initTrace[1].find("entry 7"), std::string::npos);
    TraceCapture capture;
    // The refused entry cannot be reached by its id afterwards.
    EXPECT_FALSE(Assets::getText("Escape"));
}

// A font's manifest entry may give its size scale; a scale out of range, or on anything but a
// font, is ignored with a message.
TEST(AssetsManifestTest, FontEntriesCarryTheirSizeScale) {
    // Runs outside the fixture, so it makes and removes its own folder and resets the library
    // itself.
    const fs::path root = testsupport::freshTempDir("assets-scale");
    writeFile(root / "assets/manifest.json", std::string_view(R"({"assets": [
  {"id": "Small", "path": "assets/fonts/Small.ttf", "type": "font", "scale": 0.5},
  {"id": "Plain", "path": "assets/fonts/Plain.ttf", "type": "font"},
  {"id": "Zero", "path": "assets/fonts/Zero.ttf", "type": "font", "scale": 0},
  {"id": "Word", "path": "assets/fonts/Word.ttf", "type": "font", "scale": "half"},
  {"id": "Huge", "path": "assets/fonts/Huge.ttf", "type": "font", "scale": 1e300},
  {"id": "Picture", "path": "assets/images/Picture.png", "type": "image", "scale": 2}
]})"));
    TraceCapture capture;
    Assets::init(root / "assets/manifest.json");
    // Small keeps its 0.5; each of the others resolves with the default 1.0.
    EXPECT_EQ(Assets::resolve("Small")->fontScale, 0.5);
    for (const char* id : {"Plain", "Zero", "Word", "Huge", "Picture"}) {
        ASSERT_TRUE(Assets::resolve(id)) << id;
        EXPECT_EQ(Assets::resolve(id)->fontScale, 1.0) << id;
    }
    // Plain has no scale and writes nothing; Zero, Word, Huge and the scale on the image each
    // write one message.
    EXPECT_EQ(capture.lines.size(), 4u);
    EXPECT_TRUE(capture.contains("Ignoring the scale of the manifest entry \"assets/fonts/Word.ttf\""));
    Assets::reset();
    fs::remove_all(root);
}

TEST_F(AssetsTest, MissesYieldNullWithTheExactTraceMessage) {
    TraceCapture capture;
    // Each miss writes exactly one line naming the kind asked for and the id as given; a sound
    // asked for as an image, and an image asked for as a sound, are misses.
    EXPECT_EQ(Assets::getBitmapData("assets/images/Nothing.png"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("GunShot"), nullptr); // a sound is no image
    EXPECT_EQ(Assets::getText("assets/data/Map99.tmx"), std::nullopt);
    EXPECT_EQ(Assets::getBytes("Nothing"), nullptr);
    EXPECT_EQ(Assets::getSound("assets/images/Kolbo.png"), nullptr);
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{
                  "[Assets] There is no BitmapData asset with an ID of \"assets/images/Nothing.png\"",
                  "[Assets] There is no BitmapData asset with an ID of \"GunShot\"",
                  "[Assets] There is no String asset with an ID of \"assets/data/Map99.tmx\"",
                  "[Assets] There is no ByteArray asset with an ID of \"Nothing\"",
                  "[Assets] There is no Sound asset with an ID of \"assets/images/Kolbo.png\"",
              }));
}

TEST_F(AssetsTest, UnlistedFilesInsideTheAssetFolderStillLoad) {
    // A path inside the asset folder loads from disk even with no manifest entry, and exists
    // accepts it as text.
    EXPECT_EQ(Assets::getText("assets/data/Unlisted.txt"), "not in the manifest");
    EXPECT_TRUE(Assets::exists("assets/data/Unlisted.txt", AssetType::TEXT));
}

TEST_F(AssetsTest, PathsLeadingOutOfTheAssetFolderAreRefused) {
    // The link sits inside the folder but points at the outside file, so the check has to follow
    // where a path really leads, not just its text.
    fs::create_symlink(root / "secret.txt", root / "assets/data/Link.txt");
    const std::string absolute = (root / "secret.txt").string();
    // These leave the folder through "..", an absolute path, a link or a doubled slash; each must
    // write a refusal and then the ordinary miss as its last line.
    for (const std::string& id :
         {std::string("assets/../secret.txt"), std::string("assets/data/../../secret.txt"),
          std::string("../secret.txt"), absolute, std::string("assets/data/Link.txt"),
          std::string("assets//../secret.txt")}) {
        TraceCapture capture;
        EXPECT_EQ(Assets::getText(id), std::nullopt) << id;
        EXPECT_TRUE(capture.contains("[Assets] Refused the asset path")) << id;
        ASSERT_FALSE(capture.lines.empty());
        EXPECT_EQ(capture.lines.back(), "[Assets] There is no String asset with an ID of \"" + id + "\"");
    }
    // Paths that are not in the folder at all are plain misses.
    TraceCapture capture;
    EXPECT_EQ(Assets::getText("secret.txt"), std::nullopt);
    // Only the miss line appears, with no refusal.
    EXPECT_EQ(capture.lines.size(), 1u);
}

// Listed paths pass the same containment test: a linked folder inside the asset folder must not
// lead a manifest entry outside it.
TEST_F(AssetsTest, ManifestEntriesThroughALinkedFolderAreRefused) {
    // The file lies outside the asset folder and is reached through a folder link placed inside
    // it.
    writeFile(root / "outside/secret.txt", std::string_view("outside the asset folder"));
    fs::create_directory_symlink(root / "outside", root / "assets/linked");
    writeFile(root / "assets/linked.json", std::string_view(R"({"assets": [
  {"id": "Linked", "path": "assets/linked/secret.txt", "type": "text"},
  {"id": "Map1", "path": "assets/data/Map1.tmx", "type": "text"}
]})"));
    // A second init replaces the fixture's library; TearDown still resets it afterwards.
    Assets::init(root / "assets/linked.json");
    for (const char* id : {"Linked", "assets/linked/secret.txt"}) {
        TraceCapture capture;
        EXPECT_EQ(Assets::getText(id), std::nullopt) << id;
        EXPECT_FALSE(Assets::exists(id)) << id;
        EXPECT_TRUE(capture.contains("[Assets] Refused the asset path \"assets/linked/secret.txt\"")) << id;
    }
    // Refusal applies per entry: the ordinary entry in the same manifest still loads.
    EXPECT_EQ(Assets::getText("Map1"), "<map width=\"4\"/>\n");
}

TEST_F(AssetsTest, BitmapsAreDecodedAndCachedByTheIdAskedFor) {
    TraceCapture capture;
    const auto first = Assets::getBitmapData("assets/images/Kolbo.png");
    ASSERT_TRUE(first) << (capture.lines.empty() ? "" : capture.lines.back());
    EXPECT_EQ(first->width(), 2);
    EXPECT_EQ(first->height(), 1);
    // Pixels read as ARGB: opaque red, then blue with alpha 0x80.
    EXPECT_EQ(first->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(first->getPixel32(1, 0), 0x800000FFu);

    // The cache is keyed by the id asked for: the same path returns the same object, an uncached
    // request a new one, and the id Kolbo its own entry though it names the same file.
    EXPECT_EQ(Assets::getBitmapData("assets/images/Kolbo.png"), first);
    EXPECT_TRUE(Assets::cache.hasBitmapData("assets/images/Kolbo.png"));
    const auto uncached = Assets::getBitmapData("assets/images/Kolbo.png", false);
    ASSERT_TRUE(uncached);
    EXPECT_NE(uncached, first);
    EXPECT_NE(Assets::getBitmapData("Kolbo"), first); // kept under its own id

    EXPECT_TRUE(Assets::cache.removeBitmapData("assets/images/Kolbo.png"));
    // cache.removeBitmapData has already dropped the entry, so Assets::removeBitmapData finds
    // nothing and returns false, and the next request decodes anew.
    EXPECT_FALSE(Assets::removeBitmapData("assets/images/Kolbo.png"));
    const auto reloaded = Assets::getBitmapData("assets/images/Kolbo.png");
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(first->width(), 2); // a removed bitmap stays intact for its holders

    Assets::cache.clear();
    // After clear no id remains cached, and the whole sequence wrote no trace line.
    EXPECT_FALSE(Assets::cache.hasBitmapData("Kolbo"));
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(AssetsTest, UndecodableImagesYieldNullWithAMessage) {
    TraceCapture capture;
    EXPECT_EQ(Assets::getBitmapData("Broken"), nullptr);
    ASSERT_EQ(capture.lines.size(), 1u);
    // The decoder's reason is appended to the message, and a failed decode is not cached.
    EXPECT_EQ(capture.lines[0], "[Assets] The BitmapData asset \"Broken\" could not be decoded: end of stream");
    EXPECT_FALSE(Assets::cache.hasBitmapData("Broken"));
}

// Every image that could not be loaded is kept with why, first failure first, until cleared.
TEST_F(AssetsTest, ImagesThatCouldNotBeLoadedAreListedWithWhy) {
    TraceCapture capture;
    // Cleared first so only this test's failures are counted.
    Assets::clearImageFailures();
    EXPECT_EQ(Assets::getBitmapData("Broken"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("NoSuchImage"), nullptr);
    EXPECT_NE(Assets::getBitmapData("Kolbo"), nullptr);
    ASSERT_EQ(Assets::imageFailures().size(), 2u);
    EXPECT_EQ(Assets::imageFailures()[0].id, "Broken");
    EXPECT_EQ(Assets::imageFailures()[0].reason, "end of stream");
    EXPECT_EQ(Assets::imageFailures()[1].id, "NoSuchImage");
    EXPECT_EQ(Assets::imageFailures()[1].reason, "there is no such image");
    // Repeated failures keep being added until the list holds 16; later ones are dropped.
    for (int i = 0; i < 100; ++i) Assets::getBitmapData("Broken");
    EXPECT_EQ(Assets::imageFailures().size(), 16u); // a flood is not kept
    Assets::clearImageFailures();
    EXPECT_TRUE(Assets::imageFailures().empty());
}

TEST_F(AssetsTest, SoundsLoadThroughTheRegisteredLoader) {
    TraceCapture capture;
    // With no loader registered, getSound returns null and traces why.
    EXPECT_EQ(Assets::getSound("GunShot"), nullptr);
    EXPECT_TRUE(capture.contains("No sound loader is registered"));

    std::vector<std::string> asked;
    // The loader receives the resolved source; an exception it throws is caught and reported with
    // its message, while a null return is a plain null.
    Assets::setSoundLoader([&](const platform::AssetSource& source) -> std::shared_ptr<platform::Sound> {
        asked.push_back(source.path);
        if (source.id == "Theme") throw std::runtime_error("unsupported format");
        return nullptr;
    });
    EXPECT_EQ(Assets::getSound("GunShot"), nullptr);
    EXPECT_EQ(Assets::getSound("Theme"), nullptr); // music loads as a sound too
    // The loader is called once per request, in order, and the music entry goes through it as
    // well.
    EXPECT_EQ(asked, (std::vector<std::string>{"assets/sounds/GunShot.wav", "assets/music/Theme.ogg"}));
    EXPECT_EQ(capture.lines.back(),
              "[Assets] The Sound asset \"Theme\" could not be decoded: unsupported format");
}

TEST(AssetsManifestTest, MissingOrDamagedManifestLeavesAnEmptyLibrary) {
    const fs::path root = testsupport::freshTempDir("manifest");
    writeFile(root / "assets/data/Kept.txt", std::string_view("kept"));
    // Each case starts with no manifest, writes one when content is given and runs init again; the
    // library ends empty, yet files in the folder still load by path.
    const struct {
        const char* content; // null: no manifest at all
        const char* expected;
    } cases[] = {
        {nullptr, "Cannot read the asset manifest"},
        {"{\"assets\": [", "is damaged"},
        {"[1, 2]", "is damaged"},
        {"{\"assets\": {}}", "is damaged"},
    };
    for (const auto& c : cases) {
        fs::remove(root / "assets/manifest.json");
        if (c.content) writeFile(root / "assets/manifest.json", std::string_view(c.content));
        TraceCapture capture;
        Assets::init(root / "assets/manifest.json");
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].find(c.expected), std::string::npos) << capture.lines[0];
        EXPECT_TRUE(Assets::list().empty());
        EXPECT_EQ(Assets::getText("assets/data/Kept.txt"), "kept"); // files in the folder still load
    }
    Assets::reset();
    fs::remove_all(root);
}
