/*
 * Reads an atlas JSON description into TextureAtlasFrame records. The constructor calls parseData,
 * which gets the atlas image through the graphics cache, parses the text and walks its frames
 * list, checking each entry's sizes before building its record. The first step that fails writes
 * one trace line and stops, and any records already built are kept.
 */
#include "flixkit/util/loaders/TexturePackerData.h"

#include <cmath>
#include <optional>

#include "flixkit/Dynamic.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "platform/Std.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/utils/Json.h"

namespace flixkit {

namespace {

// A number under `key` of a record; 0 when it is missing or not a number.
double number(const Dynamic& record, const char* key) {
    const Dynamic value = record.get(key);
    return value.isNumber() ? value.asFloat() : 0.0;
}

// Only a JSON boolean true counts; a missing key, the string "true" or the number 1 all read as
// false.
bool flag(const Dynamic& entry, const char* key) {
    const Dynamic value = entry.get(key);
    return value.isBool() && value.asBool();
}

// A missing or non-string filename yields an empty name, which becomes the record's name and also
// appears in trace messages.
std::string filenameOf(const Dynamic& entry) {
    const Dynamic value = entry.get("filename");
    return value.isString() ? value.asString() : std::string();
}

// Why an entry's sizes cannot be taken, or "" when they can: the source size is finite and within
// TexturePackerData::kMaxSourceSide a side, and the packed rectangle (as it lies in the image) is
// finite and no larger than the image.
std::string sizeProblem(double sourceW, double sourceH, double x, double y, double w, double h,
                        const platform::BitmapData* image) {
    // NaN, infinite and negative values fail, while a value equal to the limit passes, so a side
    // of exactly 4096 is accepted.
    const auto inRange = [](double v, double limit) { return std::isfinite(v) && v >= 0 && v <= limit; };
    const double side = TexturePackerData::kMaxSourceSide;
    if (!inRange(sourceW, side) || !inRange(sourceH, side))
        return "has a source size outside 0 to " + std::to_string(TexturePackerData::kMaxSourceSide);
    if (!std::isfinite(x) || !std::isfinite(y)) return "has a frame position that is not a number";
    // Without an atlas image the frame is bounded by kMaxSourceSide instead, so only the size
    // limits apply.
    const double imageW = image ? image->width() : side, imageH = image ? image->height() : side;
    if (!inRange(w, imageW) || !inRange(h, imageH)) return "has a frame larger than the atlas image";
    return {};
}

void report(const std::string& description, const std::string& why) {
    platform::trace("[TexturePackerData] Cannot read the atlas description \"" + description + "\": " + why);
}

} // namespace

TexturePackerData::TexturePackerData(std::string description, std::string assetName)
    : assetName(std::move(assetName)), description(std::move(description)) {
    // Constructors do not dispatch virtually.
    TexturePackerData::parseData();
}

void TexturePackerData::parseData() {
    // Any record already present ends the call, so repeated calls never append duplicates; a
    // failure that kept earlier records also blocks a later retry.
    if (!frames.empty()) return;
    // Without both names there is nothing to load, and nothing is traced.
    if (assetName.empty() || description.empty()) return;

    // The cache finds or loads the image and keeps owning it; with no cache, asset stays null.
    const Ref<CachedGraphics> entry =
        FlxG::bitmap ? FlxG::bitmap->addWithSpaces(assetName, 0, 0, 1, 1) : nullptr;
    asset = entry ? entry->bitmap : nullptr;

    const std::optional<std::string> text = platform::Assets::getText(description);
    if (!text) return report(description, "there is no such text");
    const std::optional<Dynamic> doc = platform::parseJson(*text);
    if (!doc) return report(description, "it is not JSON");
    const Dynamic list = doc->get("frames");
    if (!list.isArray()) return report(description, "it has no \"frames\" list");

    // An invalid entry returns from inside the loop, so the entries after it are never read.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Dynamic e = list.at(i);
        const Dynamic frame = e.get("frame"), sourceSize = e.get("sourceSize");
        const Dynamic spriteSourceSize = e.get("spriteSourceSize");
        if (!frame.isRecord() || !sourceSize.isRecord())
            return report(description, "an entry lacks \"frame\" or \"sourceSize\"");

        const double sourceW = number(sourceSize, "w"), sourceH = number(sourceSize, "h");
        const double x = number(frame, "x"), y = number(frame, "y");
        const double w = number(frame, "w"), h = number(frame, "h");
        // A rotated entry's w and h describe the image upright, but it lies turned in the atlas,
        // so the check and the stored rectangle swap them: w 30 and h 50 become an area 50 wide
        // and 30 tall.
        const bool isRotated = flag(e, "rotated");
        // Frame bitmaps are made at the source size: a damaged size must not ask for gigabytes.
        if (const std::string why =
                sizeProblem(sourceW, sourceH, x, y, isRotated ? h : w, isRotated ? w : h, asset.get());
            !why.empty())
            return report(description, "the entry " + platform::Std::quoteToken(filenameOf(e)) + " " + why);

        auto record = std::make_shared<TextureAtlasFrame>();
        record->trimmed = flag(e, "trimmed");
        record->rotated = isRotated;
        record->name = filenameOf(e);
        // Both points come from the FlxPoint pool and go back to it when the record is destroyed.
        record->sourceSize = FlxPoint::get(sourceW, sourceH);
        record->offset = FlxPoint::get(0, 0);
        // An untrimmed entry may leave its placement out: it starts at (0, 0).
        if (spriteSourceSize.isRecord())
            record->offset->set(number(spriteSourceSize, "x"), number(spriteSourceSize, "y"));
        if (record->rotated) {
            record->frame = platform::Rectangle(x, y, h, w);
            record->additionalAngle = -90;
        } else {
            record->frame = platform::Rectangle(x, y, w, h);
            record->additionalAngle = 0;
        }
        frames.push_back(std::move(record));
    }
}

void TexturePackerData::destroy() {
    FlxDestroyUtil::destroyArray(frames);
    assetName.clear();
    description.clear();
    // With the names cleared, a later parseData call reads nothing.
    asset = nullptr;
}

const PropertyTable& TexturePackerData::properties() {
    // Only the two names are reflected; frames and asset are not in the table.
    static const PropertyTable table = PropertyTable::Builder<TexturePackerData>(Reflectable::properties())
                                           .field("assetName", &TexturePackerData::assetName)
                                           .field("description", &TexturePackerData::description)
                                           .build();
    return table;
}

} // namespace flixkit
