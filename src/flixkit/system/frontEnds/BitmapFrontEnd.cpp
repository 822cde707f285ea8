/*
 * Implements the graphics cache: an insertion-ordered map from string keys to CachedGraphics, and
 * the front end that builds keys and entries for each kind of graphic source. add passes straight
 * to addWithSpaces. addWithSpaces derives a key and returns any entry already under it. Otherwise
 * it gets a bitmap, re-lays it with gaps between frames when asked, clones it for unique requests
 * and stores a new entry. Plain asset paths go through addDecoded, so they are stored the same way
 * as bitmaps decoded by a caller. remove, clearCache and clearUnused walk a keys() snapshot
 * because they erase as they go, and each drops the platform asset cache's copy before destroying
 * the entry.
 */
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"

#include <cstdint>

#include "flixkit/system/FlxAssets.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/util/loaders/TextureRegion.h"
#include "platform/Std.h"
#include "platform/assets/Assets.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

using platform::Std::string;

// ---- CacheMap -----------------------------------------------------------------------------------

Ref<CachedGraphics> BitmapFrontEnd::CacheMap::get(const std::string& key) const {
    // The index maps each key to its node in _entries, so the value is the second half of that
    // node's pair.
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : it->second->second;
}

void BitmapFrontEnd::CacheMap::set(const std::string& key, Ref<CachedGraphics> value) {
    // An existing key keeps its node, so iteration order stays the order in which keys were first
    // set.
    if (auto it = _index.find(key); it != _index.end()) {
        it->second->second = std::move(value);
        return;
    }
    _entries.emplace_back(key, std::move(value));
    // The index holds a list iterator to the new last node; std::list iterators stay valid when
    // other nodes are inserted or erased, which is what makes storing them possible.
    _index.emplace(key, std::prev(_entries.end()));
}

bool BitmapFrontEnd::CacheMap::remove(const std::string& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    // The list node is erased through the stored iterator before the index entry, because `it` is
    // invalid once the index entry is gone.
    _entries.erase(it->second);
    _index.erase(it);
    return true;
}

// A copy of the keys, so callers can remove entries while looping over the result.
std::vector<std::string> BitmapFrontEnd::CacheMap::keys() const {
    std::vector<std::string> result;
    result.reserve(_entries.size());
    for (const Entry& e : _entries) result.push_back(e.first);
    return result;
}

// Both containers are cleared together so no index entry is left pointing at a freed node.
void BitmapFrontEnd::CacheMap::clear() {
    _entries.clear();
    _index.clear();
}

// ---- BitmapFrontEnd -----------------------------------------------------------------------------

namespace {

// Sizes computed from caller numbers stay inside int32 (a huge product saturates instead of
// overflowing).
int clampedSize(double value) {
    return platform::Std::toInt(value);
}

// The source bitmap copied with `spacingX` transparent columns after every frame and `spacingY`
// transparent rows below it, so smoothing never bleeds one frame into the next.
std::shared_ptr<platform::BitmapData> spacedCopy(const std::shared_ptr<platform::BitmapData>& source,
                                                 std::int32_t frameWidth, std::int32_t frameHeight,
                                                 std::int32_t spacingX, std::int32_t spacingY) {
    const int w = source->width();
    const int h = source->height();
    // A frame size of 0 (or less) means one frame as large as the image along that axis.
    const std::int32_t columns =
        frameWidth <= 0 ? 1 : platform::Std::toInt(static_cast<double>(w) / static_cast<double>(frameWidth));
    // Example: a 32 × 16 source with 16 × 16 frames gives 2 columns and 1 row.
    const std::int32_t rows =
        frameHeight <= 0 ? 1
                         : platform::Std::toInt(static_cast<double>(h) / static_cast<double>(frameHeight));
    const double fw = frameWidth <= 0 ? w : frameWidth;
    const double fh = frameHeight <= 0 ? h : frameHeight;

    // Continuing the example with spacing 1 and 1, the copy is 34 × 17, filled with fully
    // transparent pixels so the gaps stay empty.
    auto spaced = std::make_shared<platform::BitmapData>(
        clampedSize(w + static_cast<double>(columns) * spacingX),
        clampedSize(h + static_cast<double>(rows) * spacingY), true, 0x00000000);
    // All copies run between lock() and unlock(), so the bitmap is unlocked once, after the last
    // frame is in place.
    spaced->lock();
    for (std::int32_t i = 0; i < columns; ++i) {
        for (std::int32_t j = 0; j < rows; ++j) {
            const platform::Rectangle rect(i * fw, j * fh, fw, fh);
            // Each frame moves right by i gaps and down by j gaps; in the example, frame 1 is read
            // at (16, 0) and written at (17, 0).
            const platform::Point point(i * (fw + spacingX), j * (fh + spacingY));
            // No alpha bitmap is given, and the frame's alpha is merged onto the transparent fill.
            spaced->copyPixels(source, rect, point, nullptr, nullptr, true);
        }
    }
    spaced->unlock();
    return spaced;
}

} // namespace

BitmapFrontEnd::BitmapFrontEnd() {
    // Constructors do not dispatch virtually; the base clear is what an empty cache needs.
    BitmapFrontEnd::clearCache();
}

BitmapFrontEnd::~BitmapFrontEnd() = default;

Ref<CachedGraphics> BitmapFrontEnd::get_whitePixel() {
    // Built once and then returned as is. Because it lives only in _whitePixel, clearCache,
    // clearUnused and remove, which all walk _cache, never reach it.
    if (!_whitePixel) {
        auto bitmap = std::make_shared<platform::BitmapData>(2, 2, true, 0xFFFFFFFF);
        _whitePixel = std::make_shared<CachedGraphics>("whitePixel", bitmap, true);
        _whitePixel->persist = true;
        // The bitmap is 2 × 2, but the single tile covers only the top-left pixel.
        _whitePixel->get_tilesheet()->tileSheet->addTileRectID(platform::Rectangle(0, 0, 1, 1),
                                                               platform::Point(0, 0));
    }
    return _whitePixel;
}

void BitmapFrontEnd::onContext() {
    // Only dumped entries are restored; null values are skipped.
    for (const std::string& key : _cache.keys()) {
        const Ref<CachedGraphics> entry = _cache.get(key);
        if (entry && entry->isDumped) entry->onContext();
    }
}

void BitmapFrontEnd::dumpCache() {
    // Each entry decides for itself, through get_canBeDumped, whether its pixels may be released.
    for (const std::string& key : _cache.keys()) {
        const Ref<CachedGraphics> entry = _cache.get(key);
        if (entry && entry->get_canBeDumped()) entry->dump();
    }
}

bool BitmapFrontEnd::checkCache(const std::string& key) const {
    return _cache.get(key) != nullptr;
}

Ref<CachedGraphics> BitmapFrontEnd::create(std::int32_t width, std::int32_t height, std::uint32_t color,
                                           bool unique, const std::string& key) {
    std::string cacheKey = key;
    if (cacheKey.empty()) {
        // Example: 16 × 16 of 0xFFFFFFFF casts the colour to -1, giving "16x16:-1"; with unique
        // set and that key taken, getUniqueKey gives "16x16:-10".
        cacheKey = string(width) + "x" + string(height) + ":" + string(static_cast<std::int32_t>(color));
        if (unique && checkCache(cacheKey)) cacheKey = getUniqueKey(cacheKey);
    }
    // An explicit key skips both the derived key and uniqueness, and an entry already under it is
    // returned whatever its size or colour.
    if (!checkCache(cacheKey)) {
        auto bitmap = std::make_shared<platform::BitmapData>(width, height, true, color);
        _cache.set(cacheKey, std::make_shared<CachedGraphics>(cacheKey, bitmap));
    }
    return _cache.get(cacheKey);
}

Ref<CachedGraphics> BitmapFrontEnd::add(const GraphicSource& graphic, bool unique, const std::string& key) {
    // Frame sizes of 0 mean no spacing, so the spacing arguments are never used on this path.
    return addWithSpaces(graphic, 0, 0, 1, 1, unique, key);
}

Ref<CachedGraphics> BitmapFrontEnd::addWithSpaces(const GraphicSource& graphic, std::int32_t frameWidth,
                                                  std::int32_t frameHeight, std::int32_t spacingX,
                                                  std::int32_t spacingY, bool unique,
                                                  const std::string& key) {
    if (graphic.isNull()) return nullptr;
    const bool spaced = frameWidth > 0 || frameHeight > 0;
    // An existing entry that needs no copy and no spacing is returned as is: no key is derived and
    // nothing is stored.
    if (graphic.isCachedGraphics() && !unique && !spaced) return graphic.cachedGraphics();

    // Example: 16 × 16 frames with spacing 1 and 1 give "FrameSize:16_16_Spacing:1_1".
    const std::string suffix = spaced ? "FrameSize:" + string(frameWidth) + "_" + string(frameHeight) +
                                            "_Spacing:" + string(spacingX) + "_" + string(spacingY)
                                      : std::string();

    // An explicit key is used exactly as given: no suffix and no uniqueness step.
    std::string cacheKey = key;
    if (cacheKey.empty()) {
        if (graphic.isCachedGraphics()) {
            cacheKey = graphic.cachedGraphics()->key;
        } else if (graphic.isImageClass()) {
            cacheKey = graphic.imageClass().name();
        } else if (graphic.isBitmap()) {
            if (unique) {
                // The base "pixels" is made unique at the end, after the suffix, e.g. "pixels",
                // then "pixels0".
                cacheKey = "pixels";
            } else {
                cacheKey = getCacheKeyFor(graphic.bitmap());
                // A bitmap already stored under some key reuses that key, so asking twice for the
                // same bitmap leads to one entry.
                if (cacheKey.empty()) cacheKey = getUniqueKey();
            }
        } else if (graphic.isTextureRegion()) {
            const Ref<TextureRegion> region = graphic.textureRegion();
            // A region with no data gives an empty base, so its key is the suffix alone.
            cacheKey = region->data ? region->data->key : std::string();
        } else {
            cacheKey = graphic.path();
        }
        cacheKey += suffix;
        // Uniqueness is applied to the full key, suffix included.
        if (unique) cacheKey = getUniqueKey(cacheKey);
    }

    // A hit is returned without checking that its bitmap matches the graphic.
    if (checkCache(cacheKey)) return _cache.get(cacheKey);
    // A plain image asset is stored the one way a bitmap decoded elsewhere is.
    if (graphic.isPath() && !spaced && !unique && cacheKey == graphic.path())
        return addDecoded(cacheKey, FlxAssets::getBitmapData(cacheKey));

    std::shared_ptr<platform::BitmapData> bitmap;
    if (graphic.isCachedGraphics()) {
        bitmap = graphic.cachedGraphics()->bitmap;
    } else if (graphic.isImageClass()) {
        bitmap = graphic.imageClass().create(0, 0);
    } else if (graphic.isBitmap()) {
        bitmap = graphic.bitmap();
    } else if (graphic.isTextureRegion()) {
        const Ref<TextureRegion> region = graphic.textureRegion();
        // A region with no data gives no bitmap, so nothing is stored.
        bitmap = region->data ? region->data->bitmap : nullptr;
    } else {
        bitmap = FlxAssets::getBitmapData(graphic.path());
    }
    // No image behind the graphic (a missing asset, already reported by the asset library, or a
    // destroyed entry): store nothing, so no entry without a bitmap ever reaches a user.
    if (!bitmap) return nullptr;

    // Spacing is applied before cloning. With neither spacing nor unique set, the new entry holds
    // the caller's own bitmap object, and that object is what getCacheKeyFor matches later.
    if (spaced) bitmap = spacedCopy(bitmap, frameWidth, frameHeight, spacingX, spacingY);
    if (unique) bitmap = bitmap->clone();

    auto entry = std::make_shared<CachedGraphics>(cacheKey, bitmap);
    // Only non-unique entries record their image class or asset path; unique entries record
    // neither.
    if (graphic.isImageClass() && !unique) entry->assetsClass = graphic.imageClass();
    if (graphic.isPath() && !unique) entry->assetsKey = graphic.path();
    _cache.set(cacheKey, entry);
    return _cache.get(cacheKey);
}

Ref<CachedGraphics> BitmapFrontEnd::addDecoded(const std::string& path,
                                               std::shared_ptr<platform::BitmapData> bitmap) {
    // An empty path is refused before any lookup.
    if (path.empty()) return nullptr;
    // An existing entry wins even when the bitmap given is null.
    if (const Ref<CachedGraphics> cached = _cache.get(path)) return cached;
    if (!bitmap) return nullptr;
    auto entry = std::make_shared<CachedGraphics>(path, std::move(bitmap));
    // Recording the path as assetsKey stores the entry the same way addWithSpaces stores an asset
    // it loads itself.
    entry->assetsKey = path;
    _cache.set(path, entry);
    return entry;
}

Ref<CachedGraphics> BitmapFrontEnd::get(const std::string& key) const {
    return _cache.get(key);
}

// A linear walk in insertion order that compares bitmap pointers, not pixels.
std::string BitmapFrontEnd::getCacheKeyFor(const std::shared_ptr<platform::BitmapData>& bitmap) const {
    if (!bitmap) return {};
    for (const auto& [key, entry] : _cache)
        if (entry && entry->bitmap == bitmap) return key;
    return {};
}

// Example: with "pixels" and "pixels0" both taken, the result is "pixels1".
std::string BitmapFrontEnd::getUniqueKey(const std::string& base) const {
    const std::string b = base.empty() ? std::string("pixels") : base;
    if (!checkCache(b)) return b;
    for (std::int64_t n = 0;; ++n) {
        std::string candidate = b + std::to_string(n);
        if (!checkCache(candidate)) return candidate;
    }
}

void BitmapFrontEnd::remove(const std::string& key) {
    // An empty key or an absent key does nothing.
    if (key.empty() || !_cache.exists(key)) return;
    // The entry is taken out of both caches first and destroyed last.
    const Ref<CachedGraphics> entry = _cache.get(key);
    removeFromPlatformCache(key);
    _cache.remove(key);
    if (entry) entry->destroy();
}

void BitmapFrontEnd::removeFromPlatformCache(const std::string& key) {
    platform::Assets::cache.removeBitmapData(key);
}

void BitmapFrontEnd::clearCache() {
    // Persistent entries and null values stay in the map.
    for (const std::string& key : _cache.keys()) {
        const Ref<CachedGraphics> entry = _cache.get(key);
        if (!entry || entry->persist) continue;
        removeFromPlatformCache(key);
        _cache.remove(key);
        entry->destroy();
    }
}

void BitmapFrontEnd::clearUnused() {
    for (const std::string& key : _cache.keys()) {
        const Ref<CachedGraphics> entry = _cache.get(key);
        // All three conditions must hold: unused, not persistent, and marked destroyOnNoUse.
        if (entry && entry->useCount <= 0 && !entry->persist && entry->destroyOnNoUse) remove(entry->key);
    }
}

// Built once, on first call, as a function-local static. Each reflected method fills missing
// arguments with the defaults of the C++ call.
const PropertyTable& BitmapFrontEnd::properties() {
    static const PropertyTable table =
        PropertyTable::Builder<BitmapFrontEnd>(Reflectable::properties())
            .property(
                "whitePixel",
                [](const BitmapFrontEnd& f) {
                    // The getter needs const_cast because get_whitePixel may create the entry; the
                    // setter ignores every write.
                    return Dynamic(const_cast<BitmapFrontEnd&>(f).get_whitePixel());
                },
                [](BitmapFrontEnd&, const Dynamic&) {})
            .method("checkCache",
                    [](BitmapFrontEnd& f, const std::vector<Dynamic>& a) {
                        return Dynamic(f.checkCache(a.empty() ? std::string() : a[0].asString()));
                    })
            .method("get",
                    [](BitmapFrontEnd& f, const std::vector<Dynamic>& a) {
                        return Dynamic(f.get(a.empty() ? std::string() : a[0].asString()));
                    })
            .method("getCacheKeyFor",
                    [](BitmapFrontEnd& f, const std::vector<Dynamic>& a) {
                        return Dynamic(
                            f.getCacheKeyFor(a.empty() ? nullptr : a[0].as<platform::BitmapData>()));
                    })
            .method("getUniqueKey",
                    [](BitmapFrontEnd& f, const std::vector<Dynamic>& a) {
                        // A missing or null argument gives "pixels"; an empty string also ends up
                        // as "pixels" inside getUniqueKey.
                        return Dynamic(
                            f.getUniqueKey(a.empty() || a[0].isNull() ? "pixels" : a[0].asString()));
                    })
            .method("create",
                    [](BitmapFrontEnd& f, const std::vector<Dynamic>& a) {
                        // Positions past the end of the argument list read as a null Dynamic.
                        const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                        // A null key becomes "", so create derives the key itself.
                        return Dynamic(f.create(arg(0).asInt(), arg(1).asInt(),
                                                fromDynamic<std::uint32_t>(arg(2)), arg(3).asBool(),
                                                arg(4).isNull() ? "" : arg(4).asString()));
                    })
            .method("add",
                    [](BitmapFrontEnd& f, const std::vector<Dynamic>& a) {
                        const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                        GraphicSource source;
                        // A string becomes a path, then a bitmap, then a cached entry is tried;
                        // any other value leaves the source default-constructed.
                        if (arg(0).isString())
                            source = GraphicSource(arg(0).asString());
                        else if (const auto bitmap = arg(0).as<platform::BitmapData>())
                            source = GraphicSource(bitmap);
                        else if (const auto entry = arg(0).as<CachedGraphics>())
                            source = GraphicSource(entry);
                        return Dynamic(
                            f.add(source, arg(1).asBool(), arg(2).isNull() ? "" : arg(2).asString()));
                    })
            .method("clearCache", &BitmapFrontEnd::clearCache)
            .method("onContext", &BitmapFrontEnd::onContext)
            .method("dumpCache", &BitmapFrontEnd::dumpCache)
            .method("clearUnused", &BitmapFrontEnd::clearUnused)
            .method("remove", &BitmapFrontEnd::remove)
            .method("removeFromPlatformCache", &BitmapFrontEnd::removeFromPlatformCache)
            .build();
    return table;
}

} // namespace flixkit
